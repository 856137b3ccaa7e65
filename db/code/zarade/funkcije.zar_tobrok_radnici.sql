-- zpvdb: function funkcije.zar_tobrok_radnici(character,character,character,character[])
-- Meal pay (402) of a set of employees of a month: working days at the month's daily amount;
-- none when the fixed net covers it (T, Z).
create or replace function funkcije.zar_tobrok_radnici(p_klijent character, p_godina character, p_mesec character, p_radnici character[])
 returns void
 language plpgsql
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
begin
    perform funkcije.zar_dodaci_upisi(p_klijent, p_godina, p_mesec, '402',
        pg_catalog.array_agg(k.radnik), pg_catalog.array_agg(k.obracun_rdana::numeric),
        pg_catalog.array_agg(h.topli_obrok),
        pg_catalog.array_agg(case when funkcije.zar_fiksni_vid(p_klijent, k.ugovor) in ('T', 'Z') then 0
                                  else pg_catalog.round(k.tobrok, 2) end))
    from root.karnet_dok k
    join root.karnet h on h.klijent = k.klijent and h.godina = k.godina and h.mesec = k.mesec
    where k.klijent = p_klijent and k.godina = p_godina and k.mesec = p_mesec
      and k.radnik = any (p_radnici);
end;
$function$;
