-- Alt+T opens the partners: P belongs to the settings. A caption an installation changed stays.
update root.meniji set naziv = 'Par~tneri' where sifra = 1200 and naziv = '~Partneri';
