-- Receipts of the demo shop's two registers (objects 003 and 004 of shop 002) on 10 to 12
-- March 2025, numbered from 101 (the receipts of the day reports' days are the fiscal control's),
-- and two norm documents of the demo catalogue with one link.
set search_path to public, root, funkcije, posl2025;

-- 10 March: ten receipts on register 1, one an hour from 08:15, each with two pieces of
-- 000101 and two (the first two receipts three) of 000201; one paid by card.
insert into kasa_dok (kid, dokid, broj, magacin, objekat, kasir, vd, tip, datum, iznos, pl_kre, reon)
select '001', '003255' || lpad((100 + n)::text, 6, '0'), (100 + n)::text, '002', '003', '01', '255', 'S',
       timestamp '2025-03-10 08:15' + (n - 1) * interval '1 hour',
       2 * 169.00 + case when n <= 2 then 3 else 2 end * 79.90,
       case when n = 5 then 2 * 169.00 + 2 * 79.90 else 0 end, 2
from generate_series(1, 10) n;

insert into kasa_stav (kid, dokid, dokstav, sifra, tarifa, stopa, kol, cena, iznos, magacin, datum)
select '001', '003255' || lpad((100 + n)::text, 6, '0'), l, case l when 1 then '000101' else '000201' end,
       l, case l when 1 then 20 else 10 end,
       case when l = 1 then 2 when n <= 2 then 3 else 2 end,
       case l when 1 then 169.00 else 79.90 end,
       round(case when l = 1 then 2 when n <= 2 then 3 else 2 end
             * case l when 1 then 169.00 else 79.90 end, 2),
       '002', date '2025-03-10'
from generate_series(1, 10) n, generate_series(1, 2) l;

-- 11 and 12 March: register 2, receipts every forty minutes from 09:00, one item each.
insert into kasa_dok (kid, dokid, broj, magacin, objekat, kasir, vd, tip, datum, iznos, pl_cek, reon)
select '001', '004255' || lpad((100 + n)::text, 6, '0'), (100 + n)::text, '002', '004', '02', '255', 'S',
       timestamp '2025-03-11 09:00' + (n / 12) * interval '1 day' + (n % 12) * interval '40 minutes',
       case when n % 2 = 0 then 169.00 else 3 * 79.90 end,
       case when n % 7 = 0 then 100 else 0 end, 1
from generate_series(0, 23) n;

insert into kasa_stav (kid, dokid, dokstav, sifra, tarifa, stopa, kol, cena, iznos, magacin, datum)
select '001', '004255' || lpad((100 + n)::text, 6, '0'), 1,
       case when n % 2 = 0 then '000101' else '000201' end,
       case when n % 2 = 0 then 1 else 2 end, case when n % 2 = 0 then 20 else 10 end,
       case when n % 2 = 0 then 1 else 3 end, case when n % 2 = 0 then 169.00 else 79.90 end,
       case when n % 2 = 0 then 169.00 else round(3 * 79.90, 2) end,
       '002', date '2025-03-11' + n / 12
from generate_series(0, 23) n;

insert into root.normativ_dok (dokid, broj, datum, opis, maska) values
    ('005900000001', '000001', '2025-01-15', 'Sendvič šunka-sir', '000001'),
    ('005900000002', '000002', '2025-02-03', 'Poklon paket slatkiša', '000001');

insert into root.normativ_link (kid, magacin, sifra, norm_dokid, norm_magacin, status) values
    ('001', '002', '000101', '005900000001', '005', true);

reset search_path;
