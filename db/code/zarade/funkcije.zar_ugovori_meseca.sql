-- zpvdb: function funkcije.zar_ugovori_meseca(character,character,date,date)
-- The parts of a month an employee works under each of his contracts: a contract from its
-- start (of work, else its date) to its end, the day before the next contract starts (an
-- annex or a new contract takes over from its first day), or the month's end.
create or replace function funkcije.zar_ugovori_meseca(p_klijent character, p_radnik character, p_od date, p_do date)
 returns table(broj character, od date, do_ date)
 language sql
 stable
 rows 2
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
    select c.broj, greatest(p_od, c.pocetak),
           least(p_do, coalesce(c.ras_datum, p_do), coalesce(c.sledeci - 1, p_do))
    from (select u.broj, coalesce(u.zas_stupa, u.zas_datum) as pocetak, u.ras_datum,
                 pg_catalog.lead(coalesce(u.zas_stupa, u.zas_datum))
                     over (order by coalesce(u.zas_stupa, u.zas_datum), u.broj) as sledeci
          from root.radnici_ugovori u
          where u.klijent = p_klijent and u.radnik = p_radnik
            and coalesce(u.zas_stupa, u.zas_datum) <= p_do
            and (u.ras_datum is null or u.ras_datum >= p_od)) c
    where greatest(p_od, c.pocetak) <= least(p_do, coalesce(c.ras_datum, p_do), coalesce(c.sledeci - 1, p_do))
    order by 2;
$function$;
