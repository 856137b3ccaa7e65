-- zpvdb: function funkcije.knjige_obnovi_vise(text,character,character[])
-- The books of a mass posting's documents, the rows knjige_obnovi writes, from the posting's
-- own work tables (zastita.kontiranje_vise_opste: kv_dok the documents, kv_rp the goods sums
-- per object, item type, tariff and rate, kv_gk and kv_pn the ledger and VAT rows as written)
-- instead of reading the lines, the ledger and the VAT rows again. Every document of kv_dok
-- but those given (their rows were changed after the posting) gets its books. The amounts are
-- summed per document before they meet the rules, and the rules are matched once per kind of
-- document and amount.
create or replace function funkcije.knjige_obnovi_vise(p_shema text, p_kid character, p_bez character[])
 returns void
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
 set enable_sort to 'off'
 set jit to 'off'
 set work_mem to '64MB'
as $function$
begin
    perform funkcije.knjige_brisi(p_shema,
                                  pg_catalog.array_fill(p_kid, array[pg_catalog.cardinality(a.d)]), a.d)
    from (select pg_catalog.array_agg(d.dokid) as d from pg_temp.kv_dok d
          where not exists (select 1 from pg_catalog.unnest(p_bez) b (dokid) where b.dokid = d.dokid)) a
    where a.d is not null;
    perform pg_catalog.set_config('search_path', 'pg_catalog, ' || pg_catalog.quote_ident(p_shema) || ', pg_temp', true);
with dok as materialized (
    select d.kid, d.dokid, d.datum, d.vd, d.vid, d.objekat, d.entitet, d.sifra, d.rac_broj,
           d.klasa, d.tip, coalesce(nullif(d.dok_vrsta, ''), d.vrsta) as vrsta
    from pg_temp.kv_dok d
    where not exists (select 1 from pg_catalog.unnest(p_bez) b (dokid) where b.dokid = d.dokid)
),
-- the kinds of document, numbered: a document meets the rules through its kind's number
vrste as materialized (
    select pg_catalog.row_number() over () as n, v.*
    from (select distinct d.klasa, d.tip, d.vrsta, d.entitet from dok d) v
),
dokv as materialized (
    select d.*, v.n
    from dok d join vrste v
      on v.klasa is not distinct from d.klasa and v.tip is not distinct from d.tip
     and v.vrsta is not distinct from d.vrsta and v.entitet is not distinct from d.entitet
),
-- a shop's goods per object and item type, on the side the ledger writes its stock:
-- receipts and what a transfer brings in on the debit
linije as (
    select r.dokid, r.magacin as objekat, r.atip,
           case when d.tip = 'U' or d.tip = 'N' and r.magacin <> d.objekat then 'D' else 'P' end as strana,
           sum(r.rv) as rv, sum(r.p) as p, sum(r.c) as c, sum(r.bruto) as promet
    from pg_temp.kv_rp r join dokv d on d.dokid = r.dokid
    where r.mp
    group by r.dokid, r.magacin, r.atip, d.tip, d.objekat
),
-- every amount, summed per document (and per shop and item type, or account)
iznosi (dokid, objekat, atip, izvor, strana, konto, iznos) as materialized (
    select dokid, objekat, atip, 'ZALIHA', strana, '', case when strana = 'D' then rv else -rv end from linije
    union all
    select dokid, objekat, atip, 'RUC', case when strana = 'D' then 'P' else 'D' end, '',
           case when strana = 'D' then rv - p - c else -(rv - p - c) end from linije
    union all
    select dokid, objekat, atip, 'PDVMP', case when strana = 'D' then 'P' else 'D' end, '',
           case when strana = 'D' then p else -p end from linije
    union all
    select dokid, objekat, atip, 'PROMET', '*', '', promet from linije
    union all
    select r.dokid, null, null, 'NABAVNA', '*', '', sum(r.c)
    from pg_temp.kv_rp r join dok d on d.dokid = r.dokid
    group by r.dokid
    union all
    select n.dokid, null, null, x.izvor, '*', '', x.iznos
    from (select n.dokid, sum(n.osnovica) as osnovica,
                 sum(n.osnovica) filter (where n.stopa >= 20) as ops,
                 sum(n.osnovica) filter (where n.stopa > 0 and n.stopa < 20) as sma,
                 sum(n.osnovica) filter (where n.stopa <= 0) as bez,
                 sum(n.porez) as porez, sum(n.priznat) as priznat
          from pg_temp.kv_pn n join dok d on d.dokid = n.dokid
          group by n.dokid) n
    cross join lateral (values ('OSNOVICA', n.osnovica), ('OSNOVICA_OPS', n.ops), ('OSNOVICA_SMA', n.sma),
                               ('OSNOVICA_BEZ', n.bez), ('PDV', n.porez), ('PRIZNAT', n.priznat)) x (izvor, iznos)
    where x.iznos <> 0
    union all
    select g.dokid, null, null, 'KONTO', x.strana, g.konto, sum(x.iznos)
    from pg_temp.kv_gk g join dok d on d.dokid = g.dokid
    cross join lateral (values ('D', g.dug), ('P', g.pot)) x (strana, iznos)
    where x.iznos <> 0
      and g.konto in (select k.konto from (select distinct k.konto from pg_temp.kv_gk k) k
                      where exists (select 1 from root.knjiga_pravilo p
                                    where p.izvor = 'KONTO' and k.konto like p.konto || '%'))
    group by g.dokid, g.konto, x.strana
),
-- what an amount can be: its source, side, account and whether it is a shop's
kljucevi as (
    select distinct i.izvor, i.strana, i.konto, i.objekat is not null as mp from iznosi i where i.izvor = 'KONTO'
    union all
    select x.izvor, x.strana, '', x.mp
    from (values ('ZALIHA', 'D', true), ('ZALIHA', 'P', true), ('RUC', 'D', true), ('RUC', 'P', true),
                 ('PDVMP', 'D', true), ('PDVMP', 'P', true), ('PROMET', '*', true),
                 ('NABAVNA', '*', false), ('OSNOVICA', '*', false), ('OSNOVICA_OPS', '*', false),
                 ('OSNOVICA_SMA', '*', false), ('OSNOVICA_BEZ', '*', false), ('PDV', '*', false),
                 ('PRIZNAT', '*', false)) x (izvor, strana, mp)
),
-- the rules matched once per kind of document and kind of amount
pravila as materialized (
    select v.n, k.izvor, k.strana, k.konto, k.mp, p.knjiga, p.kolona, p.predznak
    from vrste v cross join kljucevi k
    join root.knjiga_pravilo p
      on p.izvor = k.izvor and p.strana in ('*', k.strana)
     and (p.izvor <> 'KONTO' or k.konto like p.konto || '%')
     and p.klasa in ('*', v.klasa) and p.tip in ('*', v.tip)
     and p.vrsta in ('*', v.vrsta) and p.entitet in ('*', v.entitet)
    where p.knjiga = 'PK1' or k.mp
),
-- the amounts in the columns their rules name
stavke as materialized (
    select i.dokid, i.objekat, i.atip, p.knjiga, p.kolona, sum(p.predznak * i.iznos) as iznos
    from iznosi i
    join dokv d on d.dokid = i.dokid
    join pravila p
      on p.n = d.n and p.izvor = i.izvor and p.strana = i.strana and p.konto = i.konto
     and p.mp = (i.objekat is not null)
    group by 1, 2, 3, 4, 5
),
kepu_redovi as (
    insert into kepu (kid, objekat, tip, datum, vd, vid, dokid, entitet, sifra, racun,
                           zaduzenje, razduzenje, uplata)
    select d.kid, s.objekat, s.atip, d.datum, d.vd, d.vid, d.dokid, d.entitet, d.sifra, d.rac_broj,
           s.zaduzenje, s.razduzenje, s.uplata
    from (select s.dokid, s.objekat, s.atip,
                 coalesce(sum(s.iznos) filter (where s.kolona = 'zaduzenje'), 0) as zaduzenje,
                 coalesce(sum(s.iznos) filter (where s.kolona = 'razduzenje'), 0) as razduzenje,
                 coalesce(sum(s.iznos) filter (where s.kolona = 'uplata'), 0) as uplata
          from stavke s
          where s.knjiga = 'KEPU'
          group by 1, 2, 3
          having bool_or(s.iznos <> 0)) s
    join dok d on d.dokid = s.dokid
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
from (select s.dokid,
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
      group by 1
      having bool_or(s.iznos <> 0)) s
join dok d on d.dokid = s.dokid;
end;
$function$;
revoke all on function funkcije.knjige_obnovi_vise(text,character,character[]) from public;
