-- zpvdb: function funkcije.zar_minuli(character,character,character,character,character,character,date)
-- Past service: the template's rate per full year of service (stopa of 408, in percent) of the
-- earnings from hours; the years as of the given date.
create or replace function funkcije.zar_minuli(p_klijent character, p_godina character, p_mesec character, p_radnik character, p_karnet character, p_ugovor character, p_datum date)
 returns void
 language plpgsql
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    u record;
    godine int := 0;
    stopa numeric;
    osnova numeric;
begin
    select c.* into u from root.radnici_ugovori c
    where c.klijent = p_klijent and c.broj = p_ugovor;
    if found then
        godine := funkcije.zar_godine_staza(coalesce(u.zas_stupa, u.zas_datum), p_datum,
                                            u.mr_zas_god, u.mr_zas_mes, u.mr_zas_dan);
    end if;
    update root.karnet_dok set minuli_rad_godina = godine
    where klijent = p_klijent and godina = p_godina and mesec = p_mesec and radnik = p_radnik
      and minuli_rad_godina is distinct from godine;
    select t.stopa into stopa from root.klijenti_karnet_dodatak t
    where t.klijent = 'DEF' and t.karnet = p_karnet and t.sifra = '408';
    select coalesce(pg_catalog.sum(s.iznos), 0) into osnova from root.karnet_dok_stav s
    where s.klijent = p_klijent and s.godina = p_godina and s.mesec = p_mesec
      and s.radnik = p_radnik and s.tip = 'S' and s.sifra >= '300';
    -- Quantity: the years; price: what one year of service pays this month.
    perform funkcije.zar_dodatak_upisi(p_klijent, p_godina, p_mesec, p_radnik, '408', godine,
        pg_catalog.round(osnova * coalesce(stopa, 0) / 100, 4),
        pg_catalog.round(osnova * godine * coalesce(stopa, 0) / 100, 2));
end;
$function$;
