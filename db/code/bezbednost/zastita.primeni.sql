-- zpvdb: function zastita.primeni()
-- Makes the registered rules policies of their tables, in the model year and every business
-- year: after a rule is registered and when a year is entered, so no table is left open.
create or replace function zastita.primeni()
 returns void
 language plpgsql
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    p record;
    s text;
    t regclass;
begin
    for p in select * from zastita.pravilo order by tabela loop
        for t in select pg_catalog.to_regclass(case when p.tabela like '@SHEMA.%'
                                                    then pg_catalog.quote_ident(y) || '.'
                                                         || pg_catalog.substr(p.tabela, 8)
                                                    else p.tabela end)
                 from (select 'posl' as y
                       union all select 'posl' || g.godina from public.godina g) y
                 where p.tabela like '@SHEMA.%' or y = 'posl' loop
            continue when t is null;
            execute pg_catalog.format('alter table %s enable row level security', t);
            execute pg_catalog.format('drop policy if exists zastita on %s', t);
            execute pg_catalog.format('create policy zastita on %s using (%s) with check (%s)',
                                      t, p.uslov, p.uslov);
        end loop;
    end loop;
    -- A module's tables keep to the group's menu: a restrictive rule beside the firm's (a table
    -- with no rule of its own gets one that lets every row through to it).
    -- (an installation upgraded from before the registry has none yet)
    if pg_catalog.to_regclass('zastita.pravilo_modul') is not null then
        for p in select * from zastita.pravilo_modul order by tabela loop
            for t in select pg_catalog.to_regclass(case when p.tabela like '@SHEMA.%'
                                                        then pg_catalog.quote_ident(y) || '.'
                                                             || pg_catalog.substr(p.tabela, 8)
                                                        else p.tabela end)
                     from (select 'posl' as y
                           union all select 'posl' || g.godina from public.godina g) y
                     where p.tabela like '@SHEMA.%' or y = 'posl' loop
                continue when t is null;
                execute pg_catalog.format('alter table %s enable row level security', t);
                if not exists (select 1 from zastita.pravilo r where r.tabela = p.tabela) then
                    execute pg_catalog.format('drop policy if exists zastita on %s', t);
                    execute pg_catalog.format('create policy zastita on %s using (true) with check (true)', t);
                end if;
                s := zastita.modul_uslov(p.moduli);
                execute pg_catalog.format('drop policy if exists zastita_modul on %s', t);
                execute pg_catalog.format('create policy zastita_modul on %s as restrictive using (%s) with check (%s)',
                                          t, s, s);
            end loop;
        end loop;
    end if;
    -- A status step needs the correcting right of the kind for that pair of states (an
    -- administrator's session excepted).
    for s in select 'posl' union all select 'posl' || g.godina from public.godina g loop
        continue when pg_catalog.to_regclass(pg_catalog.quote_ident(s) || '.dokument') is null;
        execute pg_catalog.format('create or replace trigger zastita_stt before update of stt '
                                  'on %I.dokument for each row '
                                  'when (old.stt is distinct from new.stt) '
                                  'execute function zastita.stt_korak()', s);
    end loop;
end;
$function$;
revoke all on function zastita.primeni() from public;
