-- The time-sheet models 002 (shift work) and 003 (service contract) get their hour kinds: a
-- model without regular work pays no one, and a month is refused under it. A model that has
-- rows of its own already keeps them.
insert into root.klijenti_karnet_stav (klijent, karnet, sifra, naziv, tip, vp, stopa, izraz)
select 'DEF', x.karnet, x.sifra, x.naziv, x.tip, x.vp, x.stopa, x.izraz
from (values
    ('002', '101', 'Redovan rad', 'C', '$VP', 100, '$CENA'),
    ('002', '102', 'Prekovremeni rad', 'C', '$VP', 126, '$CENA'),
    ('002', '103', 'Noćni rad (dodatak)', 'C', '$VP', 26, '$CENA'),
    ('002', '104', 'Rad na dan praznika', 'C', '$VP', 110, '$CENA'),
    ('002', '201', 'Godišnji odmor', 'C', '102', 100, '$PROSEK'),
    ('002', '202', 'Bolovanje do 30 dana', 'C', '102', 65, '$PRSNTD'),
    ('002', '203', 'Plaćeno odsustvo', 'C', '102', 100, '$PROSEK'),
    ('002', '204', 'Državni praznik', 'C', '102', 100, '$PROSEK'),
    ('002', '290', 'Fond sati', 'S', '$VP', 100, '101,102,104,201,202,203,204'),
    ('002', '300', 'Zarada za obavljeni rad', 'S', '$VP', 100, '101,102,103,104'),
    ('002', '310', 'Naknade zarade', 'S', '102', 100, '201,202,203,204'),
    ('003', '101', 'Rad po ugovoru', 'C', '$VP', 100, '$CENA'),
    ('003', '290', 'Fond sati', 'S', '$VP', 100, '101'),
    ('003', '300', 'Naknada po ugovoru', 'S', '$VP', 100, '101'))
    x (karnet, sifra, naziv, tip, vp, stopa, izraz)
where not exists (select 1 from root.klijenti_karnet_stav t where t.klijent = 'DEF' and t.karnet = x.karnet);

insert into root.klijenti_karnet_dodatak (klijent, karnet, sifra, naziv, tip, vp, stopa)
select 'DEF', x.karnet, x.sifra, x.naziv, x.tip, x.vp, x.stopa
from (values
    ('002', '402', 'Topli obrok', 'S', '$VP', 0),
    ('002', '404', 'Regres za godišnji odmor', 'S', '$VP', 0),
    ('002', '408', 'Minuli rad', 'S', '$VP', 0.4),
    ('002', '410', 'Terenski dodatak', 'D', '104', 0),
    ('002', '420', 'Nagrada', 'D', '$VP', 0),
    ('002', '430', 'Jubilarna nagrada', 'D', '104', 0),
    ('002', '490', 'Ostali dodaci ukupno', 'S', '$VP', 0),
    ('003', '490', 'Ostali dodaci ukupno', 'S', '$VP', 0))
    x (karnet, sifra, naziv, tip, vp, stopa)
where not exists (select 1 from root.klijenti_karnet_dodatak t where t.klijent = 'DEF' and t.karnet = x.karnet);
