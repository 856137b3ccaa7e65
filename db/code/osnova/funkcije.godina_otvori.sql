-- zpvdb: function funkcije.godina_otvori(text)
-- Opens the year after the newest one from the newest year's schema, in one transaction; the
-- first year of an installation (no year yet) is any year, from the model year's schema.
-- Only a user of the administrators' group (001) with the right password may do it.
create or replace function funkcije.godina_otvori(p_godina text)
 returns text
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    v_newest text;
    v_ddl text;
begin
    if not (prijava.administrator() or zastita.instalater()) then
        raise exception 'Otvaranje poslovne godine je dozvoljeno samo administratoru.'
            using errcode = '42501';
    end if;
    if p_godina is null or p_godina !~ '^[0-9]{4}$' then
        raise exception 'Neispravna poslovna godina: %.', coalesce(p_godina, 'NULL')
            using errcode = '22023';
    end if;
    select max(g.godina) into v_newest from public.godina g;
    if v_newest is null then
        -- The model year names its objects "posl."; the year's own name replaces it.
        v_ddl := pg_catalog.regexp_replace(funkcije.get_table_ddl('posl', null), '\mposl\.',
                                           'posl' || p_godina || '.', 'g');
    elsif p_godina::int <> pg_catalog.btrim(v_newest)::int + 1 then
        raise exception 'Sledeća poslovna godina je %, ne %.',
            pg_catalog.lpad((pg_catalog.btrim(v_newest)::int + 1)::text, 4, '0'), p_godina
            using errcode = '22023';
    else
        v_ddl := pg_catalog.replace(funkcije.get_table_ddl('posl' || pg_catalog.btrim(v_newest), null),
                                    'posl' || pg_catalog.btrim(v_newest), 'posl' || p_godina);
    end if;
    execute pg_catalog.format('create schema %I', 'posl' || p_godina);
    if coalesce(v_ddl, '') <> '' then
        execute v_ddl;
    end if;
    insert into public.godina (godina, datum_od, datum_do, br_dana, owner_id)
    select p_godina, d, funkcije.eoy(d), (funkcije.eoy(d) - d) + 1, '00'::char(2)
    from (select pg_catalog.to_date(p_godina || '0101', 'YYYYMMDD') as d) x;
    return p_godina;
end
$function$;
