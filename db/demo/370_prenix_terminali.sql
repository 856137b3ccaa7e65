-- Terminal documents of the demo firm: a stocktaking read from an SP1 terminal's file and a
-- delivery with new prices downloaded from the SP2 terminal.

insert into root.inp_scanpal (kid, objekat, vd, broj, dokid, datum, info) values
    ('001', 'SP1', '001', '000001', 'SP1001000001', '2025-03-03 08:15:00', 'Popis police mlečnih proizvoda'),
    ('001', 'SP2', '001', '000001', 'SP2001000001', '2025-03-04 10:40:30', 'Prijem robe i nove cene');

insert into root.inp_scanpal_stav (kid, dokid, forma, id, vrednost)
select '001', 'SP1001000001', 'F3', b.barkod, 3 + row_number() over (order by b.barkod)
from (select barkod from root.artikli_bkd where maska = '000001' and pakovanje = 'JP'
      order by barkod limit 6) b;

insert into root.inp_scanpal_stav (kid, dokid, forma, id, vrednost)
select '001', 'SP2001000001', f.forma, b.barkod, f.vrednost
from (select barkod, row_number() over (order by barkod) as n from root.artikli_bkd
      where maska = '000001' and pakovanje = 'JP' order by barkod limit 3) b
join (values (1, 'F1', 24.0), (2, 'F1', 12.0), (3, 'F4', 189.99)) f (n, forma, vrednost) on f.n = b.n;

-- The demo group 002 sees no top-level menu it was not given, also in a demo database made
-- before this menu came.
insert into root.korisnik_grupa_meni (grupa, meni, status)
select '002', sifra, false from root.meniji where sifra = 3700
on conflict (grupa, meni) do nothing;
