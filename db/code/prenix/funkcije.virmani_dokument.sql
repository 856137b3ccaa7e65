-- zpvdb: function funkcije.virmani_dokument()
-- The orders not yet sent follow their document: a document stepped back from "K" or reversed
-- takes them back, so no file pays what it no longer owes.
create or replace function funkcije.virmani_dokument()
 returns trigger
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
begin
    execute pg_catalog.format('delete from %I.virmani where kid = $1 and dokid = $2 and stt in (''U'', ''P'')',
                              tg_table_schema)
        using new.kid, new.dokid;
    return null;
end;
$function$;
