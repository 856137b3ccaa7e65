-- Alt+P opens the settings: "Dokumenta" keeps D. A caption an installation changed stays.
update root.meniji set naziv = '~Podešavanja' where sifra = 900 and naziv = 'Po~dešavanja';
