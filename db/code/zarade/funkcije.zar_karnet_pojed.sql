-- zpvdb: function funkcije.zar_karnet_pojed(character,character,character,character)
-- Adds an employee to a month, or recalculates him (zar_karnet_radnici), after checking the
-- session's right to the firm. The set statements keep one plan for any employee: planning them
-- for each would cost more than running them for one.
create or replace function funkcije.zar_karnet_pojed(p_klijent character, p_godina character, p_mesec character, p_radnik character)
 returns void
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
 set plan_cache_mode to 'force_generic_plan'
 set jit to 'off'
as $function$
begin
    perform funkcije.zar_firma(p_klijent);
    perform funkcije.zar_karnet_radnici(p_klijent, p_godina, p_mesec, array[p_radnik]);
end;
$function$;
