-- zpvdb: function funkcije.lager_prosek(character,character,character,date)
-- The cost an object's item stood at on a day, by the valuation's rule: the value of what the
-- posted lines dated up to that day hold over their quantity (six decimals), or, held none,
-- the cost of the last of them. A line not yet posted has no cost of its own: the reports
-- that count it take this one.
create or replace function funkcije.lager_prosek(p_kid character, p_magacin character, p_sifra character, p_datum date)
 returns numeric
 language sql
 stable
as $function$
    select case when s.q > 0 then round(s.v / s.q, 6)
                else coalesce((select r.lager_cena
                                 from rpromet r join dokument d on d.kid = r.kid and d.dokid = r.dokid
                                where r.kid = p_kid and r.magacin = p_magacin and r.sifra = p_sifra
                                  and d.stt in ('N', 'K') and d.datum <= p_datum
                                order by d.datum desc, r.dokid desc, r.dokstav desc limit 1), 0) end
    from (select coalesce(sum(r.ulaz - r.izlaz), 0) as q,
                 coalesce(sum(round(r.ulaz * r.lager_cena, 2) - round(r.izlaz * r.lager_cena, 2)), 0) as v
            from rpromet r join dokument d on d.kid = r.kid and d.dokid = r.dokid
           where r.kid = p_kid and r.magacin = p_magacin and r.sifra = p_sifra
             and d.stt in ('N', 'K') and d.datum <= p_datum) s;
$function$;
