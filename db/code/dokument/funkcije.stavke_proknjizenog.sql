-- zpvdb: function funkcije.stavke_proknjizenog()
-- Lines of a posted document, and of a document of an advance pair while the take-up stands:
-- refused unless the owner writes them (the status step, a reversal, posting). An update that
-- leaves the columns named in the trigger's arguments as they were (the status stamp, what
-- posting computes) passes; without arguments every change counts.
create or replace function funkcije.stavke_proknjizenog()
 returns trigger
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    izvor text;
    dok text;
    par record;
begin
    if tg_op = 'UPDATE' and tg_nargs > 0 then
        izvor := pg_catalog.format('(select o.kid, o.dokid from stare o join nove n on n.oid = o.oid'
                        ' where row(%1$s) is distinct from row(%2$s)'
                        ' union select n.kid, n.dokid from stare o join nove n on n.oid = o.oid'
                        ' where row(%1$s) is distinct from row(%2$s))',
                        (select pg_catalog.string_agg(pg_catalog.format('o.%I', k), ', ')
                         from pg_catalog.unnest(tg_argv) k),
                        (select pg_catalog.string_agg(pg_catalog.format('n.%I', k), ', ')
                         from pg_catalog.unnest(tg_argv) k));
    elsif tg_op = 'UPDATE' then
        izvor := '(select kid, dokid from stare union select kid, dokid from nove)';
    elsif tg_op = 'INSERT' then
        izvor := '(select kid, dokid from nove)';
    else
        izvor := '(select kid, dokid from stare)';
    end if;
    execute pg_catalog.format('select d.dokid from %1$s s join %2$I.dokument d'
                              ' on d.kid = s.kid and d.dokid = s.dokid'
                              ' where d.stt = ''K'' limit 1',
                              izvor, tg_table_schema)
       into dok;
    if dok is not null then
        raise exception 'Dokument %-%-% je proknjižen (status "K"): njegove stavke se ne menjaju, dokument se ispravlja stornom.',
            pg_catalog.substr(dok, 1, 3), pg_catalog.substr(dok, 4, 3), pg_catalog.substr(dok, 7)
            using errcode = 'check_violation';
    end if;
    -- an advance still taken up, and the invoice that takes it up, keep their lines
    if tg_table_name not in ('gknjiga', 'pdvnalog') then
        for par in execute pg_catalog.format('select distinct s.kid, s.dokid from %s s', izvor) loop
            dok := funkcije.avans_par_prekid(tg_table_schema, par.kid, par.dokid, true);
            if dok is not null then
                raise exception '%', dok using errcode = 'check_violation';
            end if;
        end loop;
    end if;
    return null;
end;
$function$;
