-- zpvdb: function funkcije.knjige_obnovi(text,character[],character[])
-- The same rows as 231_knjige.sql writes. Sorting is off: with the documents given as arrays
-- the planner expects one row and sorted every grouping under the collation; the groupings
-- of thousands of documents are hashed in memory. Amounts of zero and ledger rows on accounts
-- no rule names are left out early: they add nothing to a column, and a document's row is
-- written only for a column that is not zero.
create or replace function funkcije.knjige_obnovi(p_shema text, p_kid character[], p_dokid character[])
 returns void
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
 set enable_sort to 'off'
 set jit to 'off'
 set work_mem to '64MB'
as $function$
begin
    perform funkcije.knjige_brisi(p_shema, p_kid, p_dokid);
    perform pg_catalog.set_config('search_path', 'pg_catalog, ' || pg_catalog.quote_ident(p_shema) || ', pg_temp', true);
with dok as materialized (
    select d.kid, d.dokid, d.datum, d.vd, d.vid, d.objekat, d.entitet, d.sifra, d.rac_broj,
           v.klasa, v.tip, coalesce(nullif(d.dok_vrsta, ''), v.vrsta) as vrsta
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
-- the shop's lines on the side the ledger writes its stock: receipts and what a transfer
-- brings in on the debit
linije as (
    select d.kid, d.dokid, d.klasa, d.tip, d.vrsta, d.entitet, r.magacin as objekat, r.atip,
           case when d.tip = 'U' or d.tip = 'N' and r.magacin <> d.objekat then 'D' else 'P' end as strana,
           r.rv, r.p, r.c, r.promet
    from roba r join dok d on d.kid = r.kid and d.dokid = r.dokid
    where r.mp
),
-- a price change in a shop: its value on the stock, less the VAT in it on the margin
cene as (
    select d.kid, d.dokid, d.klasa, d.tip, d.vrsta, d.entitet, c.objekat,
           coalesce(nullif(a.tip, ''), 'R') as atip, sum(s.iznos) as iznos, sum(s.porez) as porez
    from dok d
    join cpromet c on c.kid = d.kid and c.dokid = d.dokid
    join cpromet_stanje s on s.kid = c.kid and s.dokid = c.dokid and s.dokstav = c.dokstav
    join root.magacini m on m.klijent = d.kid and m.sifra = c.objekat and m.vrsta = '1'
    left join root.artikli a on a.maska = m.maska and a.sifra = c.sifra
    where d.klasa = 'C'
    group by 1, 2, 3, 4, 5, 6, 7, 8
),
-- every amount with what the rules ask of its document
iznosi (kid, dokid, klasa, tip, vrsta, entitet, objekat, atip, izvor, strana, konto, iznos) as materialized (
    select kid, dokid, klasa, tip, vrsta, entitet, objekat, atip, 'ZALIHA', strana, '',
           case when strana = 'D' then rv else -rv end from linije
    union all
    select kid, dokid, klasa, tip, vrsta, entitet, objekat, atip, 'RUC', case when strana = 'D' then 'P' else 'D' end, '',
           case when strana = 'D' then rv - p - c else -(rv - p - c) end from linije
    union all
    select kid, dokid, klasa, tip, vrsta, entitet, objekat, atip, 'PDVMP', case when strana = 'D' then 'P' else 'D' end, '',
           case when strana = 'D' then p else -p end from linije
    union all
    select kid, dokid, klasa, tip, vrsta, entitet, objekat, atip, 'PROMET', '*', '', promet from linije
    union all
    select kid, dokid, klasa, tip, vrsta, entitet, objekat, atip, 'ZALIHA', 'D', '', iznos from cene
    union all
    select kid, dokid, klasa, tip, vrsta, entitet, objekat, atip, 'RUC', 'P', '', iznos - porez from cene
    union all
    select kid, dokid, klasa, tip, vrsta, entitet, objekat, atip, 'PDVMP', 'P', '', porez from cene
    union all
    select d.kid, d.dokid, d.klasa, d.tip, d.vrsta, d.entitet, null, null, 'NABAVNA', '*', '', r.c
    from dok d join (select r.kid, r.dokid, sum(r.c) as c from roba r group by 1, 2) r
      on r.kid = d.kid and r.dokid = d.dokid
    union all
    select d.kid, d.dokid, d.klasa, d.tip, d.vrsta, d.entitet, null, null, x.izvor, '*', '', x.iznos
    from dok d
    join pdvnalog n on n.kid = d.kid and n.dokid = d.dokid
    cross join lateral (values
        ('OSNOVICA', n.osnovica),
        (case when n.stopa >= 20 then 'OSNOVICA_OPS' when n.stopa > 0 then 'OSNOVICA_SMA'
              else 'OSNOVICA_BEZ' end, n.osnovica),
        ('PDV', n.porez),
        ('PRIZNAT', n.priznat)) x (izvor, iznos)
    where x.iznos <> 0
    union all
    select d.kid, d.dokid, d.klasa, d.tip, d.vrsta, d.entitet, null, null, 'KONTO', x.strana, g.konto, x.iznos
    from dok d
    join gknjiga g on g.kid = d.kid and g.dokid = d.dokid
    cross join lateral (values ('D', g.dug), ('P', g.pot)) x (strana, iznos)
    where x.iznos <> 0
      and exists (select 1 from root.knjiga_pravilo p where p.izvor = 'KONTO' and g.konto like p.konto || '%')
),
-- the rules matched once per kind of amount, not once per amount
vrste as (
    select distinct i.klasa, i.tip, i.vrsta, i.entitet, i.izvor, i.strana, i.konto, i.objekat is not null as mp
    from iznosi i
),
pravila as (
    select v.*, p.knjiga, p.kolona, p.predznak
    from vrste v
    join root.knjiga_pravilo p
      on p.izvor = v.izvor and p.strana in ('*', v.strana)
     and (p.izvor <> 'KONTO' or v.konto like p.konto || '%')
     and p.klasa in ('*', v.klasa) and p.tip in ('*', v.tip)
     and p.vrsta in ('*', v.vrsta) and p.entitet in ('*', v.entitet)
    where p.knjiga = 'PK1' or v.mp
),
-- the amounts in the columns their rules name
stavke as materialized (
    select i.kid, i.dokid, i.objekat, i.atip, p.knjiga, p.kolona, sum(p.predznak * i.iznos) as iznos
    from iznosi i
    join pravila p
      on p.izvor = i.izvor and p.strana = i.strana and p.konto = i.konto and p.mp = (i.objekat is not null)
     and p.klasa is not distinct from i.klasa and p.tip is not distinct from i.tip
     and p.vrsta is not distinct from i.vrsta and p.entitet is not distinct from i.entitet
    group by 1, 2, 3, 4, 5, 6
),
kepu_redovi as (
    insert into kepu (kid, objekat, tip, datum, vd, vid, dokid, entitet, sifra, racun,
                           zaduzenje, razduzenje, uplata)
    select d.kid, s.objekat, s.atip, d.datum, d.vd, d.vid, d.dokid, d.entitet, d.sifra, d.rac_broj,
           s.zaduzenje, s.razduzenje, s.uplata
    from (select s.kid, s.dokid, s.objekat, s.atip,
                 coalesce(sum(s.iznos) filter (where s.kolona = 'zaduzenje'), 0) as zaduzenje,
                 coalesce(sum(s.iznos) filter (where s.kolona = 'razduzenje'), 0) as razduzenje,
                 coalesce(sum(s.iznos) filter (where s.kolona = 'uplata'), 0) as uplata
          from stavke s
          where s.knjiga = 'KEPU'
          group by 1, 2, 3, 4
          having bool_or(s.iznos <> 0)) s
    join dokument d on d.kid = s.kid and d.dokid = s.dokid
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
from (select s.kid, s.dokid,
             coalesce(sum(s.iznos) filter (where s.kolona = 'kol_4a'), 0) as kol_4a,
             coalesce(sum(s.iznos) filter (where s.kolona = 'kol_4b'), 0) as kol_4b,
             coalesce(sum(s.iznos) filter (where s.kolona = 'kol_5'), 0) as kol_5,
             coalesce(sum(s.iznos) filter (where s.kolona = 'kol_6a1'), 0) as kol_6a1,
             coalesce(sum(s.iznos) filter (where s.kolona = 'kol_6a2'), 0) as kol_6a2,
             coalesce(sum(s.iznos) filter (where s.kolona = 'kol_6b'), 0) as kol_6b,
             coalesce(sum(s.iznos) filter (where s.kolona = 'kol_7'), 0) as kol_7,
             coalesce(sum(s.iznos) filter (where s.kolona = 'kol_8'), 0) as kol_8,
             coalesce(sum(s.iznos) filter (where s.kolona = 'kol_9'), 0) as kol_9,
             coalesce(sum(s.iznos) filter (where s.kolona = 'kol_10'), 0) as kol_10,
             coalesce(sum(s.iznos) filter (where s.kolona = 'kol_11'), 0) as kol_11,
             coalesce(sum(s.iznos) filter (where s.kolona = 'kol_12'), 0) as kol_12,
             coalesce(sum(s.iznos) filter (where s.kolona = 'kol_13'), 0) as kol_13,
             coalesce(sum(s.iznos) filter (where s.kolona = 'kol_14'), 0) as kol_14,
             coalesce(sum(s.iznos) filter (where s.kolona = 'kol_15'), 0) as kol_15,
             coalesce(sum(s.iznos) filter (where s.kolona = 'kol_16'), 0) as kol_16,
             coalesce(sum(s.iznos) filter (where s.kolona = 'kol_17'), 0) as kol_17,
             coalesce(sum(s.iznos) filter (where s.kolona = 'kol_18'), 0) as kol_18,
             coalesce(sum(s.iznos) filter (where s.kolona = 'kol_19'), 0) as kol_19,
             coalesce(sum(s.iznos) filter (where s.kolona = 'kol_20'), 0) as kol_20,
             coalesce(sum(s.iznos) filter (where s.kolona = 'kol_21a'), 0) as kol_21a,
             coalesce(sum(s.iznos) filter (where s.kolona = 'kol_21b'), 0) as kol_21b
      from stavke s
      where s.knjiga = 'PK1'
      group by 1, 2
      having bool_or(s.iznos <> 0)) s
join dokument d on d.kid = s.kid and d.dokid = s.dokid;
end;
$function$;
revoke all on function funkcije.knjige_obnovi(text,character[],character[]) from public;
