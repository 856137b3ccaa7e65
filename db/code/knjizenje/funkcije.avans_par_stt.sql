-- zpvdb: function funkcije.avans_par_stt()
-- A document of an advance pair stepped back to entry would leave its pair posted against
-- nothing: refused as its delete is (funkcije.avans_par_prekid).
create or replace function funkcije.avans_par_stt()
 returns trigger
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    prekid text := funkcije.avans_par_prekid(tg_table_schema, new.kid, new.dokid, false);
begin
    if prekid is not null then
        raise exception '%', prekid using errcode = 'check_violation';
    end if;
    return null;
end;
$function$;
