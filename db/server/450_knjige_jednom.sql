-- The books are written once per posting, by the posting itself: before, the statement
-- triggers of gknjiga and pdvnalog wrote a document's books after its ledger rows and again
-- after its VAT rows. While a posting runs, its transaction holds a row in
-- zastita.knjige_odlozene, which only the owner writes; the triggers leave the books to the
-- posting then, and the posting writes the books of its documents before it returns. Any
-- other write of ledger or VAT rows still writes the books in its own statement.
-- knjige_obnovi reads each document's lines once and aggregates by hashing: its sorts compared
-- the char keys under the database's collation. The mass re-post writes the ledger and VAT
-- rows only of the documents whose rows change (at the end of this file).

create table zastita.knjige_odlozene (
    xid xid8 primary key
);
select zastita.samo_vlasniku('zastita.knjige_odlozene');

-- True when this call took the transaction's mark (the outermost posting releases it).
create function zastita.knjige_odlozi()
returns bool
language sql volatile security definer set search_path = pg_catalog, pg_temp as $$
    insert into zastita.knjige_odlozene (xid) values (pg_catalog.pg_current_xact_id())
    on conflict do nothing
    returning true;
$$;
revoke all on function zastita.knjige_odlozi() from public;

create function zastita.knjige_pusti()
returns void
language sql volatile security definer set search_path = pg_catalog, pg_temp as $$
    delete from zastita.knjige_odlozene where xid = pg_catalog.pg_current_xact_id();
$$;
revoke all on function zastita.knjige_pusti() from public;

create or replace function funkcije.knjige_nalog() returns trigger
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
    k bpchar[];
    d bpchar[];
begin
    -- a posting is running: it writes the books of its documents itself
    if exists (select 1 from zastita.knjige_odlozene o where o.xid = pg_catalog.pg_current_xact_id()) then
        return null;
    end if;
    select array_agg(x.kid), array_agg(x.dokid) into k, d
      from (select distinct t.kid, t.dokid from dotaknuti t) x;
    if k is null then
        return null;
    elsif tg_op = 'DELETE' then
        perform funkcije.knjige_brisi(tg_table_schema, k, d);
    else
        perform funkcije.knjige_obnovi(tg_table_schema, k, d);
    end if;
    return null;
end;
$$;

-- The same rows as 231_knjige.sql writes. Sorting is off: with the documents given as arrays
-- the planner expects one row and sorted every grouping under the collation; the groupings
-- of thousands of documents are hashed in memory. Amounts of zero and ledger rows on accounts
-- no rule names are left out early: they add nothing to a column, and a document's row is
-- written only for a column that is not zero.
create or replace function funkcije.knjige_obnovi(p_shema text, p_kid bpchar[], p_dokid bpchar[])
returns void
language plpgsql security definer set search_path = pg_catalog, pg_temp
set enable_sort = off
set jit = off
set work_mem = '64MB' as $$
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
$$;

-- The year schema of the ledger the posting writes (the one on the search path).
create function zastita.knjige_shema()
returns text
language sql stable as $$
    select n.nspname::text from pg_catalog.pg_class c
    join pg_catalog.pg_namespace n on n.oid = c.relnamespace
    where c.oid = pg_catalog.to_regclass('gknjiga');
$$;
revoke all on function zastita.knjige_shema() from public;

-- Both posting paths hold the mark while they write and then write the books of their
-- documents once (a document in "U" loses its book rows). A posting inside another one writes
-- its own document's books and leaves the mark to the outer one.
create or replace function zastita.kontiranje_dokumenta(p_klijent text, p_dokid text)
returns bool
language plpgsql volatile as $$
declare
    prvi bool := coalesce(zastita.knjige_odlozi(), false);
    knjizen bool;
begin
    knjizen := zastita.kontiranje_opste(p_klijent, p_dokid);
    if knjizen then
        perform zastita.otkup_nadoknada(p_klijent, p_dokid);
    end if;
    perform funkcije.knjige_obnovi(zastita.knjige_shema(), array[p_klijent::bpchar], array[p_dokid::bpchar]);
    if prvi then
        perform zastita.knjige_pusti();
    end if;
    return knjizen;
end;
$$;

-- The compensation only for the purchase lists among the documents (one join, not a look-up
-- per document).
create or replace function zastita.kontiranje_vise_dokumenata(p_klijent text, p_dokids text[])
returns table (dokid text, knjizen bool)
language plpgsql volatile as $$
declare
    prvi bool := coalesce(zastita.knjige_odlozi(), false);
    k record;
begin
    for k in select x.dokid, x.knjizen,
                    coalesce(v.klasa = 'R' and v.tip = 'U' and v.vrsta = 'O', false) as otkup
             from zastita.kontiranje_vise_opste(p_klijent, p_dokids) with ordinality x (dokid, knjizen, n)
             left join dokument d on d.kid = p_klijent::bpchar and d.dokid = x.dokid::bpchar
             left join root.vd_vid v on v.sifra = d.vd and v.vid = d.vid
             order by x.n loop
        if k.knjizen and k.otkup then
            perform zastita.otkup_nadoknada(p_klijent, k.dokid);
        end if;
        dokid := k.dokid;
        knjizen := k.knjizen;
        return next;
    end loop;
    perform funkcije.knjige_obnovi(zastita.knjige_shema(),
                                   pg_catalog.array_fill(p_klijent::bpchar, array[pg_catalog.cardinality(p_dokids)]),
                                   p_dokids::bpchar[]);
    if prvi then
        perform zastita.knjige_pusti();
    end if;
end;
$$;

-- The mass re-post as in 188_knjizenje_masovno.sql, except its writes: a document whose ledger
-- and VAT rows are already the ones it would write keeps them (the ledger's ten indexes made
-- writing the same rows again most of a re-post's time); the others are written again. Its
-- work tables are analyzed from a smaller sample: a full one sorted every text column under
-- the collation, most of a second at 10,000 documents.
create or replace function zastita.kontiranje_vise_opste(p_klijent text, p_dokids text[])
returns table (dokid text, knjizen bool)
language plpgsql volatile
set jit = off
set work_mem = '64MB'
set default_statistics_target = 10 as $$
#variable_conflict use_column
declare
    x text;
    g record;
    -- the model's object accounts: stock, cost of goods sold by the object's kind, a shop's
    -- price difference and included VAT
    m_zal0 text := funkcije.ktomodel_tacno('M', '0', 'U', 'R');
    m_zal1 text := funkcije.ktomodel_tacno('M', '1', 'U', 'R');
    m_ras0 text := funkcije.ktomodel_tacno('M', '0', 'I', 'R');
    m_ras1 text := funkcije.ktomodel_tacno('M', '1', 'I', 'R');
    m_raz text := funkcije.ktomodel_tacno('M', '1', 'U', 'C');
    m_por text := funkcije.ktomodel_tacno('M', '1', 'U', 'P');
begin
    drop table if exists pg_temp.kv_dok, pg_temp.kv_red, pg_temp.kv_pdv, pg_temp.kv_model, pg_temp.kv_rp;
    -- the documents posted here, with their kind and the counterpart's and VAT accounts
    create temp table kv_dok on commit drop as
    select d.kid, d.dokid, d.datum, d.vd, d.vid, d.oj, d.objekat, d.entitet, d.sifra, d.rac_broj,
           d.rac_datum, d.rac_valuta, d.rac_poziv, d.csd, d.stt, d.dok_obv, d.dok_vrsta, d.dok_osnov,
           v.klasa, v.tip, v.vrsta, v.mbroj, v.osnov, nullif(btrim(v.konto), '') as kto_vd,
           z.zona,
           coalesce(v.klasa = 'F' and v.vrsta in ('B', 'G'), false) as novac,
           null::text as protiv, null::text as kto_pdv
    from (select distinct u.id::bpchar as dokid from unnest(p_dokids) u (id)) u
    join dokument d on d.kid = p_klijent::bpchar and d.dokid = u.dokid
    join root.vd_vid v on v.sifra = d.vd and v.vid = d.vid
    cross join lateral (select coalesce(nullif(btrim(d.dok_zona), ''), '0') as zona) z
    where d.stt in ('N', 'K') and v.klasa in ('R', 'F');
    -- a line amount that is not a number leaves its document to kontiranje (one look per
    -- document)
    delete from kv_dok d
    where d.klasa = 'R'
          and exists (select 1 from rpromet r where r.kid = d.kid and r.dokid = d.dokid
                        and coalesce(r.ulaz + r.izlaz + r.ncena + r.rabizn + r.osnovica + r.porez
                                     + r.pcena + r.stopa + r.lager_cena, 'NaN')
                            in ('NaN', 'Infinity', '-Infinity'))
       or d.klasa = 'F'
          and exists (select 1 from fpromet f where f.kid = d.kid and f.dokid = d.dokid
                        and coalesce(f.dug + f.pdv + f.priznat + f.osnovica + f.stopa, 'NaN')
                            in ('NaN', 'Infinity', '-Infinity'));
    -- the model's accounts once per combination, not per document
    create temp table kv_model on commit drop as
    select x.entitet, x.zona, x.tip, x.vrsta,
           funkcije.ktomodel_konto(x.entitet, x.zona, x.tip, x.vrsta) as protiv,
           funkcije.ktomodel_konto('F', x.zona, x.tip, 'R') as kto_pdv
    from (select distinct entitet, zona, tip, vrsta from kv_dok where not novac) x;
    if (select count(*) from kv_model) = 1 then
        update kv_dok d set protiv = k.protiv, kto_pdv = k.kto_pdv
        from kv_model k where not d.novac and (k.protiv is not null or k.kto_pdv is not null);
    else
        update kv_dok d set protiv = k.protiv, kto_pdv = k.kto_pdv
        from kv_model k
        where not d.novac and d.entitet is not distinct from k.entitet and d.zona = k.zona
          and d.tip is not distinct from k.tip and d.vrsta is not distinct from k.vrsta;
    end if;
    -- a document's id is matched, never ordered by a name: no collation to compare
    create unique index on kv_dok (dokid collate "C");
    analyze kv_dok;

    -- the others one by one, first, so that their faults are told as kontiranje tells them
    for x in select u.id from unnest(p_dokids) u (id)
             where not exists (select 1 from kv_dok k where k.dokid = u.id::bpchar)
             order by u.id loop
        dokid := x;
        knjizen := funkcije.kontiranje(p_klijent, x);
        return next;
    end loop;

    -- the VAT per document and tariff; pdv tells the rows that go to pdvnalog
    -- the goods lines read once: their amounts per document, object, tariff and rate
    create temp table kv_rp on commit drop as
    select r.dokid, r.magacin, r.tarifa, r.stopa,
           sum(round(r.ulaz * (r.ncena - r.rabizn), 2)) as nabavna,
           sum(r.izlaz * r.osnovica) as izl_osnovica,
           sum(r.izlaz * r.porez) as izl_porez,
           sum(round(r.ulaz * r.lager_cena, 2) - round(r.izlaz * r.lager_cena, 2)) as c,
           sum(round(r.ulaz * r.pcena, 2) - round(r.izlaz * r.pcena, 2)) as rv,
           sum(round((round(r.ulaz * r.pcena, 2) - round(r.izlaz * r.pcena, 2)) * r.stopa
                     / (100 + r.stopa), 2)) as p
    from kv_dok d join rpromet r on r.kid = d.kid and r.dokid = d.dokid
    where d.klasa = 'R'
    group by r.dokid, r.magacin, r.tarifa, r.stopa;
    analyze kv_rp;
    create temp table kv_pdv on commit drop as
    select r.dokid, r.tarifa, r.stopa,
           case when d.tip = 'U' then sum(r.nabavna)
                else round(sum(r.izl_osnovica), 2) end as osnovica,
           case when d.tip = 'U' and d.entitet = 'N' then 0
                when d.tip = 'U' then round(sum(r.nabavna) * r.stopa / 100, 2)
                else round(sum(r.izl_porez), 2) end as porez,
           null::numeric as priznat, d.tip = 'U' and d.entitet = 'N' as bez_protiv, d.tip
    from kv_dok d join kv_rp r on r.dokid = d.dokid
    where d.klasa = 'R' and d.tip <> 'N'
    group by r.dokid, r.tarifa, r.stopa, d.tip, d.entitet;
    update kv_pdv set priznat = porez;
    analyze kv_pdv;
    insert into kv_pdv (dokid, tarifa, stopa, osnovica, porez, priznat, bez_protiv, tip)
    select f.dokid, f.tarifa, f.stopa, sum(round(f.dug, 2) - round(f.pdv, 2)), sum(round(f.pdv, 2)),
           sum(round(f.priznat, 2)), false, 'F'
    from kv_dok d join fpromet f on f.kid = d.kid and f.dokid = d.dokid
    where d.klasa = 'F' and not d.novac
    group by f.dokid, f.tarifa, f.stopa;

    -- the ledger rows in the order kontiranje writes them: blok, kljuc, stav, pod
    create temp table kv_red (dokid char(12), blok int, kljuc text, stav int, pod int, konto text,
                              ent text, sif text, dug numeric, pot numeric, c numeric) on commit drop;
    -- goods: the stock of each object the lines name, its cost of goods sold
    insert into kv_red
    select a.dokid, 1, a.magacin::text, 0, u.pod, u.konto, u.ent, u.sif, u.dug, u.pot,
       case when u.pod = 1 then a.c else 0 end
    from (select r.dokid, r.magacin, sum(r.c) as c, sum(r.rv) as rv, sum(r.p) as p
          from kv_rp r
          where r.magacin is not null
          group by r.dokid, r.magacin) a
    join kv_dok d on d.dokid = a.dokid
    left join root.magacini m on m.klijent = d.kid and m.sifra = a.magacin
    cross join lateral (select coalesce(m.vrsta = '1', false) as mp,
                               case when m.vrsta = '1' then '1' else '0' end as zona,
                               case when d.tip = 'U' or d.tip = 'N' and a.magacin <> d.objekat
                                    then 1 else 0 end as v_d) x
    cross join lateral (values
        (1, true,
         coalesce(nullif(btrim(m.konto), ''), case when d.tip = 'U' then d.kto_vd end,
                  case when x.zona = '1' then m_zal1 else m_zal0 end),
         ''::text, ''::text,
         case when x.mp then x.v_d * a.rv else x.v_d * a.c end,
         case when x.mp then -(1 - x.v_d) * a.rv else -(1 - x.v_d) * a.c end),
        (2, x.mp,
         coalesce(nullif(btrim(m.kto_razlike), ''), m_raz),
         '', '', -(1 - x.v_d) * (a.rv - a.p - a.c), x.v_d * (a.rv - a.p - a.c)),
        (3, x.mp,
         coalesce(nullif(btrim(m.kto_poreza), ''), m_por),
         '', '', -(1 - x.v_d) * a.p, x.v_d * a.p),
        (4, d.tip = 'I',
         coalesce(nullif(btrim(m.kto_rashoda), ''), case when x.zona = '1' then m_ras1 else m_ras0 end),
         '', '', -a.c, 0::numeric)
    ) u (pod, ima, konto, ent, sif, dug, pot)
    where u.ima;
    analyze kv_red;
    -- goods: the counterpart, revenue and VAT, or what a transfer does not bring anywhere
    insert into kv_red
    select d.dokid, 2, '', 0, u.pod, u.konto, u.ent, u.sif, u.dug, u.pot, 0
    from kv_dok d
    left join (select t.dokid, sum(t.osnovica) as osn, sum(t.porez) as pdv from kv_pdv t
               group by t.dokid) t0 on t0.dokid = d.dokid
    cross join lateral (select coalesce(t0.osn, 0) as osn, coalesce(t0.pdv, 0) as pdv) t
    left join (select r.dokid, sum(r.c) as c from kv_red r group by r.dokid) c0 on c0.dokid = d.dokid
    cross join lateral (select coalesce(c0.c, 0) as c) c
    cross join lateral (
        select 1, d.kto_pdv, ''::text, ''::text, t.pdv, 0::numeric where d.tip = 'U'
        union all
        select 2, d.protiv, d.entitet::text, d.sifra::text, 0::numeric, c.c + t.pdv where d.tip = 'U'
        union all
        select 1, (select coalesce(nullif(btrim(m.kto_rashoda), ''),
                                   case when m.vrsta = '1' then m_ras1 else m_ras0 end, m_ras0)
                   from (select 1) one
                   left join root.magacini m on m.klijent = d.kid and m.sifra = d.objekat),
               '', '', -c.c, 0::numeric where d.tip = 'N'
        union all
        select 1, d.protiv, d.entitet::text, d.sifra::text, t.osn + t.pdv, 0::numeric where coalesce(d.tip not in ('U', 'N'), true)
        union all
        select 2, d.kto_vd, '', '', 0::numeric, t.osn where coalesce(d.tip not in ('U', 'N'), true)
        union all
        select 3, d.kto_pdv, '', '', 0::numeric, t.pdv where coalesce(d.tip not in ('U', 'N'), true)
    ) u (pod, konto, ent, sif, dug, pot)
    where d.klasa = 'R';
    -- money (bank, cash): each line on its own account, the kind's account against them
    insert into kv_red
    select d.dokid, 1, '', f.dokstav, 0, coalesce(nullif(btrim(f.konto), ''), d.kto_vd)::text,
           coalesce(nullif(f.entitet, ''), d.entitet)::text,
           coalesce(nullif(btrim(f.sifra), ''), d.sifra)::text,
           greatest(round(f.dug, 2), 0), greatest(-round(f.dug, 2), 0), 0
    from kv_dok d join fpromet f on f.kid = d.kid and f.dokid = d.dokid
    where d.novac;
    insert into kv_red
    select d.dokid, 2, '', 0, 0, d.kto_vd::text, '', '', greatest(-s.iznos, 0), greatest(s.iznos, 0), 0
    from kv_dok d
    left join (select r.dokid, sum(r.dug - r.pot) as iznos from kv_red r where r.blok = 1
               group by r.dokid) s0 on s0.dokid = d.dokid
    cross join lateral (select coalesce(s0.iznos, 0) as iznos) s
    where d.novac;
    -- invoices, costs and advances: the base per account, the VAT, the counterpart
    insert into kv_red
    select a.dokid, 1, a.konto, 0, 0, a.konto, '', '',
           case when d.tip = 'U' then a.osnovica else 0 end,
           case when d.tip = 'U' then 0 else a.osnovica end, 0
    from (select f.dokid,
                 case when d.vrsta = 'T' then d.kto_vd
                      else coalesce(nullif(btrim(f.konto), ''), d.kto_vd) end as konto,
                 sum(round(f.dug, 2) - round(f.pdv, 2)) as osnovica
          from kv_dok d join fpromet f on f.kid = d.kid and f.dokid = d.dokid
          where d.klasa = 'F' and not d.novac
          group by 1, 2) a
    join kv_dok d on d.dokid = a.dokid;
    insert into kv_red
    select d.dokid, 2, '', 0, u.pod, u.konto, u.ent, u.sif, u.dug, u.pot, 0
    from kv_dok d
    left join (select t.dokid, sum(t.osnovica) as osn, sum(t.porez) as pdv from kv_pdv t
               group by t.dokid) t0 on t0.dokid = d.dokid
    cross join lateral (select coalesce(t0.osn, 0) as osn, coalesce(t0.pdv, 0) as pdv) t
    cross join lateral (values
        (1, d.kto_pdv, ''::text, ''::text,
         case when d.tip = 'U' then t.pdv else 0 end, case when d.tip = 'U' then 0 else t.pdv end),
        (2, d.protiv, d.entitet::text, d.sifra::text,
         case when d.tip = 'U' then 0 else t.osn + t.pdv end,
         case when d.tip = 'U' then t.osn + t.pdv else 0 end)
    ) u (pod, konto, ent, sif, dug, pot)
    where d.klasa = 'F' and not d.novac;

    analyze kv_red;
    -- a non-zero amount without an account, told as kontiranje tells it
    select r.dokid, r.dug + r.pot as iznos, d.vd, d.vid, d.entitet, d.zona, d.tip, d.vrsta into g
    from kv_red r join kv_dok d on d.dokid = r.dokid
    where r.konto is null and (r.dug <> 0 or r.pot <> 0)
    order by r.dokid, r.blok, r.kljuc, r.stav, r.pod limit 1;
    if found then
        raise exception 'Dokument %: nije određen konto za iznos % (vrsta %/%, model %/%/%/%).',
            g.dokid, g.iznos, g.vd, g.vid, g.entitet, g.zona, g.tip, g.vrsta;
    end if;

    -- the rows as posting writes them (the types of the tables); a document whose rows are
    -- there as written keeps them, and a re-post of unchanged documents writes nothing
    drop table if exists pg_temp.kv_gk, pg_temp.kv_pn, pg_temp.kv_nove;
    create temp table kv_gk (like gknjiga) on commit drop;
    insert into kv_gk (kid, dokid, dokstav, datum, vd, vid, oj, konto, entitet, sifra,
                       rac_broj, rac_datum, rac_valuta, rac_poziv, dug, pot, csd, stt, oid)
    select d.kid, d.dokid,
           row_number() over (partition by r.dokid collate "C"
                              order by r.blok, r.kljuc, r.stav, r.pod),
           d.datum, d.vd, d.vid, d.oj, r.konto, nullif(r.ent, ''), nullif(btrim(r.sif), ''),
           d.rac_broj, d.rac_datum, d.rac_valuta, d.rac_poziv, r.dug, r.pot, coalesce(d.csd, 'RSD'),
           d.stt, 0
    from kv_red r join kv_dok d on d.dokid = r.dokid
    where r.dug <> 0 or r.pot <> 0;
    -- what the table gives a row written so: the columns' defaults, a customer's row the
    -- document's payment reference (gknjiga_poziv)
    update kv_gk set kurs = 1, devdug = 0, devpot = 0,
                     poziv = case when entitet = 'K' then rac_poziv end;
    create temp table kv_pn (like pdvnalog) on commit drop;
    insert into kv_pn (kid, dokid, oj, mbroj, objekat, datum, rac_datum, rac_broj, entitet,
                       sifra, vd, vid, tip, zona, obveznik, vrsta, osnov, tarifa, stopa, konto,
                       osnovica, porez, priznat, stt, oid)
    select d.kid, d.dokid, d.oj, d.mbroj, d.objekat, d.datum, d.rac_datum, d.rac_broj, d.entitet,
           d.sifra, d.vd, d.vid, d.tip, d.zona, coalesce(d.dok_obv, '1'),
           coalesce(d.dok_vrsta, d.vrsta), coalesce(d.dok_osnov, d.osnov), t.tarifa, t.stopa,
           d.kto_pdv, t.osnovica, t.porez, t.priznat, d.stt, 0
    from kv_pdv t join kv_dok d on d.dokid = t.dokid
    where case when t.tip = 'F' then t.osnovica <> 0 or t.porez <> 0
               else t.porez <> 0 or not t.bez_protiv and t.osnovica <> 0 end;
    analyze kv_gk;
    analyze kv_pn;
    -- the documents to write again: a row there that is not written again, or is there twice,
    -- or a row to write that is not there
    create temp table kv_nove on commit drop as
    select k.dokid
    from kv_dok d join gknjiga k on k.kid = d.kid and k.dokid = d.dokid
    left join kv_gk n
      on n.dokid = k.dokid and n.dokstav = k.dokstav
     and (n.datum, n.vd, n.vid, n.oj, n.konto, n.entitet, n.sifra, n.rac_broj,
        n.rac_datum, n.rac_valuta, n.rac_poziv, n.poziv, n.dug, n.pot,
        n.csd, n.kurs, n.devdug, n.devpot, n.stt)
         is not distinct from
         (k.datum, k.vd, k.vid, k.oj, k.konto, k.entitet, k.sifra, k.rac_broj,
        k.rac_datum, k.rac_valuta, k.rac_poziv, k.poziv, k.dug, k.pot,
        k.csd, k.kurs, k.devdug, k.devpot, k.stt)
    group by k.dokid, k.dokstav having count(*) > 1 or bool_or(n.dokid is null)
    union
    select n.dokid from kv_gk n
    where not exists (
        select 1 from gknjiga k
        where k.kid = n.kid and k.dokid = n.dokid and k.dokstav = n.dokstav
          and (n.datum, n.vd, n.vid, n.oj, n.konto, n.entitet, n.sifra, n.rac_broj,
             n.rac_datum, n.rac_valuta, n.rac_poziv, n.poziv, n.dug, n.pot,
             n.csd, n.kurs, n.devdug, n.devpot, n.stt)
              is not distinct from
              (k.datum, k.vd, k.vid, k.oj, k.konto, k.entitet, k.sifra, k.rac_broj,
             k.rac_datum, k.rac_valuta, k.rac_poziv, k.poziv, k.dug, k.pot,
             k.csd, k.kurs, k.devdug, k.devpot, k.stt))
    union
    select k.dokid
    from kv_dok d join pdvnalog k on k.kid = d.kid and k.dokid = d.dokid
    left join kv_pn n
      on n.dokid = k.dokid and n.tarifa = k.tarifa and n.stopa = k.stopa
     and (n.oj, n.mbroj, n.objekat, n.datum, n.rac_datum, n.rac_broj, n.entitet, n.sifra,
        n.vd, n.vid, n.tip, n.zona, n.obveznik, n.vrsta, n.osnov, n.konto,
        n.osnovica, n.porez, n.priznat, n.stt)
         is not distinct from
         (k.oj, k.mbroj, k.objekat, k.datum, k.rac_datum, k.rac_broj, k.entitet, k.sifra,
        k.vd, k.vid, k.tip, k.zona, k.obveznik, k.vrsta, k.osnov, k.konto,
        k.osnovica, k.porez, k.priznat, k.stt)
    group by k.dokid, k.tarifa, k.stopa having count(*) > 1 or bool_or(n.dokid is null)
    union
    select n.dokid from kv_pn n
    where not exists (
        select 1 from pdvnalog k
        where k.kid = n.kid and k.dokid = n.dokid and k.tarifa = n.tarifa and k.stopa = n.stopa
          and (n.oj, n.mbroj, n.objekat, n.datum, n.rac_datum, n.rac_broj, n.entitet, n.sifra,
             n.vd, n.vid, n.tip, n.zona, n.obveznik, n.vrsta, n.osnov, n.konto,
             n.osnovica, n.porez, n.priznat, n.stt)
              is not distinct from
              (k.oj, k.mbroj, k.objekat, k.datum, k.rac_datum, k.rac_broj, k.entitet, k.sifra,
             k.vd, k.vid, k.tip, k.zona, k.obveznik, k.vrsta, k.osnov, k.konto,
             k.osnovica, k.porez, k.priznat, k.stt));
    analyze kv_nove;

    -- the others' rows written again, in the order posting writes them
    delete from gknjiga k using kv_dok d
    where k.kid = d.kid and k.dokid = d.dokid
      and exists (select 1 from kv_nove i where i.dokid = d.dokid);
    delete from pdvnalog k using kv_dok d
    where k.kid = d.kid and k.dokid = d.dokid
      and exists (select 1 from kv_nove i where i.dokid = d.dokid);
    insert into gknjiga (kid, dokid, dokstav, datum, vd, vid, oj, konto, entitet, sifra,
                         rac_broj, rac_datum, rac_valuta, rac_poziv, dug, pot, csd, stt)
    select n.kid, n.dokid, n.dokstav, n.datum, n.vd, n.vid, n.oj, n.konto, n.entitet, n.sifra,
           n.rac_broj, n.rac_datum, n.rac_valuta, n.rac_poziv, n.dug, n.pot, n.csd, n.stt
    from kv_gk n
    where exists (select 1 from kv_nove i where i.dokid = n.dokid)
    order by n.dokid collate "C", n.dokstav;
    insert into pdvnalog (kid, dokid, oj, mbroj, objekat, datum, rac_datum, rac_broj, entitet,
                          sifra, vd, vid, tip, zona, obveznik, vrsta, osnov, tarifa, stopa, konto,
                          osnovica, porez, priznat, stt)
    select n.kid, n.dokid, n.oj, n.mbroj, n.objekat, n.datum, n.rac_datum, n.rac_broj, n.entitet,
           n.sifra, n.vd, n.vid, n.tip, n.zona, n.obveznik, n.vrsta, n.osnov, n.tarifa, n.stopa,
           n.konto, n.osnovica, n.porez, n.priznat, n.stt
    from kv_pn n
    where exists (select 1 from kv_nove i where i.dokid = n.dokid)
    order by n.dokid collate "C", n.tarifa, n.stopa;

    -- every document balances; its totals go to its header
    select d.dokid, s.dug, s.pot into g
    from kv_dok d
    join (select k.dokid, sum(k.dug) as dug, sum(k.pot) as pot from gknjiga k
          join kv_dok d on k.kid = d.kid and k.dokid = d.dokid group by k.dokid) s on s.dokid = d.dokid
    where s.dug <> s.pot order by d.dokid limit 1;
    if found then
        raise exception 'Dokument %: duguje % i potražuje % se ne slažu.', g.dokid, g.dug, g.pot;
    end if;
    update dokument x set dug = s.dug, pot = s.pot, saldo = s.dug - s.pot
    from (select d.kid, d.dokid, coalesce(sum(k.dug), 0) as dug, coalesce(sum(k.pot), 0) as pot
          from kv_dok d left join gknjiga k on k.kid = d.kid and k.dokid = d.dokid
          group by d.kid, d.dokid) s
    where x.kid = s.kid and x.dokid = s.dokid and (x.dug, x.pot, x.saldo) is distinct from (s.dug, s.pot, s.dug - s.pot);

    return query select d.dokid::text, true from kv_dok d order by d.dokid;
    drop table pg_temp.kv_dok, pg_temp.kv_red, pg_temp.kv_pdv, pg_temp.kv_model, pg_temp.kv_rp,
               pg_temp.kv_gk, pg_temp.kv_pn, pg_temp.kv_nove;
end;
$$;
