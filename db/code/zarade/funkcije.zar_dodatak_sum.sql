-- zpvdb: function funkcije.zar_dodatak_sum(character,character,character,character,character)
-- One employee's sum of entered allowances (zar_dodatak_sum_radnici).
create or replace function funkcije.zar_dodatak_sum(p_klijent character, p_godina character, p_mesec character, p_radnik character, p_karnet character)
 returns void
 language plpgsql
 set search_path to 'pg_catalog', 'pg_temp'
 set plan_cache_mode to 'force_generic_plan'
as $function$
begin
    perform funkcije.zar_dodatak_sum_radnici(p_klijent, p_godina, p_mesec, array[p_radnik], array[p_karnet]);
end;
$function$;
