-- Alt+R opens the items: A belongs to the administration. A caption an installation changed
-- stays.
update root.meniji set naziv = 'A~rtikli' where sifra = 1300 and naziv = '~Artikli';
