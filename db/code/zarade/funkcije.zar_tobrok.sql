-- zpvdb: function funkcije.zar_tobrok(character,character,character,character)
-- The meal pay of one employee of the month (the window's command); the month's run computes all
-- of them at once through zar_tobrok_radnici.
create or replace function funkcije.zar_tobrok(p_klijent character, p_godina character, p_mesec character, p_radnik character)
 returns void
 language plpgsql
 set search_path to 'pg_catalog', 'pg_temp'
 set plan_cache_mode to 'force_generic_plan'
as $function$
begin
    if not exists (select 1 from root.karnet_dok k
                   where k.klijent = p_klijent and k.godina = p_godina and k.mesec = p_mesec
                     and k.radnik = p_radnik) then
        raise exception 'Radnik [%] nije u obračunu %/%.', p_radnik, p_godina, p_mesec
            using errcode = 'no_data_found';
    end if;
    perform funkcije.zar_tobrok_radnici(p_klijent, p_godina, p_mesec, array[p_radnik]);
end;
$function$;
