-- zpvdb: function funkcije.knjige_godina_prava()
-- A year entered later gets the book tables' rights too: the year's tables are copied with the
-- default rights, under which the workstation could write book rows.
create or replace function funkcije.knjige_godina_prava()
 returns trigger
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
begin
    perform funkcije.knjige_prava();
    return null;
end;
$function$;
