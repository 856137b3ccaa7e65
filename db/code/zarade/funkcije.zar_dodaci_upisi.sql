-- zpvdb: function funkcije.zar_dodaci_upisi(character,character,character,character,character[],numeric[],numeric[],numeric[])
-- One of the server's allowance lines (meal 402, holiday pay 404, past service 408, the sum of
-- the entered ones) for a set of employees of a month, each with its quantity, price and
-- amount: a line of kind 'S' with the template's income type, rewritten only when it changed
-- and gone when it pays nothing, so a month computed again the same leaves no dead rows.
create or replace function funkcije.zar_dodaci_upisi(p_klijent character, p_godina character, p_mesec character, p_sifra character, p_radnici character[], p_kol numeric[], p_cena numeric[], p_iznos numeric[])
 returns void
 language plpgsql
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
begin
    delete from root.karnet_dok_dodatak a
    using unnest(p_radnici, p_iznos) e (radnik, iznos)
    where a.klijent = p_klijent and a.godina = p_godina and a.mesec = p_mesec
      and a.radnik = e.radnik and a.sifra = p_sifra
      and (coalesce(e.iznos, 0) = 0 or a.tip <> 'S');
    insert into root.karnet_dok_dodatak as a (klijent, godina, mesec, radnik, sifra, karnet, tip, vp,
                                              kol, cena, iznos)
    select p_klijent, p_godina, p_mesec, e.radnik, p_sifra, d.mod_karnet, 'S',
           case t.vp when '$VP' then d.mod_prihod else t.vp end, e.kol, e.cena, e.iznos
    from unnest(p_radnici, p_kol, p_cena, p_iznos) e (radnik, kol, cena, iznos)
    join root.karnet_dok d on d.klijent = p_klijent and d.godina = p_godina and d.mesec = p_mesec
                          and d.radnik = e.radnik
    left join root.klijenti_karnet_dodatak t on t.klijent = 'DEF' and t.karnet = d.mod_karnet
                                            and t.sifra = p_sifra
    where coalesce(e.iznos, 0) <> 0
    on conflict (klijent, godina, mesec, radnik, sifra, tip) do update
    set karnet = excluded.karnet, vp = excluded.vp, kol = excluded.kol, cena = excluded.cena,
        iznos = excluded.iznos
    where (a.karnet, a.vp, a.kol, a.cena, a.iznos)
          is distinct from (excluded.karnet, excluded.vp, excluded.kol, excluded.cena, excluded.iznos);
end;
$function$;
