-- zpvdb: function funkcije.knjige_obnovi(text,character[],character[])
-- The books of the documents given (posting one document, and any write of ledger or VAT rows
-- outside a posting): their goods lines, price changes, VAT and ledger rows read once and
-- handed to the books' rules (funkcije.knjige_redovi, which the mass posting uses too); the
-- rows written again. Sorting is off: with the documents given as arrays the planner expects
-- one row and sorted every grouping under the collation; the groupings of thousands of
-- documents are hashed in memory.
create or replace function funkcije.knjige_obnovi(p_shema text, p_kid character[], p_dokid character[])
 returns void
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
 set enable_sort to 'off'
 set jit to 'off'
 set work_mem to '64MB'
as $function$
declare
    v_dokumenti funkcije.knjige_dokument[];
    v_iznosi funkcije.knjige_iznos[];
begin
    perform funkcije.knjige_brisi(p_shema, p_kid, p_dokid);
    perform pg_catalog.set_config('search_path', 'pg_catalog, ' || pg_catalog.quote_ident(p_shema) || ', pg_temp', true);
with dok as materialized (
    select d.kid, d.dokid, v.klasa, v.tip, coalesce(nullif(d.dok_vrsta, ''), v.vrsta) as vrsta, d.entitet,
           d.objekat
    from (select distinct u.kid, u.dokid from rows from (pg_catalog.unnest(p_kid), pg_catalog.unnest(p_dokid)) u (kid, dokid)) u
    join dokument d on d.kid = u.kid and d.dokid = u.dokid
    join root.vd_vid v on v.sifra = d.vd and v.vid = d.vid
    where d.stt in ('N', 'K')
),
-- goods lines per document and object, read once: their cost, and for a shop (object of
-- kind 1) per item type the retail value, the VAT in it and the takings (only a shop's line
-- looks its item up: as a join, the planner searched the items by code alone)
roba as materialized (
    select r.kid, r.dokid, r.magacin, m.sifra is not null as mp,
           a.atip,
           sum(round(r.ulaz * r.pcena, 2) - round(r.izlaz * r.pcena, 2))
               filter (where m.sifra is not null) as rv,
           sum(round((round(r.ulaz * r.pcena, 2) - round(r.izlaz * r.pcena, 2)) * r.stopa
                     / (100 + r.stopa), 2)) filter (where m.sifra is not null) as p,
           sum(round(r.ulaz * r.lager_cena, 2) - round(r.izlaz * r.lager_cena, 2)) as c,
           sum(round(r.izlaz * r.pcena, 2)) filter (where m.sifra is not null) as promet
    from dok d
    join rpromet r on r.kid = d.kid and r.dokid = d.dokid
    left join root.magacini m on m.klijent = d.kid and m.sifra = r.magacin and m.vrsta = '1'
    left join lateral (select coalesce(nullif(min(x.tip), ''), 'R') as atip
                       from root.artikli x
                       where m.sifra is not null and x.maska = m.maska and x.sifra = r.sifra) a
      on m.sifra is not null
    where d.klasa = 'R'
    group by 1, 2, 3, 4, 5
),
-- a price change in a shop: its value on the stock, less the VAT in it on the margin
cene as (
    select d.kid, d.dokid, c.objekat, coalesce(nullif(a.tip, ''), 'R') as atip,
           sum(s.iznos) as iznos, sum(s.porez) as porez
    from dok d
    join cpromet c on c.kid = d.kid and c.dokid = d.dokid
    join cpromet_stanje s on s.kid = c.kid and s.dokid = c.dokid and s.dokstav = c.dokstav
    join root.magacini m on m.klijent = d.kid and m.sifra = c.objekat and m.vrsta = '1'
    left join root.artikli a on a.maska = m.maska and a.sifra = c.sifra
    where d.klasa = 'C'
    group by 1, 2, 3, 4
),
-- the amounts as the books' rules take them (funkcije.knjige_redovi)
iznosi as (
    select row(r.kid, r.dokid, 'ROBA', case when r.mp then r.magacin end, r.atip, null, null, r.rv, r.p,
               r.c, r.promet, null, null, null)::funkcije.knjige_iznos as i
    from roba r
    union all
    select row(c.kid, c.dokid, 'CENA', c.objekat, c.atip, null, null, c.iznos, c.porez, null, null, null,
               null, null)::funkcije.knjige_iznos
    from cene c
    union all
    select row(n.kid, n.dokid, 'PDV', null, null, null, n.stopa, n.osnovica, n.porez, null, null,
               n.priznat, null, null)::funkcije.knjige_iznos
    from dok d join pdvnalog n on n.kid = d.kid and n.dokid = d.dokid
    union all
    select row(g.kid, g.dokid, 'KONTO', null, null, g.konto, null, null, null, null, null, null, g.dug,
               g.pot)::funkcije.knjige_iznos
    from dok d join gknjiga g on g.kid = d.kid and g.dokid = d.dokid
)
select (select pg_catalog.array_agg(row(d.kid, d.dokid, d.klasa, d.tip, d.vrsta, d.entitet,
                                        d.objekat)::funkcije.knjige_dokument) from dok d),
       (select pg_catalog.array_agg(i.i) from iznosi i)
  into v_dokumenti, v_iznosi;
with s as materialized (
    select * from funkcije.knjige_redovi(v_dokumenti, v_iznosi)
),
kepu_redovi as (
    insert into kepu (kid, objekat, tip, datum, vd, vid, dokid, entitet, sifra, racun,
                      zaduzenje, razduzenje, uplata)
    select d.kid, s.objekat, s.atip, d.datum, d.vd, d.vid, d.dokid, d.entitet, d.sifra, d.rac_broj,
           s.zaduzenje, s.razduzenje, s.uplata
    from s join dokument d on d.kid = s.kid and d.dokid = s.dokid
    where s.knjiga = 'KEPU'
    returning 1
)
insert into pk1 (kid, datum, dokid, vd, vid, entitet, sifra, racun, kol_4a, kol_4b, kol_5,
                 kol_6a1, kol_6a2, kol_6b, kol_7, kol_8, kol_9, kol_10, kol_11, kol_12,
                 kol_13, kol_14, kol_15, kol_16, kol_17, kol_18, kol_19, kol_20, kol_21a,
                 kol_21b)
select d.kid, d.datum, d.dokid, d.vd, d.vid, d.entitet, d.sifra, d.rac_broj,
       s.kol_4a, s.kol_4b, s.kol_5, s.kol_6a1, s.kol_6a2, s.kol_6b, s.kol_7, s.kol_8, s.kol_9,
       s.kol_10, s.kol_11, s.kol_12, s.kol_13, s.kol_14, s.kol_15, s.kol_16, s.kol_17, s.kol_18,
       s.kol_19, s.kol_20, s.kol_21a, s.kol_21b
from s join dokument d on d.kid = s.kid and d.dokid = s.dokid
where s.knjiga = 'PK1';
end;
$function$;
revoke all on function funkcije.knjige_obnovi(text,character[],character[]) from public;
