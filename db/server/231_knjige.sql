-- The books follow the posting: whenever a document's ledger rows are written or removed, its
-- KEPU and PK-1 rows are written again from the rules of root.knjiga_pravilo, in the same
-- statement. The functions run as the owner (rows of the books are never written by the
-- workstation) and name the year schema of the table that fired.

-- Removes the book rows of the documents given.
create function funkcije.knjige_brisi(p_shema text, p_kid bpchar[], p_dokid bpchar[])
returns void
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
begin
    -- The year's tables by their plain names; planned once per year schema.
    perform pg_catalog.set_config('search_path', 'pg_catalog, ' || pg_catalog.quote_ident(p_shema) || ', pg_temp', true);
    delete from kepu k using rows from (pg_catalog.unnest(p_kid), pg_catalog.unnest(p_dokid)) u (kid, dokid)
     where k.kid = u.kid and k.dokid = u.dokid;
    delete from pk1 k using rows from (pg_catalog.unnest(p_kid), pg_catalog.unnest(p_dokid)) u (kid, dokid)
     where k.kid = u.kid and k.dokid = u.dokid;
end;
$$;

-- Writes the book rows of the documents given again: the amounts the posting computes for
-- each document (the same rounding as its ledger rows), taken into the columns by the rules.
-- Documents being entered ("U") have no book rows, as they have no ledger rows.
create function funkcije.knjige_obnovi(p_shema text, p_kid bpchar[], p_dokid bpchar[])
returns void
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
begin
    perform funkcije.knjige_brisi(p_shema, p_kid, p_dokid);
    perform pg_catalog.set_config('search_path', 'pg_catalog, ' || pg_catalog.quote_ident(p_shema) || ', pg_temp', true);
with dok as (
    select d.kid, d.dokid, d.datum, d.vd, d.vid, d.objekat, d.entitet, d.sifra, d.rac_broj,
           v.klasa, v.tip, coalesce(nullif(d.dok_vrsta, ''), v.vrsta) as vrsta
    from (select distinct u.kid, u.dokid from rows from (pg_catalog.unnest(p_kid), pg_catalog.unnest(p_dokid)) u (kid, dokid)) u
    join dokument d on d.kid = u.kid and d.dokid = u.dokid
    join root.vd_vid v on v.sifra = d.vd and v.vid = d.vid
    where d.stt in ('N', 'K')
),
-- goods lines of each shop (object of kind 1) and item type, on the side the ledger writes
-- the shop's stock: receipts and what a transfer brings in on the debit
linije as (
    select d.kid, d.dokid, d.klasa, d.tip, d.vrsta, d.entitet, r.magacin as objekat,
           coalesce(nullif(a.tip, ''), 'R') as atip,
           case when d.tip = 'U' or d.tip = 'N' and r.magacin <> d.objekat then 'D' else 'P' end as strana,
           sum(round(r.ulaz * r.pcena, 2) - round(r.izlaz * r.pcena, 2)) as rv,
           sum(round((round(r.ulaz * r.pcena, 2) - round(r.izlaz * r.pcena, 2)) * r.stopa
                     / (100 + r.stopa), 2)) as p,
           sum(round(r.ulaz * r.lager_cena, 2) - round(r.izlaz * r.lager_cena, 2)) as c,
           sum(round(r.izlaz * r.pcena, 2)) as promet
    from dok d
    join rpromet r on r.kid = d.kid and r.dokid = d.dokid
    join root.magacini m on m.klijent = d.kid and m.sifra = r.magacin and m.vrsta = '1'
    left join root.artikli a on a.maska = m.maska and a.sifra = r.sifra
    where d.klasa = 'R'
    group by 1, 2, 3, 4, 5, 6, 7, 8, 9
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
    select d.kid, d.dokid, d.klasa, d.tip, d.vrsta, d.entitet, null, null, 'NABAVNA', '*', '',
           sum(round(r.ulaz * r.lager_cena, 2) - round(r.izlaz * r.lager_cena, 2))
    from dok d join rpromet r on r.kid = d.kid and r.dokid = d.dokid
    where d.klasa = 'R'
    group by 1, 2, 3, 4, 5, 6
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
    union all
    select d.kid, d.dokid, d.klasa, d.tip, d.vrsta, d.entitet, null, null, 'KONTO', x.strana, g.konto, x.iznos
    from dok d
    join gknjiga g on g.kid = d.kid and g.dokid = d.dokid
    cross join lateral (values ('D', g.dug), ('P', g.pot)) x (strana, iznos)
),
-- the amounts in the columns their rules name
stavke as (
    select i.kid, i.dokid, i.objekat, i.atip, p.knjiga, p.kolona, sum(p.predznak * i.iznos) as iznos
    from iznosi i
    join root.knjiga_pravilo p
      on p.izvor = i.izvor and p.strana in ('*', i.strana)
     and (p.izvor <> 'KONTO' or i.konto like p.konto || '%')
     and p.klasa in ('*', i.klasa) and p.tip in ('*', i.tip)
     and p.vrsta in ('*', i.vrsta) and p.entitet in ('*', i.entitet)
    where p.knjiga = 'PK1' or i.objekat is not null
    group by 1, 2, 3, 4, 5, 6
),
kepu_redovi as (
    insert into kepu (kid, objekat, tip, datum, vd, vid, dokid, entitet, sifra, racun,
                           zaduzenje, razduzenje, uplata)
    select d.kid, s.objekat, s.atip, d.datum, d.vd, d.vid, d.dokid, d.entitet, d.sifra, d.rac_broj,
           coalesce(sum(s.iznos) filter (where s.kolona = 'zaduzenje'), 0),
           coalesce(sum(s.iznos) filter (where s.kolona = 'razduzenje'), 0),
           coalesce(sum(s.iznos) filter (where s.kolona = 'uplata'), 0)
    from stavke s join dokument d on d.kid = s.kid and d.dokid = s.dokid
    where s.knjiga = 'KEPU'
    group by d.kid, d.dokid, d.datum, d.vd, d.vid, d.entitet, d.sifra, d.rac_broj, s.objekat, s.atip
    having bool_or(s.iznos <> 0)
    returning 1
)
insert into pk1 (kid, datum, dokid, vd, vid, entitet, sifra, racun, kol_4a, kol_4b, kol_5,
                      kol_6a1, kol_6a2, kol_6b, kol_7, kol_8, kol_9, kol_10, kol_11, kol_12,
                      kol_13, kol_14, kol_15, kol_16, kol_17, kol_18, kol_19, kol_20, kol_21a,
                      kol_21b)
select d.kid, d.datum, d.dokid, d.vd, d.vid, d.entitet, d.sifra, d.rac_broj,
       coalesce(sum(s.iznos) filter (where s.kolona = 'kol_4a'), 0),
       coalesce(sum(s.iznos) filter (where s.kolona = 'kol_4b'), 0),
       coalesce(sum(s.iznos) filter (where s.kolona = 'kol_5'), 0),
       coalesce(sum(s.iznos) filter (where s.kolona = 'kol_6a1'), 0),
       coalesce(sum(s.iznos) filter (where s.kolona = 'kol_6a2'), 0),
       coalesce(sum(s.iznos) filter (where s.kolona = 'kol_6b'), 0),
       coalesce(sum(s.iznos) filter (where s.kolona = 'kol_7'), 0),
       coalesce(sum(s.iznos) filter (where s.kolona = 'kol_8'), 0),
       coalesce(sum(s.iznos) filter (where s.kolona = 'kol_9'), 0),
       coalesce(sum(s.iznos) filter (where s.kolona = 'kol_10'), 0),
       coalesce(sum(s.iznos) filter (where s.kolona = 'kol_11'), 0),
       coalesce(sum(s.iznos) filter (where s.kolona = 'kol_12'), 0),
       coalesce(sum(s.iznos) filter (where s.kolona = 'kol_13'), 0),
       coalesce(sum(s.iznos) filter (where s.kolona = 'kol_14'), 0),
       coalesce(sum(s.iznos) filter (where s.kolona = 'kol_15'), 0),
       coalesce(sum(s.iznos) filter (where s.kolona = 'kol_16'), 0),
       coalesce(sum(s.iznos) filter (where s.kolona = 'kol_17'), 0),
       coalesce(sum(s.iznos) filter (where s.kolona = 'kol_18'), 0),
       coalesce(sum(s.iznos) filter (where s.kolona = 'kol_19'), 0),
       coalesce(sum(s.iznos) filter (where s.kolona = 'kol_20'), 0),
       coalesce(sum(s.iznos) filter (where s.kolona = 'kol_21a'), 0),
       coalesce(sum(s.iznos) filter (where s.kolona = 'kol_21b'), 0)
from stavke s join dokument d on d.kid = s.kid and d.dokid = s.dokid
where s.knjiga = 'PK1'
group by d.kid, d.dokid, d.datum, d.vd, d.vid, d.entitet, d.sifra, d.rac_broj
having bool_or(s.iznos <> 0);
end;
$$;
revoke all on function funkcije.knjige_brisi(text, bpchar[], bpchar[]) from public;
revoke all on function funkcije.knjige_obnovi(text, bpchar[], bpchar[]) from public;

-- Ledger rows removed: the documents' book rows go with them. Ledger or VAT rows written: the
-- books of those documents are written again (posting writes the ledger rows first, then the
-- VAT rows, so the second write sees both). Each trigger names the rows it touched "dotaknuti".
create function funkcije.knjige_nalog() returns trigger
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
    k bpchar[];
    d bpchar[];
begin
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

-- A user's correction or deletion of a KEPU row leaves its audit row; the posting rewriting
-- the book (it runs as the table's owner) does not.
create function funkcije.kepu_promena() returns trigger
language plpgsql as $$
begin
    if current_user = (select r.rolname from pg_catalog.pg_class c
                       join pg_catalog.pg_roles r on r.oid = c.relowner where c.oid = tg_relid) then
        return null;
    end if;
    execute pg_catalog.format(
        'insert into %I.kepu_promena (kid, kepu_oid, akcija, objekat, tip, datum, dokid, zaduzenje,
                                      razduzenje, uplata, nova_zaduzenje, nova_razduzenje, nova_uplata)
         values ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13)', tg_table_schema)
    using old.kid, old.oid, case when tg_op = 'DELETE' then 'B' else 'I' end, old.objekat, old.tip,
          old.datum, old.dokid, old.zaduzenje, old.razduzenje, old.uplata,
          case when tg_op = 'UPDATE' then new.zaduzenje end,
          case when tg_op = 'UPDATE' then new.razduzenje end,
          case when tg_op = 'UPDATE' then new.uplata end;
    return null;
end;
$$;

-- The audit row names the user of the session and the time, whatever the statement says.
create function funkcije.kepu_promena_ko() returns trigger
language plpgsql as $$
begin
    new.korisnik := prijava.korisnik();
    new.vreme := now();
    return new;
end;
$$;

select funkcije.ddl_sve_godine($ddl$
create trigger knjige_brisanje after delete on @SHEMA.gknjiga
    referencing old table as dotaknuti for each statement execute function funkcije.knjige_nalog();
create trigger knjige_unos after insert on @SHEMA.gknjiga
    referencing new table as dotaknuti for each statement execute function funkcije.knjige_nalog();
create trigger knjige_pdv_unos after insert on @SHEMA.pdvnalog
    referencing new table as dotaknuti for each statement execute function funkcije.knjige_nalog();
create trigger kepu_promena after update of zaduzenje, razduzenje, uplata or delete on @SHEMA.kepu
    for each row execute function funkcije.kepu_promena();
create trigger kepu_promena_ko before insert on @SHEMA.kepu_promena
    for each row execute function funkcije.kepu_promena_ko();
$ddl$);
