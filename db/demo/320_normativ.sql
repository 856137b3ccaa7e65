-- A bakery's norms in the central store (001) and a technology list of the plant (005).
insert into root.artikli (maska, orgsifra, naziv, jm, tarifa, tip) values
    ('000001', '700001', 'Hleb beli 500 g', 'Kom', 2, 'P'),
    ('000001', '700002', 'Kifla sa susamom', 'Kom', 2, 'P'),
    ('000001', '700003', 'Pogača domaća 1 kg', 'Kom', 2, 'P'),
    ('000001', '710001', 'Brašno T-500', 'kg', 2, 'R'),
    ('000001', '710002', 'Kvasac sveži', 'kg', 2, 'R'),
    ('000001', '710003', 'So kuhinjska', 'kg', 2, 'R'),
    ('000001', '710004', 'Susam', 'kg', 2, 'R'),
    ('000001', '710005', 'Ulje suncokretovo', 'l', 2, 'R');

insert into posl2025.lager (kid, magacin, sifra, cena)
select '001', '001', a.sifra, c.cena
from root.artikli a
join (values ('700001', 65.00), ('700002', 30.00), ('700003', 180.00), ('710001', 58.00),
             ('710002', 420.00), ('710003', 35.00), ('710004', 640.00), ('710005', 190.00)) c(orgsifra, cena)
  on c.orgsifra = a.orgsifra
where a.maska = '000001';

insert into root.normativ (klijent, magacin, sifra, norm_magacin, norm_sifra, norm_kol)
select '001', '001', p.sifra, '001', k.sifra, n.kol
from (values ('700001', '710001', 0.350000), ('700001', '710002', 0.010000),
             ('700001', '710003', 0.006000), ('700002', '710001', 0.060000),
             ('700002', '710002', 0.002000), ('700002', '710004', 0.004000),
             ('700003', '710001', 0.700000), ('700003', '710002', 0.020000),
             ('700003', '710003', 0.012000), ('700003', '710005', 0.050000)) n(proizvod, sastojak, kol)
join root.artikli p on p.maska = '000001' and p.orgsifra = n.proizvod
join root.artikli k on k.maska = '000001' and k.orgsifra = n.sastojak;

insert into root.tehn (klijent, objekat, broj, naziv, sifra, info)
select '001', '005', '000001', 'Hleb beli 500 g', a.sifra, 'Zamesiti, narasti, peći'
from root.artikli a where a.maska = '000001' and a.orgsifra = '700001';

insert into root.tehn_op (klijent, objekat, broj, id, rj, odeljenje, operacija, nivo, poredak, vreme, info) values
    ('001', '005', '000001', '0001', '', '', 'MES', 1, 1, '00:20:00', 'Mešenje testa'),
    ('001', '005', '000001', '0002', '', '', 'NAR', 1, 2, '01:00:00', 'Narastanje'),
    ('001', '005', '000001', '0003', '', '', 'PEC', 2, 1, '00:35:00', 'Pečenje');

insert into root.tehn_op_ui (klijent, objekat, broj, id, tip, sifra, kom, kol)
select '001', '005', '000001', u.id, u.tip, a.sifra, 0, u.kol
from (values ('0001', 'U', '710001', 35.000), ('0001', 'U', '710002', 1.000),
             ('0001', 'U', '710003', 0.600), ('0003', 'I', '700001', 100.000)) u(id, tip, orgsifra, kol)
join root.artikli a on a.maska = '000001' and a.orgsifra = u.orgsifra;

-- The sales group keeps only the first menu of the bar (a database made before this menu
-- existed gets its row here).
insert into root.korisnik_grupa_meni (grupa, meni, status)
select '002', 3200, false
where exists (select 1 from root.korisnik_grupa where sifra = '002')
  and not exists (select 1 from root.korisnik_grupa_meni where grupa = '002' and meni = 3200);
