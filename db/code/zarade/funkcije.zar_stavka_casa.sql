-- zpvdb: function funkcije.zar_stavka_casa(numeric,numeric,numeric,numeric)
-- An hour line priced from its base and rate: below the month's minimum after the rate, the
-- price is the minimum × 100 / rate (a rate of 0 keeps the base). The price is kept with 6
-- decimals, the amount comes from the unrounded price, so a line raised to the minimum pays
-- the minimum's hours exactly. The employee window prices its lines here.
create or replace function funkcije.zar_stavka_casa(p_osnova numeric, p_stopa numeric, p_min numeric, p_casova numeric)
 returns table(cena numeric, iznos numeric)
 language sql
 immutable
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
    select pg_catalog.round(c.cena, 6),
           pg_catalog.round(coalesce(p_casova, 0) * c.cena * coalesce(p_stopa, 0) / 100, 2)
    from (select case when coalesce(p_stopa, 0) > 0
                           and coalesce(p_osnova, 0) * p_stopa / 100 < coalesce(p_min, 0)
                      then p_min * 100 / p_stopa
                      else coalesce(p_osnova, 0) end as cena) c;
$function$;
