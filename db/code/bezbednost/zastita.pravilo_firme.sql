-- zpvdb: function zastita.pravilo_firme(text,text,text)
-- The policy of a per-firm table: its firm column, and where given the expression naming the
-- document kind of a row.
create or replace function zastita.pravilo_firme(p_tabela text, p_klijent text, p_vrsta text default NULL::text)
 returns void
 language plpgsql
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    -- The firm list against the column itself, so that its statistics say how many rows pass
    -- (a cast column has none: the planner took the rule to keep a row in a hundred, and sorted
    -- every document of the kind to show the newest hundred); "is true" keeps the list out of
    -- the index conditions, where it would cost the index its order.
    f text := pg_catalog.format('(%I = any (zastita.uslov_firme()::bpchar[])) is true', p_klijent);
    u text := '(zastita.uslov_sve_firme() or ' || f || ')';
begin
    -- The kind rule as a case, which folds to the one test that applies when the statement is
    -- planned (a coalesce stays and counts as keeping half the rows).
    if p_vrsta is not null then
        u := pg_catalog.format('(zastita.uslov_sve() or (%s and '
                               'case when zastita.uslov_sve_vrste() is not null then zastita.uslov_sve_vrste() '
                               'when zastita.uslov_vrste_sve() then (%s)::bpchar <> all (zastita.uslov_vrste_izuzete()) '
                               'when not zastita.uslov_vrste_sve() then (%s)::bpchar = any (zastita.uslov_vrste_izuzete()) '
                               'end))',
                               f, p_vrsta, p_vrsta);
    end if;
    -- Documents, their lines and search rows (the id begins with place and kind) also keep to
    -- the places.
    if p_tabela in ('@SHEMA.dokument', 'public.tts') or p_vrsta = 'substr(dokid, 4, 3)' then
        u := u || pg_catalog.format(' and (zastita.uslov_sva_mesta() or not ((%I::text || '
                                    'pg_catalog.substr(dokid, 1, 6)) = any (zastita.uslov_mesta_zabranjena())))',
                                    p_klijent);
    end if;
    -- A header or ledger row naming a refused unit (firm || unit in the same list) is hidden
    -- too, wherever it was numbered.
    if p_tabela in ('@SHEMA.dokument', '@SHEMA.gknjiga', '@SHEMA.pdvnalog') then
        u := u || pg_catalog.format(' and (zastita.uslov_sva_mesta() or not ((%I::text || '
                                    'coalesce(oj::text, '''')) = any (zastita.uslov_mesta_zabranjena())))',
                                    p_klijent);
    end if;
    insert into zastita.pravilo (tabela, uslov) values (p_tabela, u)
    on conflict (tabela) do update set uslov = excluded.uslov;
    perform zastita.primeni();
end;
$function$;
revoke all on function zastita.pravilo_firme(text,text,text) from public;
