-- zpvdb: function funkcije.rpromet_dok_datum()
-- A goods line carries its document's date, so the stock's valuation finds an item's lines
-- from a date on by the item's index instead of reading the item's whole year.
create or replace function funkcije.rpromet_dok_datum()
 returns trigger
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    datum date;
begin
    execute format('select d.datum from %I.dokument d where d.kid = $1 and d.dokid = $2',
                   tg_table_schema)
       into datum using new.kid, new.dokid;
    new.dok_datum := coalesce(datum, new.dok_datum);
    return new;
end;
$function$;
