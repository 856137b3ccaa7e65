-- The demo shop (002) lists the dairy products and drinks of its catalogue at a price, most of
-- them not yet received (no movement: a price alone, no quantity, no value).
insert into posl2025.lager (kid, magacin, sifra, cena)
select '001', '002', a.sifra, 49.90 + (row_number() over (order by a.orgsifra) * 37) % 400
from root.artikli a
where a.maska = '000001' and a.org_grp in ('10', '11') and a.status
on conflict do nothing;

-- Shelf labels waiting to be printed in the demo shop (002): the first items of its catalogue
-- that have a barcode, at their stock price.
insert into root.etikete (kid, magacin, sifra, cena)
select '001', '002', a.sifra, coalesce(l.cena, 0)
from root.artikli a
left join posl2025.lager l on l.kid = '001' and l.magacin = '002' and l.sifra = a.sifra
where a.maska = '000001' and coalesce(a.barkod, '') <> ''
order by a.orgsifra
limit 8
on conflict do nothing;

-- The sales group keeps only the first menu of the bar (a database made before this menu
-- existed gets its row here).
insert into root.korisnik_grupa_meni (grupa, meni, status)
select '002', 2000, false
where exists (select 1 from root.korisnik_grupa where sifra = '002')
  and not exists (select 1 from root.korisnik_grupa_meni where grupa = '002' and meni = 2000);
