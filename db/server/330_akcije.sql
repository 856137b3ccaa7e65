-- zpvdb: superuser
-- Promotion rules carry SQL that users type (queries, a condition, an amount). That text runs
-- only through funkcije.akcija_upit(): as the role zpv_akcije (no login), which may read the
-- cash-register receipts and the item catalogue and nothing else, in a read-only transaction
-- and under a statement time-out the caller must have set.

do $$
begin
    if not exists (select 1 from pg_catalog.pg_roles where rolname = 'zpv_akcije') then
        create role zpv_akcije nologin;
    end if;
end
$$;

grant usage on schema root, funkcije, zastita to zpv_akcije;
grant execute on function zastita.firme() to zpv_akcije;
grant select on root.artikli, root.artikli_lnk, root.artikli_bkd, root.artikli_grp,
                root.magacini, root.tarife to zpv_akcije;
do $$
declare
    s text;
begin
    for s in select 'posl' union all select 'posl' || g.godina from public.godina g loop
        continue when pg_catalog.to_regclass(pg_catalog.quote_ident(s) || '.kasa_stav') is null;
        execute pg_catalog.format('grant usage on schema %I to zpv_akcije', s);
        execute pg_catalog.format('grant select on %I.kasa_dok, %I.kasa_stav to zpv_akcije', s, s);
    end loop;
end
$$;

-- One query of a rule, its rows as a JSON array of objects. The year schema names where the
-- receipts are read. The function belongs to zpv_akcije, so the text runs with that role's
-- rights only, and a definer function cannot change its role. Read-only is set for the rest
-- of the function (a transaction can always become read-only, never back once it has read),
-- and the statement time-out is armed by the server when the caller's statement starts: a
-- call without one is refused.
create function funkcije.akcija_upit(p_upit text, p_godina text)
returns jsonb
language plpgsql volatile security definer set search_path = pg_catalog, pg_temp as $$
declare
    ms bigint;
    r jsonb;
begin
    select s.setting::bigint into ms from pg_catalog.pg_settings s where s.name = 'statement_timeout';
    if ms is null or ms <= 0 or ms > 30000 then
        raise exception 'Uslov akcije se izvršava samo sa vremenskim ograničenjem do 30 sekundi.';
    end if;
    if p_godina is null or p_godina !~ '^posl[0-9]{4}$'
       or pg_catalog.to_regclass(pg_catalog.quote_ident(p_godina) || '.kasa_stav') is null then
        raise exception 'Nepoznata poslovna godina "%".', p_godina;
    end if;
    perform pg_catalog.set_config('transaction_read_only', 'on', true);
    perform pg_catalog.set_config('search_path',
                                  'root, ' || pg_catalog.quote_ident(p_godina) || ', public, pg_temp',
                                  true);
    execute 'select coalesce(pg_catalog.jsonb_agg(pg_catalog.to_jsonb(q)), ''[]'') from ('
            || p_upit || e'\n) q' into r;
    return r;
end;
$$;
alter function funkcije.akcija_upit(text, text) owner to zpv_akcije;
revoke all on function funkcije.akcija_upit(text, text) from public;
do $$
begin
    execute pg_catalog.format('grant execute on function funkcije.akcija_upit(text, text) to %I',
                              current_setting('zpvdb.role'));
end
$$;
