-- zpvdb: function funkcije.zar_regres_radnici(character,character,character,character[])
-- Holiday pay (404) of a set of employees of a month; none when the fixed net covers it (R, Z).
create or replace function funkcije.zar_regres_radnici(p_klijent character, p_godina character, p_mesec character, p_radnici character[])
 returns void
 language plpgsql
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
begin
    perform funkcije.zar_dodaci_upisi(p_klijent, p_godina, p_mesec, '404',
        pg_catalog.array_agg(k.radnik), pg_catalog.array_agg(1::numeric), pg_catalog.array_agg(k.regres),
        pg_catalog.array_agg(case when funkcije.zar_fiksni_vid(p_klijent, k.ugovor) in ('R', 'Z') then 0
                                  else pg_catalog.round(k.regres, 2) end))
    from root.karnet_dok k
    where k.klijent = p_klijent and k.godina = p_godina and k.mesec = p_mesec
      and k.radnik = any (p_radnici);
end;
$function$;
