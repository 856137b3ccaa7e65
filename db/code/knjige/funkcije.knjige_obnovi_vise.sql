-- zpvdb: function funkcije.knjige_obnovi_vise(text,character,character[])
-- The books of a mass posting's documents, the rows knjige_obnovi writes, from the posting's
-- own work tables (zastita.kontiranje_vise_opste: kv_dok the documents, kv_rp the goods sums
-- per object, item type, tariff and rate, kv_gk and kv_pn the ledger and VAT rows as written)
-- instead of reading the lines, the ledger and the VAT rows again. Every document of kv_dok
-- but those given (their rows were changed after the posting) gets its books. The amounts are
-- summed per document before they meet the rules, and the rules are matched once per kind of
-- document and amount. Only the documents whose book rows differ from those there are written.
create or replace function funkcije.knjige_obnovi_vise(p_shema text, p_kid character, p_bez character[])
 returns void
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
 set enable_sort to 'off'
 set jit to 'off'
 set work_mem to '64MB'
 set default_statistics_target to '1'
as $function$
begin
    perform pg_catalog.set_config('search_path', 'pg_catalog, ' || pg_catalog.quote_ident(p_shema) || ', pg_temp', true);
    drop table if exists pg_temp.kv_stavke, pg_temp.kv_kepu, pg_temp.kv_pk1, pg_temp.kv_knjige;
create temp table kv_stavke on commit drop as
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
    select r.dokid, d.n, r.magacin as objekat, r.atip,
           case when d.tip = 'U' or d.tip = 'N' and r.magacin <> d.objekat then 'D' else 'P' end as strana,
           sum(r.rv) as rv, sum(r.p) as p, sum(r.c) as c, sum(r.bruto) as promet
    from pg_temp.kv_rp r join dokv d on d.dokid = r.dokid
    where r.mp
    group by r.dokid, d.n, r.magacin, r.atip, d.tip, d.objekat
),
-- every amount, summed per document (and per shop and item type, or account), with the
-- number of its document's kind
iznosi (dokid, n, objekat, atip, izvor, strana, konto, iznos) as materialized (
    select dokid, n, objekat, atip, 'ZALIHA', strana, '', case when strana = 'D' then rv else -rv end from linije
    union all
    select dokid, n, objekat, atip, 'RUC', case when strana = 'D' then 'P' else 'D' end, '',
           case when strana = 'D' then rv - p - c else -(rv - p - c) end from linije
    union all
    select dokid, n, objekat, atip, 'PDVMP', case when strana = 'D' then 'P' else 'D' end, '',
           case when strana = 'D' then p else -p end from linije
    union all
    select dokid, n, objekat, atip, 'PROMET', '*', '', promet from linije
    union all
    select r.dokid, d.n, null, null, 'NABAVNA', '*', '', sum(r.c)
    from pg_temp.kv_rp r join dokv d on d.dokid = r.dokid
    group by r.dokid, d.n
    union all
    select n.dokid, n.n, null, null, x.izvor, '*', '', x.iznos
    from (select n.dokid, d.n, sum(n.osnovica) as osnovica,
                 sum(n.osnovica) filter (where n.stopa >= 20) as ops,
                 sum(n.osnovica) filter (where n.stopa > 0 and n.stopa < 20) as sma,
                 sum(n.osnovica) filter (where n.stopa <= 0) as bez,
                 sum(n.porez) as porez, sum(n.priznat) as priznat
          from pg_temp.kv_pn n join dokv d on d.dokid = n.dokid
          group by n.dokid, d.n) n
    cross join lateral (values ('OSNOVICA', n.osnovica), ('OSNOVICA_OPS', n.ops), ('OSNOVICA_SMA', n.sma),
                               ('OSNOVICA_BEZ', n.bez), ('PDV', n.porez), ('PRIZNAT', n.priznat)) x (izvor, iznos)
    where x.iznos <> 0
    union all
    select g.dokid, d.n, null, null, 'KONTO', x.strana, g.konto, sum(x.iznos)
    from pg_temp.kv_gk g join dokv d on d.dokid = g.dokid
    cross join lateral (values ('D', g.dug), ('P', g.pot)) x (strana, iznos)
    where x.iznos <> 0
      and g.konto in (select k.konto from (select distinct k.konto from pg_temp.kv_gk k) k
                      where exists (select 1 from root.knjiga_pravilo p
                                    where p.izvor = 'KONTO' and k.konto like p.konto || '%'))
    group by g.dokid, d.n, g.konto, x.strana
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
    join pravila p
      on p.n = i.n and p.izvor = i.izvor and p.strana = i.strana and p.konto = i.konto
     and p.mp = (i.objekat is not null)
    group by 1, 2, 3, 4, 5
)
select * from stavke;
    -- the rows as written (the tables' types round them), to be compared with the rows there
    create temp table kv_kepu (like kepu) on commit drop;
    insert into kv_kepu (kid, objekat, tip, datum, vd, vid, dokid, entitet, sifra, racun,
                         zaduzenje, razduzenje, uplata, oid)
    select d.kid, s.objekat, s.atip, d.datum, d.vd, d.vid, d.dokid, d.entitet, d.sifra, d.rac_broj,
           s.zaduzenje, s.razduzenje, s.uplata, 0
    from (select s.dokid, s.objekat, s.atip,
                 coalesce(sum(s.iznos) filter (where s.kolona = 'zaduzenje'), 0) as zaduzenje,
                 coalesce(sum(s.iznos) filter (where s.kolona = 'razduzenje'), 0) as razduzenje,
                 coalesce(sum(s.iznos) filter (where s.kolona = 'uplata'), 0) as uplata
          from kv_stavke s
          where s.knjiga = 'KEPU'
          group by 1, 2, 3
          having bool_or(s.iznos <> 0)) s
    join pg_temp.kv_dok d on d.dokid = s.dokid;
    create temp table kv_pk1 (like pk1) on commit drop;
    insert into kv_pk1 (kid, datum, dokid, vd, vid, entitet, sifra, racun, kol_4a, kol_4b, kol_5,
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
      from kv_stavke s
      where s.knjiga = 'PK1'
      group by 1
      having bool_or(s.iznos <> 0)) s
join pg_temp.kv_dok d on d.dokid = s.dokid;
    analyze kv_kepu;
    analyze kv_pk1;
    -- a document whose book rows are there as written keeps them (a re-post of unchanged
    -- documents writes nothing); those with a user's correction of a KEPU row are written
    -- again, so the correction is applied again or dropped as it is when they are first written
    create temp table kv_knjige on commit drop as
    select x.dokid
    from (select y.dokid
          from (select k.kid, k.objekat, k.tip, k.datum, k.vd, k.vid, k.dokid, k.entitet, k.sifra,
                       k.racun, k.zaduzenje, k.razduzenje, k.uplata, 1 as n
                from pg_temp.kv_dok d join kepu k on k.kid = d.kid and k.dokid = d.dokid
                union all
                select n.kid, n.objekat, n.tip, n.datum, n.vd, n.vid, n.dokid, n.entitet, n.sifra,
                       n.racun, n.zaduzenje, n.razduzenje, n.uplata, -1
                from kv_kepu n) y
          group by y.kid, y.objekat, y.tip, y.datum, y.vd, y.vid, y.dokid, y.entitet, y.sifra,
                   y.racun, y.zaduzenje, y.razduzenje, y.uplata
          having sum(y.n) <> 0) x
    union
    select x.dokid
    from (select y.dokid
          from (select k.kid, k.datum, k.dokid, k.vd, k.vid, k.entitet, k.sifra, k.racun,
                       k.kol_4a, k.kol_4b, k.kol_5, k.kol_6a1, k.kol_6a2, k.kol_6b, k.kol_7,
                       k.kol_8, k.kol_9, k.kol_10, k.kol_11, k.kol_12, k.kol_13, k.kol_14,
                       k.kol_15, k.kol_16, k.kol_17, k.kol_18, k.kol_19, k.kol_20, k.kol_21a,
                       k.kol_21b, 1 as n
                from pg_temp.kv_dok d join pk1 k on k.kid = d.kid and k.dokid = d.dokid
                union all
                select n.kid, n.datum, n.dokid, n.vd, n.vid, n.entitet, n.sifra, n.racun,
                       n.kol_4a, n.kol_4b, n.kol_5, n.kol_6a1, n.kol_6a2, n.kol_6b, n.kol_7,
                       n.kol_8, n.kol_9, n.kol_10, n.kol_11, n.kol_12, n.kol_13, n.kol_14,
                       n.kol_15, n.kol_16, n.kol_17, n.kol_18, n.kol_19, n.kol_20, n.kol_21a,
                       n.kol_21b, -1
                from kv_pk1 n) y
          group by y.kid, y.datum, y.dokid, y.vd, y.vid, y.entitet, y.sifra, y.racun, y.kol_4a,
                   y.kol_4b, y.kol_5, y.kol_6a1, y.kol_6a2, y.kol_6b, y.kol_7, y.kol_8, y.kol_9,
                   y.kol_10, y.kol_11, y.kol_12, y.kol_13, y.kol_14, y.kol_15, y.kol_16, y.kol_17,
                   y.kol_18, y.kol_19, y.kol_20, y.kol_21a, y.kol_21b
          having sum(y.n) <> 0) x
    union
    select p.dokid
    from pg_temp.kv_dok d join kepu_promena p on p.kid = d.kid and p.dokid = d.dokid
    where p.ponistena is null;
    -- the documents given are written by knjige_obnovi
    delete from kv_knjige k where exists (select 1 from pg_catalog.unnest(p_bez) b (dokid) where b.dokid = k.dokid);
    analyze kv_knjige;
    perform funkcije.knjige_brisi(p_shema, pg_catalog.array_fill(p_kid, array[pg_catalog.cardinality(a.d)]), a.d)
    from (select pg_catalog.array_agg(k.dokid) as d from kv_knjige k) a
    where a.d is not null;
    perform pg_catalog.set_config('search_path', 'pg_catalog, ' || pg_catalog.quote_ident(p_shema) || ', pg_temp', true);
    insert into kepu (kid, objekat, tip, datum, vd, vid, dokid, entitet, sifra, racun,
                      zaduzenje, razduzenje, uplata)
    select n.kid, n.objekat, n.tip, n.datum, n.vd, n.vid, n.dokid, n.entitet, n.sifra, n.racun,
           n.zaduzenje, n.razduzenje, n.uplata
    from kv_kepu n
    where exists (select 1 from kv_knjige k where k.dokid = n.dokid);
    insert into pk1 (kid, datum, dokid, vd, vid, entitet, sifra, racun, kol_4a, kol_4b, kol_5,
                     kol_6a1, kol_6a2, kol_6b, kol_7, kol_8, kol_9, kol_10, kol_11, kol_12,
                     kol_13, kol_14, kol_15, kol_16, kol_17, kol_18, kol_19, kol_20, kol_21a,
                     kol_21b)
    select n.kid, n.datum, n.dokid, n.vd, n.vid, n.entitet, n.sifra, n.racun, n.kol_4a, n.kol_4b,
           n.kol_5, n.kol_6a1, n.kol_6a2, n.kol_6b, n.kol_7, n.kol_8, n.kol_9, n.kol_10, n.kol_11,
           n.kol_12, n.kol_13, n.kol_14, n.kol_15, n.kol_16, n.kol_17, n.kol_18, n.kol_19, n.kol_20,
           n.kol_21a, n.kol_21b
    from kv_pk1 n
    where exists (select 1 from kv_knjige k where k.dokid = n.dokid);
    drop table pg_temp.kv_stavke, pg_temp.kv_kepu, pg_temp.kv_pk1, pg_temp.kv_knjige;
end;
$function$;
revoke all on function funkcije.knjige_obnovi_vise(text,character,character[]) from public;
