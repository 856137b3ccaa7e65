-- zpvdb: function funkcije.rpromet_nab_iznos()
-- A purchase line corrected after it was written keeps its stored stock value in step with its
-- mass and prices.
create or replace function funkcije.rpromet_nab_iznos()
 returns trigger
 language plpgsql
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
begin
    new.nab_iznos := funkcije.otkup_vrednost(new.ulaz, new.ncena, new.prenet, new.dcena);
    return new;
end;
$function$;
