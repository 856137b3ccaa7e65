-- Purchasing's demo: two suppliers' terms on the shop's catalogue (one sells cheaper, the other
-- grants a larger rebate), and stock levels of the shop's items for the requisition.

insert into root.cenovnik (kid, tip, vrsta, entitet, id, objekat, sifra, cena, rabat, marza, valuta)
select '001', 'U', 'F', 'P', '00001', '000', a.sifra, round(40 + (a.sifra::int % 37) * 7.5, 2),
       (a.sifra::int % 4) * 2.5, 20 + a.sifra::int % 3 * 5, 30
from root.artikli a
where a.maska = '000001' and a.sifra::int % 2 = 0 and a.sifra::int <= 120
on conflict do nothing;

insert into root.cenovnik (kid, tip, vrsta, entitet, id, objekat, sifra, cena, rabat, marza, valuta)
select '001', 'U', 'F', 'P', '00013', '000', a.sifra, round(42 + (a.sifra::int % 37) * 7.2, 2),
       10, 25, 45
from root.artikli a
where a.maska = '000001' and a.sifra::int % 3 = 0 and a.sifra::int <= 120
on conflict do nothing;

-- Weeks of stock (minimum, optimal, maximum), the alarm level in pieces and the receipts,
-- issues and turnover allowed for the items the objects hold.
update posl2025.lager l
   set minkol = 1 + l.sifra::int % 3, optkol = 2 + l.sifra::int % 3, maxkol = 4 + l.sifra::int % 3,
       alarm = 5 + l.sifra::int % 7, stt_ulaz = true, stt_izlaz = true, stt = true
 where l.kid = '001' and l.magacin in ('001', '002');
