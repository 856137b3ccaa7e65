-- zpvdb: function funkcije.dok_info_unos()
-- Every new document gets its dok_info row in the same statement, so the purchase and packaging
-- lists only update it and two of them never race to insert it.
create or replace function funkcije.dok_info_unos()
 returns trigger
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
begin
    execute pg_catalog.format('insert into %I.dok_info (kid, dokid) select n.kid, n.dokid from nove n '
                              'on conflict do nothing', tg_table_schema);
    return null;
end;
$function$;
