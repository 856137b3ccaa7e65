-- May 2025 at the demo shop (002): eight receipts a day on each of its two registers (003 and
-- 004), the mornings and afternoons shared by two cashiers (01 and 15), of twelve items of the
-- shop's catalogue other than those the earlier demo days sold. Some are paid by card, by
-- cheque or by wire transfer, a few are reversals, some are not fiscalised, one is a
-- stocktaking record, and every seventh had a line deleted before it was closed.
set search_path to public, root, funkcije, posl2025;

create temporary table fisk_roba as
select row_number() over (order by a.sifra)::int as rb, a.sifra, a.tarifa, t.stopa
from artikli a
join tarife t on t.sifra = a.tarifa
where a.maska = '000001' and a.status
  and a.sifra not in ('000101', '000102', '000103', '000104', '000105', '000201', '000202', '000203')
order by a.sifra
limit 12;

create temporary table fisk_racun as
select n, d, r, i,
       case r when 1 then '003' else '004' end::char(3) as objekat,
       (case r when 1 then '003' else '004' end || '255' || lpad((1000 + n)::text, 6, '0'))::char(12) as dokid,
       case when (r = 1) = (i <= 4) then '01' else '15' end::char(2) as kasir,
       timestamp '2025-05-01 08:00' + (d - 1) * interval '1 day' + i * interval '75 minutes'
           + (r - 1) * interval '10 minutes' as datum,
       case when d = 31 and r = 1 and i = 8 then 'P' when n % 29 = 0 then 'T'
            when n % 13 = 0 then 'V' else 'S' end::char(1) as tip
from (select (d - 1) * 16 + (r - 1) * 8 + i as n, d, r, i
      from generate_series(1, 31) d, generate_series(1, 2) r, generate_series(1, 8) i) x;

insert into kasa_stav (kid, dokid, dokstav, sifra, tarifa, stopa, kol, cena, iznos, ncena, ruc,
                       porez, magacin, datum)
select '001', k.dokid, l.l, a.sifra, a.tarifa, a.stopa, l.kol, l.cena, round(l.kol * l.cena, 2),
       round(l.cena * 100 / (100 + a.stopa) * 0.75, 2),
       round(l.cena * 100 / (100 + a.stopa), 2) - round(l.cena * 100 / (100 + a.stopa) * 0.75, 2),
       l.cena - round(l.cena * 100 / (100 + a.stopa), 2),
       '002', k.datum::date
from fisk_racun k
cross join lateral (
    select g as l, (k.n * 7 + g * 5) % 12 + 1 as rb,
           (case when k.tip = 'T' then -1 else 1 end) * (1 + (k.n + g) % 3) as kol,
           49.90 + ((k.n * 7 + g * 5) % 12) * 23.00 as cena
    from generate_series(1, 1 + k.n % 3) g) l
join fisk_roba a on a.rb = l.rb;

insert into kasa_dok (kid, dokid, broj, magacin, objekat, kasir, vd, tip, stt_fp, stt, datum,
                      iznos, pl_cek, pl_kre, pl_ost, pl_got, reon)
select '001', k.dokid, (1000 + k.n)::text, '002', k.objekat, k.kasir, '255', k.tip,
       k.n % 17 <> 0, true, k.datum, s.iznos,
       case when k.tip = 'S' and k.n % 11 = 0 then least(s.iznos, 500) else 0 end,
       case when k.tip = 'S' and k.n % 5 = 0 and k.n % 11 <> 0 then s.iznos else 0 end,
       case when k.tip = 'V' then s.iznos else 0 end,
       case when k.tip = 'V' or (k.tip = 'S' and k.n % 5 = 0 and k.n % 11 <> 0) then 0
            when k.tip = 'S' and k.n % 11 = 0 then s.iznos - least(s.iznos, 500)
            else s.iznos end,
       s.reon
from fisk_racun k
join (select dokid, sum(iznos) as iznos, count(*) as reon from kasa_stav
      where kid = '001' group by dokid) s on s.dokid = k.dokid;

-- A line entered and deleted two minutes before the receipt closed; every 49th receipt lost
-- its first line twice as well, a minute apart.
insert into kasa_stav_bris (kid, dokid, dokstav, magacin, dokstamp, sifra, kol, cena, iznos)
select '001', k.dokid, 2 + k.n % 3, '002', k.datum - interval '2 minutes', a.sifra, 1,
       49.90 + (a.rb - 1) * 23.00, 49.90 + (a.rb - 1) * 23.00
from fisk_racun k
join fisk_roba a on a.rb = k.n % 12 + 1
where k.n % 7 = 0
union all
select '001', s.dokid, 1, '002', k.datum - m * interval '1 minute' - interval '5 minutes', s.sifra,
       s.kol, s.cena, s.iznos
from fisk_racun k
join kasa_stav s on s.kid = '001' and s.dokid = k.dokid and s.dokstav = 1
cross join generate_series(0, 1) m
where k.n % 49 = 0;

drop table fisk_racun, fisk_roba;
reset search_path;

-- The demo group 002 sees no top-level menu it was not given, also in a demo database made
-- before this menu came.
insert into root.korisnik_grupa_meni (grupa, meni, status)
select '002', sifra, false from root.meniji where sifra = 2500
on conflict (grupa, meni) do nothing;
