-- zpvdb: function funkcije.knjige_redovi(funkcije.knjige_dokument[],funkcije.knjige_iznos[])
-- The books' rules, once for posting one document and for the mass posting: the amounts of
-- the documents given (970_knjige_iznos.sql) in the KEPU columns per shop and item type and
-- in the PK-1 columns per document, as the rules (root.knjiga_pravilo) name them; a row only
-- where a column is not zero. A SQL function so that each caller's statement takes it in
-- (it is planned with the caller's statement, and the single posting's plan is kept): hence
-- no settings of its own, and each array read once. The kinds of document are numbered in
-- byte order (one small sort, no collation), and the rules are matched once per kind of
-- document and kind of amount, not once per amount. Each document is given once.
create or replace function funkcije.knjige_redovi(p_dokumenti funkcije.knjige_dokument[],
                                                  p_iznosi funkcije.knjige_iznos[])
 returns table(knjiga text, kid bpchar, dokid bpchar, objekat bpchar, atip text,
                zaduzenje numeric, razduzenje numeric, uplata numeric,
                kol_4a numeric, kol_4b numeric, kol_5 numeric, kol_6a1 numeric, kol_6a2 numeric,
                kol_6b numeric, kol_7 numeric, kol_8 numeric, kol_9 numeric, kol_10 numeric,
                kol_11 numeric, kol_12 numeric, kol_13 numeric, kol_14 numeric, kol_15 numeric,
                kol_16 numeric, kol_17 numeric, kol_18 numeric, kol_19 numeric, kol_20 numeric,
                kol_21a numeric, kol_21b numeric)
 language sql
 stable
as $function$
with dok as materialized (
    select d.*, pg_catalog.dense_rank() over w as n,
           pg_catalog.rank() over w = pg_catalog.row_number() over w as prvi
    from pg_catalog.unnest(p_dokumenti) d
    window w as (order by d.klasa collate "C", d.tip collate "C", d.vrsta collate "C", d.entitet collate "C")
),
vrste as materialized (
    select d.n, d.klasa, d.tip, d.vrsta, d.entitet from dok d where d.prvi
),
u as materialized (
    select i.*, d.n, d.tip, d.objekat as dok_objekat
    from pg_catalog.unnest(p_iznosi) i join dok d on d.kid = i.kid and d.dokid = i.dokid
),
-- the accounts the rules name, of those the ledger rows have
konta as materialized (
    select k.konto
    from (select distinct u.konto from u where u.izvor = 'KONTO') k
    where exists (select 1 from root.knjiga_pravilo p where p.izvor = 'KONTO' and k.konto like p.konto || '%')
),
-- a shop's goods on the side the ledger writes its stock: receipts and what a transfer
-- brings in on the debit
linije as (
    select u.kid, u.dokid, u.n, u.objekat, u.atip,
           case when u.tip = 'U' or u.tip = 'N' and u.objekat <> u.dok_objekat then 'D' else 'P' end as strana,
           sum(u.vrednost) as rv, sum(u.porez) as p, sum(u.nabavna) as c, sum(u.promet) as promet
    from u
    where u.izvor = 'ROBA' and u.objekat is not null
    group by 1, 2, 3, 4, 5, 6
),
-- every amount with its document's kind: in a shop its stock at selling prices, the margin,
-- the VAT in it and the takings; a price change's value less the VAT in it on the margin;
-- the purchase value of all goods; the VAT base (by rate), VAT and deductible VAT, summed
-- per document (an amount of zero adds nothing to a column); the ledger on the accounts the
-- rules name
iznosi (kid, dokid, n, objekat, atip, izvor, strana, konto, iznos) as materialized (
    select kid, dokid, n, objekat, atip, 'ZALIHA', strana, '', case when strana = 'D' then rv else -rv end from linije
    union all
    select kid, dokid, n, objekat, atip, 'RUC', case when strana = 'D' then 'P' else 'D' end, '',
           case when strana = 'D' then rv - p - c else -(rv - p - c) end from linije
    union all
    select kid, dokid, n, objekat, atip, 'PDVMP', case when strana = 'D' then 'P' else 'D' end, '',
           case when strana = 'D' then p else -p end from linije
    union all
    select kid, dokid, n, objekat, atip, 'PROMET', '*', '', promet from linije
    union all
    select u.kid, u.dokid, u.n, u.objekat, u.atip, x.izvor, x.strana, '', x.iznos
    from u
    cross join lateral (values ('ZALIHA', 'D', u.vrednost), ('RUC', 'P', u.vrednost - u.porez),
                               ('PDVMP', 'P', u.porez)) x (izvor, strana, iznos)
    where u.izvor = 'CENA'
    union all
    select u.kid, u.dokid, u.n, null, null, 'NABAVNA', '*', '', sum(u.nabavna)
    from u
    where u.izvor = 'ROBA'
    group by 1, 2, 3
    union all
    select n.kid, n.dokid, n.n, null, null, x.izvor, '*', '', x.iznos
    from (select u.kid, u.dokid, u.n, sum(u.vrednost) as osnovica,
                 sum(u.vrednost) filter (where u.stopa >= 20) as ops,
                 sum(u.vrednost) filter (where u.stopa > 0 and u.stopa < 20) as sma,
                 sum(u.vrednost) filter (where u.stopa > 0 is not true) as bez,
                 sum(u.porez) as porez, sum(u.priznat) as priznat
          from u
          where u.izvor = 'PDV'
          group by 1, 2, 3) n
    cross join lateral (values ('OSNOVICA', n.osnovica), ('OSNOVICA_OPS', n.ops), ('OSNOVICA_SMA', n.sma),
                               ('OSNOVICA_BEZ', n.bez), ('PDV', n.porez), ('PRIZNAT', n.priznat)) x (izvor, iznos)
    where x.iznos <> 0
    union all
    select u.kid, u.dokid, u.n, null, null, 'KONTO', x.strana, u.konto, x.iznos
    from u
    cross join lateral (values ('D', u.dug), ('P', u.pot)) x (strana, iznos)
    where u.izvor = 'KONTO' and x.iznos <> 0 and u.konto in (select k.konto from konta k)
),
-- the rules matched once per kind of document and kind of amount, not once per amount
pravila as materialized (
    select k.n, k.izvor, k.strana, k.konto, k.mp, p.knjiga, p.kolona, p.predznak
    from (select distinct i.n, i.izvor, i.strana, i.konto, i.objekat is not null as mp from iznosi i) k
    join vrste v on v.n = k.n
    join root.knjiga_pravilo p
      on p.izvor = k.izvor and p.strana in ('*', k.strana)
     and (p.izvor <> 'KONTO' or k.konto like p.konto || '%')
     and p.klasa in ('*', v.klasa) and p.tip in ('*', v.tip)
     and p.vrsta in ('*', v.vrsta) and p.entitet in ('*', v.entitet)
    where p.knjiga = 'PK1' or k.mp
),
-- the amounts in the columns their rules name
stavke as materialized (
    select i.kid, i.dokid, i.objekat, i.atip, p.knjiga, p.kolona, sum(p.predznak * i.iznos) as iznos
    from iznosi i
    join pravila p
      on p.n = i.n and p.izvor = i.izvor and p.strana = i.strana and p.konto = i.konto
     and p.mp = (i.objekat is not null)
    group by 1, 2, 3, 4, 5, 6
)
select 'KEPU', s.kid, s.dokid, s.objekat, s.atip, s.zaduzenje, s.razduzenje, s.uplata,
       null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null,
       null, null, null, null, null, null
from (select s.kid, s.dokid, s.objekat, s.atip,
             coalesce(sum(s.iznos) filter (where s.kolona = 'zaduzenje'), 0) as zaduzenje,
             coalesce(sum(s.iznos) filter (where s.kolona = 'razduzenje'), 0) as razduzenje,
             coalesce(sum(s.iznos) filter (where s.kolona = 'uplata'), 0) as uplata
      from stavke s
      where s.knjiga = 'KEPU'
      group by 1, 2, 3, 4
      having bool_or(s.iznos <> 0)) s
union all
select 'PK1', s.kid, s.dokid, null, null, null, null, null,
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
$function$;
revoke all on function funkcije.knjige_redovi(funkcije.knjige_dokument[],funkcije.knjige_iznos[]) from public;
