-- zpvdb: function funkcije.zar_minuli_radnici(character,character,character,character[],character[],character[],date[])
-- Past service (408) of a set of employees of a month, each with his template, contract and
-- date: the template's rate per full year of service (stopa of 408, in percent) of the
-- earnings from hours, the years as of the date.
create or replace function funkcije.zar_minuli_radnici(p_klijent character, p_godina character, p_mesec character, p_radnici character[], p_karneti character[], p_ugovori character[], p_datumi date[])
 returns void
 language plpgsql
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    radnici char(5)[];
    godine int[];
    stope numeric[];
    osnove numeric[];
begin
    select pg_catalog.array_agg(e.radnik), pg_catalog.array_agg(coalesce(g.godine, 0)),
           pg_catalog.array_agg(coalesce(t.stopa, 0)), pg_catalog.array_agg(s.osnova)
      into radnici, godine, stope, osnove
    from unnest(p_radnici, p_karneti, p_ugovori, p_datumi) e (radnik, karnet, ugovor, datum)
    left join lateral (
        select funkcije.zar_godine_staza(coalesce(u.zas_stupa, u.zas_datum), e.datum, u.mr_zas_god,
                                         u.mr_zas_mes, u.mr_zas_dan) as godine
        from root.radnici_ugovori u where u.klijent = p_klijent and u.broj = e.ugovor) g on true
    left join root.klijenti_karnet_dodatak t on t.klijent = 'DEF' and t.karnet = e.karnet
                                            and t.sifra = '408'
    cross join lateral (
        select coalesce(pg_catalog.sum(s.iznos), 0) as osnova from root.karnet_dok_stav s
        where s.klijent = p_klijent and s.godina = p_godina and s.mesec = p_mesec
          and s.radnik = e.radnik and s.tip = 'S' and s.sifra >= '300') s;
    update root.karnet_dok k set minuli_rad_godina = e.godine
    from unnest(radnici, godine) e (radnik, godine)
    where k.klijent = p_klijent and k.godina = p_godina and k.mesec = p_mesec and k.radnik = e.radnik
      and k.minuli_rad_godina is distinct from e.godine;
    -- Quantity: the years; price: what one year of service pays this month.
    perform funkcije.zar_dodaci_upisi(p_klijent, p_godina, p_mesec, '408', pg_catalog.array_agg(e.radnik),
        pg_catalog.array_agg(e.godine::numeric),
        pg_catalog.array_agg(pg_catalog.round(e.osnova * e.stopa / 100, 4)),
        pg_catalog.array_agg(pg_catalog.round(e.osnova * e.godine * e.stopa / 100, 2)))
    from unnest(radnici, godine, stope, osnove) e (radnik, godine, stopa, osnova);
end;
$function$;
