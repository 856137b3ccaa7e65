-- The check for a newer version of the program, under "Pomoć".
insert into root.meniji (sifra, naziv, pripada, poredak, tip, lib, interfejs, plista)
values (22, 'Nadogradnja programa', 2, 2, 'D', 'UPDATE', 'UPDATE', '');
select setval('root.meniji_sifra_seq', greatest((select max(sifra) from root.meniji),
                                                 (select last_value from root.meniji_sifra_seq)));
