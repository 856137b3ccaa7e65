-- zpvdb: function funkcije.zar_minuli(character,character,character,character,character,character,date)
-- One employee's past service (zar_minuli_radnici).
create or replace function funkcije.zar_minuli(p_klijent character, p_godina character, p_mesec character, p_radnik character, p_karnet character, p_ugovor character, p_datum date)
 returns void
 language plpgsql
 set search_path to 'pg_catalog', 'pg_temp'
 set plan_cache_mode to 'force_generic_plan'
as $function$
begin
    perform funkcije.zar_minuli_radnici(p_klijent, p_godina, p_mesec, array[p_radnik], array[p_karnet],
                                        array[p_ugovor], array[p_datum]);
end;
$function$;
