-- zpvdb: function funkcije.zar_staz(text,text)
-- Service at the end of a contract: its own time by the calendar added to the service before
-- it, 30 days making a month and 12 months a year. Adding the two keeps each contract's days:
-- moving the start back by the previous service would lose or win the days its months differ.
create or replace function funkcije.zar_staz(p_od text, p_do text)
 returns integer[]
 language plpgsql
 stable
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
begin
    if coalesce(pg_catalog.btrim(p_od), '') = '' or coalesce(pg_catalog.btrim(p_do), '') = '' then
        return array[0, 0, 0];
    end if;
    return funkcije.zar_staz_kal(p_od::date, p_do::date);
end;
$function$;
