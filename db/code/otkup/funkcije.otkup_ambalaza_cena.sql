-- zpvdb: function funkcije.otkup_ambalaza_cena(character,character,character,character,numeric)
-- Crates on purchase and packaging lists: a farmer's crates are held at the cost they left the
-- firm at (their average over what he still holds); a return comes in at that cost and
-- credits him with it, so a hand-out and its return leave his balance and the crates' value
-- where they were. What he holds is counted over every object of the firm (crates handed out
-- at one purchase point come back at another) and over the years before the one on the path
-- (crates held at a year's end are still his); a reversed document and its reversal cancel
-- and count for nothing, a negative quantity counts with its sign. Crates he returns beyond
-- what he holds were never charged to him: they come in at nothing. The price per piece of a
-- return of `p_kol` pieces, before its line is written. `p_magacin` is the object of the
-- return, which the count does not restrict to.
create or replace function funkcije.otkup_ambalaza_cena(p_kid character, p_magacin character, p_sifra character, p_partner character, p_kol numeric)
 returns numeric
 language plpgsql
 stable
as $function$
declare
    tekuca text;
    s text;
    upit text := '';
    objekti bpchar[] := array(select m.sifra from root.magacini m where m.klijent = p_kid);
    q numeric := 0;
    v numeric := 0;
    l record;
begin
    select n.nspname into tekuca
      from pg_catalog.pg_class c join pg_catalog.pg_namespace n on n.oid = c.relnamespace
     where c.oid = 'dokument'::regclass;
    for s in select x.shema from (
                 select 'posl' || pg_catalog.btrim(g.godina) as shema from public.godina g
                  where tekuca ~ '^posl[0-9]{4}$' and pg_catalog.btrim(g.godina) < pg_catalog.substr(tekuca, 5)
                    and pg_catalog.to_regclass(pg_catalog.format('%I.rpromet', 'posl' || pg_catalog.btrim(g.godina))) is not null
                 union all select tekuca) x
             order by x.shema loop
        upit := upit || case when upit = '' then '' else ' union all ' end || pg_catalog.format(
            'select %L as shema, d.datum, r.dokid, r.dokstav, r.ulaz, r.izlaz, r.lager_cena, r.ncena - r.rabizn as nabavna '
            'from %I.rpromet r join %I.dokument d on d.kid = r.kid and d.dokid = r.dokid '
            'where r.kid = $1 and r.magacin = any ($2) and r.sifra = $3 and r.ent_sifra = $4 '
            'and d.stt in (''N'', ''K'') and not d.storniran and d.oblik <> ''S''', s, s, s);
    end loop;
    for l in execute upit || ' order by 1, 2, 3, 4' using p_kid, objekti, p_sifra, p_partner loop
        if l.izlaz <> 0 then
            q := q + l.izlaz;
            v := v + round(l.izlaz * l.lager_cena, 2);
        end if;
        if l.ulaz <> 0 then
            -- a return that came in at nothing (written before this rule) takes its share
            v := v - case when l.nabavna = 0 and l.ulaz > 0 and q > 0 then v * least(l.ulaz, q) / q
                          else round(l.ulaz * l.nabavna, 2) end;
            q := q - l.ulaz;
        end if;
        if q <= 0 or v <= 0 then
            q := 0;
            v := 0;
        end if;
    end loop;
    if q <= 0 or p_kol is null or p_kol <= 0 then
        return 0;
    end if;
    return round(v / greatest(q, p_kol), 6);
end;
$function$;
comment on function funkcije.otkup_ambalaza_cena(character,character,character,character,numeric) is 'The cost per piece at which a farmer''s returned crates come in: the average of those he holds.';
