-- zpvdb: function funkcije.zar_dodatak_upisi(character,character,character,character,character,numeric,numeric,numeric)
-- One employee's server allowance line (zar_dodaci_upisi).
create or replace function funkcije.zar_dodatak_upisi(p_klijent character, p_godina character, p_mesec character, p_radnik character, p_sifra character, p_kol numeric, p_cena numeric, p_iznos numeric)
 returns void
 language plpgsql
 set search_path to 'pg_catalog', 'pg_temp'
 set plan_cache_mode to 'force_generic_plan'
as $function$
begin
    perform funkcije.zar_dodaci_upisi(p_klijent, p_godina, p_mesec, p_sifra, array[p_radnik],
                                      array[p_kol], array[p_cena], array[p_iznos]);
end;
$function$;
