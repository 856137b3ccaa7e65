-- Stock kept per firm, object and item: quantities, the moving weighted average cost of what
-- posted documents brought in and took out, in document date order, and the value held
-- (at cost, or at the selling price in a retail object). Triggers work per statement; the few
-- that stay per row run only when a value is missing.

-- Objects of kind "1" (retail) keep their stock at the selling price with VAT.
create or replace function funkcije.objekat_maloprodaja(p_klijent bpchar, p_objekat bpchar)
returns bool
language sql stable as $$
    select coalesce((select m.vrsta = '1' from root.magacini m
                     where m.klijent = p_klijent and m.sifra = p_objekat), false);
$$;

-- Puts a year schema first on the search path when its tables are not the ones found there
-- (a statement on another year's table). Answers the path to restore, NULL when unchanged.
create or replace function funkcije.godina_na_putu(p_shema text)
returns text
language plpgsql volatile as $$
declare
    staro text := current_setting('search_path');
begin
    if to_regclass('dokument') = to_regclass(format('%I.dokument', p_shema)) then
        return null;
    end if;
    perform set_config('search_path', format('%I, ', p_shema) || staro, true);
    return staro;
end;
$$;

-- The unit cost of each posted line of one item in one object, from the first line dated
-- `p_od` on: a receipt at its purchase price, an issue at the average of what is held before
-- it, a line of a reversal at the cost of the line it reverses, the receiving line of an
-- internal transfer at the cost of its sending line of the same item. The costs go into
-- `rpromet.lager_cena`, the average and the value held into `lager`. Answers the documents
-- whose lines got another cost (their postings change).
create or replace function funkcije.lager_vrednost(p_kid bpchar, p_magacin bpchar,
                                                   p_sifra bpchar, p_od date)
returns text[]
language plpgsql volatile as $$
declare
    q numeric := 0;
    v numeric := 0;
    prosek numeric := 0;
    cena numeric;
    l record;
    ids bigint[] := '{}';
    cene numeric[] := '{}';
    izmenjeni text[] := '{}';
    i int;
    n int := 0;
begin
    select coalesce(sum(r.ulaz - r.izlaz), 0),
           coalesce(sum(round(r.ulaz * r.lager_cena, 2) - round(r.izlaz * r.lager_cena, 2)), 0)
      into q, v
      from rpromet r join dokument d on d.kid = r.kid and d.dokid = r.dokid
     where r.kid = p_kid and r.magacin = p_magacin and r.sifra = p_sifra
       and d.stt in ('N', 'K') and d.datum < p_od;
    if q > 0 then
        prosek := round(v / q, 6);
    else
        select r.lager_cena into prosek
          from rpromet r join dokument d on d.kid = r.kid and d.dokid = r.dokid
         where r.kid = p_kid and r.magacin = p_magacin and r.sifra = p_sifra
           and d.stt in ('N', 'K') and d.datum < p_od
         order by d.datum desc, r.dokid desc, r.dokstav desc limit 1;
        prosek := coalesce(prosek, 0);
    end if;
    for l in
        select r.oid, r.dokid, r.ulaz, r.izlaz, r.ncena - r.rabizn as nabavna, r.lager_cena,
               vv.tip as smer, o.oid as izvor, o.lager_cena as izvor_cena, p.lager_cena as slanje
        from rpromet r
        join dokument d on d.kid = r.kid and d.dokid = r.dokid
        left join root.vd_vid vv on vv.sifra = d.vd and vv.vid = d.vid
        left join rpromet o on d.oblik = 'S' and d.lnk_dokid <> '' and o.kid = r.kid
                           and o.dokid = d.lnk_dokid and o.dokstav = r.dokstav
        left join lateral (select x.lager_cena from rpromet x
                           where vv.tip = 'N' and r.ulaz <> 0 and x.kid = r.kid
                             and x.dokid = r.dokid and x.sifra = r.sifra and x.izlaz <> 0
                           order by x.dokstav limit 1) p on true
        where r.kid = p_kid and r.magacin = p_magacin and r.sifra = p_sifra
          and d.stt in ('N', 'K') and d.datum >= p_od
        order by d.datum, r.dokid, r.dokstav
    loop
        if l.izvor is not null then
            i := array_position(ids, l.izvor);
            cena := case when i is null then l.izvor_cena else cene[i] end;
        elsif l.izlaz <> 0 then
            cena := case when q > 0 then round(v / q, 6) else prosek end;
        elsif l.smer = 'N' then
            cena := coalesce(l.slanje, prosek);
        else
            cena := l.nabavna;
        end if;
        v := v + round(l.ulaz * cena, 2) - round(l.izlaz * cena, 2);
        q := q + l.ulaz - l.izlaz;
        if q > 0 then
            prosek := round(v / q, 6);
        end if;
        if l.lager_cena is distinct from cena then
            n := n + 1;
            ids[n] := l.oid;   -- assigned in place: appending would copy the array each time
            cene[n] := cena;
        end if;
    end loop;
    if n > 0 then
        -- the costs are the stock's own: the triggers on lines leave this statement alone
        perform set_config('zpv.lager_cena', 'da', true);
        update rpromet r set lager_cena = u.cena
          from unnest(ids, cene) u (id, cena) where r.oid = u.id;
        perform set_config('zpv.lager_cena', '', true);
        izmenjeni := array(select distinct r.dokid::text from rpromet r
                           where r.oid in (select unnest(ids)));
    end if;
    perform funkcije.lager_iznos(p_kid, p_magacin, p_sifra, q, v);
    return izmenjeni;
end;
$$;

-- The average and the value held of one stock row: at cost (`p_q`, `p_v` when the caller has
-- them), in a retail object at the selling price of what came in and went out and of the
-- price changes posted.
create or replace function funkcije.lager_iznos(p_kid bpchar, p_magacin bpchar, p_sifra bpchar,
                                                p_q numeric, p_v numeric)
returns void
language plpgsql volatile as $$
declare
    q numeric := p_q;
    v numeric := p_v;
    iznos numeric;
begin
    if q is null then
        select coalesce(sum(r.ulaz - r.izlaz), 0),
               coalesce(sum(round(r.ulaz * r.lager_cena, 2) - round(r.izlaz * r.lager_cena, 2)), 0)
          into q, v
          from rpromet r join dokument d on d.kid = r.kid and d.dokid = r.dokid
         where r.kid = p_kid and r.magacin = p_magacin and r.sifra = p_sifra and d.stt in ('N', 'K');
    end if;
    iznos := v;
    if funkcije.objekat_maloprodaja(p_kid, p_magacin) then
        select coalesce(sum(round(r.ulaz * r.pcena, 2) - round(r.izlaz * r.pcena, 2)), 0)
               + coalesce((select sum(s.iznos) from cpromet c
                           join cpromet_stanje s on s.kid = c.kid and s.dokid = c.dokid
                                                and s.dokstav = c.dokstav
                           join dokument d on d.kid = c.kid and d.dokid = c.dokid
                           where c.kid = p_kid and c.objekat = p_magacin and c.sifra = p_sifra
                             and d.stt in ('N', 'K')), 0)
          into iznos
          from rpromet r join dokument d on d.kid = r.kid and d.dokid = r.dokid
         where r.kid = p_kid and r.magacin = p_magacin and r.sifra = p_sifra and d.stt in ('N', 'K');
    end if;
    insert into lager as g (kid, magacin, sifra, nabavna, iznos)
    values (p_kid, p_magacin, p_sifra, case when q > 0 then round(v / q, 2) end, iznos)
    on conflict (kid, magacin, sifra) do update
        set nabavna = coalesce(excluded.nabavna, g.nabavna), iznos = excluded.iznos
        where (g.nabavna, g.iznos) is distinct from (coalesce(excluded.nabavna, g.nabavna), excluded.iznos);
end;
$$;

-- Values the stock of the items given (each from the date given) in the year on the search
-- path, follows internal transfers to the objects they send to, and posts again every posted
-- document of a defined kind whose lines got another cost, and those in `p_dokumenti`
-- (unless `p_knjizi` is false).
create or replace function funkcije.lager_obracun(p_kid bpchar[], p_magacin bpchar[],
                                                  p_sifra bpchar[], p_od date[],
                                                  p_dokumenti text[], p_knjizi bool default true)
returns void
language plpgsql volatile
set jit = off as $$
declare
    k record;
    kid bpchar[] := p_kid;
    magacin bpchar[] := p_magacin;
    sifra bpchar[] := p_sifra;
    od date[] := p_od;
    izmenjeni text[] := '{}';
    novi text[];
    krug int := 0;
    dok record;
begin
    loop
        novi := '{}';
        for k in
            select u.kid, u.magacin, u.sifra, min(u.od) as od
            from unnest(kid, magacin, sifra, od) u (kid, magacin, sifra, od)
            where u.magacin is not null and u.sifra is not null
            group by 1, 2, 3 order by 1, 2, 3
        loop
            novi := novi || funkcije.lager_vrednost(k.kid, k.magacin, k.sifra, k.od);
        end loop;
        izmenjeni := izmenjeni || novi;
        krug := krug + 1;
        exit when novi = '{}' or krug > 10;
        -- the receiving lines of transfers whose sending lines got another cost
        select array_agg(x.kid), array_agg(x.magacin), array_agg(x.sifra), array_agg(x.od)
          into kid, magacin, sifra, od
          from (select r.kid, r.magacin, r.sifra, min(d.datum) as od
                from dokument d
                join root.vd_vid vv on vv.sifra = d.vd and vv.vid = d.vid and vv.tip = 'N'
                join rpromet r on r.kid = d.kid and r.dokid = d.dokid and r.ulaz <> 0
                join lateral (select x.lager_cena from rpromet x
                              where x.kid = r.kid and x.dokid = r.dokid and x.sifra = r.sifra
                                and x.izlaz <> 0
                              order by x.dokstav limit 1) p on p.lager_cena is distinct from r.lager_cena
                where d.kid = any (p_kid) and d.dokid in (select unnest(novi)) and d.stt in ('N', 'K')
                group by 1, 2, 3) x;
        exit when kid is null;
    end loop;
    for dok in
        select d.kid, d.dokid from dokument d
        where p_knjizi and d.kid = any (p_kid)
          and d.dokid in (select unnest(izmenjeni) union select unnest(p_dokumenti))
          and d.stt in ('N', 'K') and exists (select 1 from root.vd_vid vv where vv.sifra = d.vd and vv.vid = d.vid)
        order by d.datum, d.dokid
    loop
        perform funkcije.kontiranje(dok.kid, dok.dokid);
    end loop;
end;
$$;

-- A goods line as the stock sees it (+1 for a row a statement wrote, -1 for one it replaced)
-- and a price row that takes effect.
create type funkcije.lager_stavka as (kid bpchar, dokid bpchar, dokstav int, magacin bpchar,
    sifra bpchar, stt bpchar, tip bpchar, ulaz numeric, izlaz numeric, pcena numeric,
    rabprc numeric, znak int);
create type funkcije.lager_cena as (kid bpchar, objekat bpchar, sifra bpchar, dokid bpchar,
    dokstav int, trzisna numeric);

-- The stock rows of the goods lines a statement wrote: quantities of posted documents are
-- booked, of the others unbooked; a receipt's selling price goes to the price history beside
-- the price it replaces; lines of posted documents are valued again from their date on and
-- their documents posted again.
create or replace function funkcije.lager_stavke(p_shema text, p_op text,
                                                 p funkcije.lager_stavka[])
returns void
language plpgsql volatile as $$
declare
    staro text := funkcije.godina_na_putu(p_shema);
    k record;
begin
    insert into lager as g (kid, magacin, sifra, knj_ulaz, knj_izlaz, knj_stanje,
                            rez_ulaz, rez_izlaz, rez_stanje, stanje,
                            knj_ulaz_stamp, knj_izlaz_stamp, rez_ulaz_stamp, rez_izlaz_stamp)
    select kid, magacin, sifra, ku, ki, ku - ki, ru, ri, ru - ri, ku - ki + ru - ri,
           case when ku > 0 then now() end, case when ki > 0 then now() end,
           case when ru > 0 then now() end, case when ri > 0 then now() end
    from (select x.kid, x.magacin, x.sifra,
                 sum(case when x.stt = 'K' then x.znak * x.ulaz else 0 end) as ku,
                 sum(case when x.stt = 'K' then x.znak * x.izlaz else 0 end) as ki,
                 sum(case when x.stt = 'K' then 0 else x.znak * x.ulaz end) as ru,
                 sum(case when x.stt = 'K' then 0 else x.znak * x.izlaz end) as ri
          from unnest(p) x
          where x.magacin is not null and x.sifra is not null
          group by x.kid, x.magacin, x.sifra) s
    where ku <> 0 or ki <> 0 or ru <> 0 or ri <> 0
    on conflict (kid, magacin, sifra) do update set
        knj_ulaz = coalesce(g.knj_ulaz, 0) + excluded.knj_ulaz,
        knj_izlaz = coalesce(g.knj_izlaz, 0) + excluded.knj_izlaz,
        knj_stanje = coalesce(g.knj_stanje, 0) + excluded.knj_stanje,
        rez_ulaz = coalesce(g.rez_ulaz, 0) + excluded.rez_ulaz,
        rez_izlaz = coalesce(g.rez_izlaz, 0) + excluded.rez_izlaz,
        rez_stanje = coalesce(g.rez_stanje, 0) + excluded.rez_stanje,
        stanje = coalesce(g.stanje, 0) + excluded.stanje,
        knj_ulaz_stamp = coalesce(excluded.knj_ulaz_stamp, g.knj_ulaz_stamp),
        knj_izlaz_stamp = coalesce(excluded.knj_izlaz_stamp, g.knj_izlaz_stamp),
        rez_ulaz_stamp = coalesce(excluded.rez_ulaz_stamp, g.rez_ulaz_stamp),
        rez_izlaz_stamp = coalesce(excluded.rez_izlaz_stamp, g.rez_izlaz_stamp);
    if p_op = 'DELETE' then
        delete from cpromet c using unnest(p) s
        where c.kid = s.kid and c.dokid = s.dokid and c.dokstav = s.dokstav and c.tip = 'R';
    else
        -- a receipt line's price that differs from the object's is a new price
        insert into cpromet as c (kid, dokid, dokstav, tip, entitet, id, objekat, sifra,
                                  stt, trzisna, planska, rabat)
        select n.kid, n.dokid, n.dokstav, 'R', 'M', n.magacin, n.magacin, n.sifra, n.stt,
               n.pcena, coalesce(g.cena, 0), n.rabprc
        from unnest(p) n
        left join lager g on g.kid = n.kid and g.magacin = n.magacin and g.sifra = n.sifra
        where n.znak > 0 and n.tip = 'U' and n.pcena > 0 and n.magacin is not null
          and n.sifra is not null and n.pcena is distinct from g.cena
        on conflict (kid, dokid, dokstav) do update set sifra = excluded.sifra,
            stt = excluded.stt, trzisna = excluded.trzisna, rabat = excluded.rabat;
    end if;
    -- lines of posted documents (before or after the statement) change the value
    select array_agg(x.kid) as kid, array_agg(x.magacin) as magacin, array_agg(x.sifra) as sifra,
           array_agg(x.od) as od
      into k
      from (select s.kid, s.magacin, s.sifra, min(coalesce(d.datum, '-infinity')) as od
            from unnest(p) s
            left join dokument d on d.kid = s.kid and d.dokid = s.dokid
            where s.stt in ('N', 'K') and s.magacin is not null and s.sifra is not null
            group by 1, 2, 3) x;
    if k.kid is not null then
        perform funkcije.lager_obracun(k.kid, k.magacin, k.sifra, k.od,
            array(select distinct s.dokid::text from unnest(p) s where s.stt in ('N', 'K')));
    end if;
    if staro is not null then
        perform set_config('search_path', staro, true);
    end if;
end;
$$;

create or replace function funkcije.rpromet_lager_unos() returns trigger
language plpgsql as $$
begin
    perform funkcije.lager_stavke(tg_table_schema, tg_op, array(
        select row(n.kid, n.dokid, n.dokstav, n.magacin, n.sifra, n.stt, n.tip, n.ulaz, n.izlaz,
                   n.pcena, n.rabprc, 1)::funkcije.lager_stavka from nova n));
    return null;
end;
$$;

create or replace function funkcije.rpromet_lager_izmena() returns trigger
language plpgsql as $$
begin
    if current_setting('zpv.lager_cena', true) = 'da' then
        return null; -- the stock's own costs
    end if;
    perform funkcije.lager_stavke(tg_table_schema, tg_op, array(
        select row(n.kid, n.dokid, n.dokstav, n.magacin, n.sifra, n.stt, n.tip, n.ulaz, n.izlaz,
                   n.pcena, n.rabprc, 1)::funkcije.lager_stavka from nova n
        union all
        select row(s.kid, s.dokid, s.dokstav, s.magacin, s.sifra, s.stt, s.tip, s.ulaz, s.izlaz,
                   s.pcena, s.rabprc, -1)::funkcije.lager_stavka from stara s));
    return null;
end;
$$;

create or replace function funkcije.rpromet_lager_brisanje() returns trigger
language plpgsql as $$
begin
    perform funkcije.lager_stavke(tg_table_schema, tg_op, array(
        select row(s.kid, s.dokid, s.dokstav, s.magacin, s.sifra, s.stt, s.tip, s.ulaz, s.izlaz,
                   s.pcena, s.rabprc, -1)::funkcije.lager_stavka from stara s));
    return null;
end;
$$;

-- Price rows take effect in the object's stock rows when their document is posted: the last
-- row of each item a statement posted gives the price.
create or replace function funkcije.lager_cene(p_shema text, p funkcije.lager_cena[])
returns void
language plpgsql volatile as $$
declare
    staro text := funkcije.godina_na_putu(p_shema);
begin
    insert into lager as g (kid, magacin, sifra, cena)
    select distinct on (n.kid, n.objekat, n.sifra) n.kid, n.objekat, n.sifra, n.trzisna
    from unnest(p) n
    order by n.kid, n.objekat, n.sifra, n.dokid desc, n.dokstav desc
    on conflict (kid, magacin, sifra) do update set cena = excluded.cena
    where g.cena is distinct from excluded.cena;
    if staro is not null then
        perform set_config('search_path', staro, true);
    end if;
end;
$$;

create or replace function funkcije.cpromet_cena_unos() returns trigger
language plpgsql as $$
declare
    p funkcije.lager_cena[] := array(
        select row(n.kid, n.objekat, n.sifra, n.dokid, n.dokstav, n.trzisna)::funkcije.lager_cena
        from nova n where n.stt = 'K' and n.objekat is not null and n.sifra is not null);
begin
    if p <> '{}' then
        perform funkcije.lager_cene(tg_table_schema, p);
    end if;
    return null;
end;
$$;

create or replace function funkcije.cpromet_cena_izmena() returns trigger
language plpgsql as $$
declare
    p funkcije.lager_cena[] := array(
        select row(n.kid, n.objekat, n.sifra, n.dokid, n.dokstav, n.trzisna)::funkcije.lager_cena
        from nova n join stara s on s.oid = n.oid
        where n.stt = 'K' and s.stt is distinct from 'K' and n.objekat is not null
          and n.sifra is not null);
begin
    if p <> '{}' then
        perform funkcije.lager_cene(tg_table_schema, p);
    end if;
    return null;
end;
$$;

-- A line without a number gets the next one of its document: the last number read backwards
-- from the key's index (an aggregate over the document's lines made a statement writing many
-- lines read all lines written before each one). A line that has one keeps it: the ledger's
-- trigger runs for every row, and posting numbers its rows itself.
create or replace function funkcije.promet_stav() returns trigger
language plpgsql as $$
begin
    if new.dokstav is not null then
        return new;
    end if;
    perform pg_advisory_xact_lock(hashtext(tg_table_schema || '.' || tg_table_name),
                                  hashtext(new.kid || new.dokid));
    execute format('select coalesce((select dokstav from %I.%I where kid = $1 and dokid = $2 '
                   'order by kid desc, dokid desc, dokstav desc limit 1), 0) + 1',
                   tg_table_schema, tg_table_name)
        into new.dokstav using new.kid, new.dokid;
    return new;
end;
$$;

-- The per-row triggers that fill a missing line number or status run only when it is missing.
select funkcije.ddl_sve_godine($ddl$
drop trigger if exists cpromet_cena on @SHEMA.cpromet;
create trigger cpromet_cena_unos after insert on @SHEMA.cpromet
    referencing new table as nova
    for each statement execute function funkcije.cpromet_cena_unos();
create trigger cpromet_cena_izmena after update on @SHEMA.cpromet
    referencing old table as stara new table as nova
    for each statement execute function funkcije.cpromet_cena_izmena();
drop trigger if exists rpromet_lager_unos on @SHEMA.rpromet;
create trigger rpromet_lager_unos after insert on @SHEMA.rpromet
    referencing new table as nova
    for each statement execute function funkcije.rpromet_lager_unos();
drop trigger if exists rpromet_lager_izmena on @SHEMA.rpromet;
create trigger rpromet_lager_izmena after update on @SHEMA.rpromet
    referencing old table as stara new table as nova
    for each statement execute function funkcije.rpromet_lager_izmena();
drop trigger if exists rpromet_lager_brisanje on @SHEMA.rpromet;
create trigger rpromet_lager_brisanje after delete on @SHEMA.rpromet
    referencing old table as stara
    for each statement execute function funkcije.rpromet_lager_brisanje();
drop trigger if exists rpromet_stt on @SHEMA.rpromet;
create trigger rpromet_stt before insert on @SHEMA.rpromet
    for each row when (new.stt is null) execute function funkcije.stavka_stt();
drop trigger if exists cpromet_stt on @SHEMA.cpromet;
create trigger cpromet_stt before insert on @SHEMA.cpromet
    for each row when (new.stt is null) execute function funkcije.stavka_stt();
drop trigger if exists rpromet_stav on @SHEMA.rpromet;
create trigger rpromet_stav before insert on @SHEMA.rpromet
    for each row when (new.dokstav is null) execute function funkcije.promet_stav();
drop trigger if exists fpromet_stav on @SHEMA.fpromet;
create trigger fpromet_stav before insert on @SHEMA.fpromet
    for each row when (new.dokstav is null) execute function funkcije.promet_stav();
drop trigger if exists kpromet_stav on @SHEMA.kpromet;
create trigger kpromet_stav before insert on @SHEMA.kpromet
    for each row when (new.dokstav is null) execute function funkcije.promet_stav();
drop trigger if exists vpromet_stav on @SHEMA.vpromet;
create trigger vpromet_stav before insert on @SHEMA.vpromet
    for each row when (new.dokstav is null) execute function funkcije.promet_stav();
drop trigger if exists cpromet_stav on @SHEMA.cpromet;
create trigger cpromet_stav before insert on @SHEMA.cpromet
    for each row when (new.dokstav is null) execute function funkcije.promet_stav();
$ddl$);

-- The row and dynamic versions these triggers replace.
drop function if exists funkcije.rpromet_lager();
drop function if exists funkcije.cpromet_cena();
