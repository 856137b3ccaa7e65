-- zpvdb: function funkcije.zar_dodatak_upisi(character,character,character,character,character,numeric,numeric,numeric)
-- The server's allowance lines of an employee's month: meal (402), holiday pay (404) and past
-- service (408), each of kind 'S' with the template's income type; a fixed net that already
-- covers meal or holiday pay (kinds T, R, Z of the contract) gets no such line.
create or replace function funkcije.zar_dodatak_upisi(p_klijent character, p_godina character, p_mesec character, p_radnik character, p_sifra character, p_kol numeric, p_cena numeric, p_iznos numeric)
 returns void
 language plpgsql
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
begin
    -- Rewritten only when it changed (and gone when it pays nothing), so a month computed again
    -- the same leaves no dead rows.
    delete from root.karnet_dok_dodatak a
    where a.klijent = p_klijent and a.godina = p_godina and a.mesec = p_mesec
      and a.radnik = p_radnik and a.sifra = p_sifra
      and (coalesce(p_iznos, 0) = 0 or a.tip <> 'S');
    if coalesce(p_iznos, 0) = 0 then
        return;
    end if;
    insert into root.karnet_dok_dodatak as a (klijent, godina, mesec, radnik, sifra, karnet, tip, vp,
                                              kol, cena, iznos)
    select p_klijent, p_godina, p_mesec, p_radnik, p_sifra, d.mod_karnet, 'S',
           case t.vp when '$VP' then d.mod_prihod else t.vp end, p_kol, p_cena, p_iznos
    from root.karnet_dok d
    left join root.klijenti_karnet_dodatak t on t.klijent = 'DEF' and t.karnet = d.mod_karnet
                                            and t.sifra = p_sifra
    where d.klijent = p_klijent and d.godina = p_godina and d.mesec = p_mesec
      and d.radnik = p_radnik
    on conflict (klijent, godina, mesec, radnik, sifra, tip) do update
    set karnet = excluded.karnet, vp = excluded.vp, kol = excluded.kol, cena = excluded.cena,
        iznos = excluded.iznos
    where (a.karnet, a.vp, a.kol, a.cena, a.iznos)
          is distinct from (excluded.karnet, excluded.vp, excluded.kol, excluded.cena, excluded.iznos);
end;
$function$;
