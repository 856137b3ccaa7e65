-- The administration menu of every installation: users, groups and rights, and the menu editor,
-- with the administrators' rights on them. Codes stay clear of the first menu rows an
-- installation enters itself.

insert into root.meniji (sifra, naziv, pripada, poredak, tip, lib, interfejs, plista, status) values
    (600, '~Administracija', 0, 80, 'M', '', '', '', true),
    (601, 'Korisnici i grupe', 600, 1, 'D', 'BEZBEDNOST', 'BEZBEDNOST', '', true),
    (602, 'Meniji', 600, 2, 'D', 'BEZBEDNOST', 'MENIJI', '', true);
select setval('root.meniji_sifra_seq', greatest((select max(sifra) from root.meniji),
                                                 (select last_value from root.meniji_sifra_seq)));

insert into root.korisnik_grupa_meni (grupa, meni, status) values
    ('001', 600, true), ('001', 601, true), ('001', 602, true);
