-- zpvdb: function funkcije.otkup_vrednost(numeric,numeric,numeric,numeric)
-- The stock value of a purchase line: its amount to the cent (mass x price with the
-- compensation) less the compensation, so the farmer is credited exactly that amount at any
-- mass. A unit cost of six decimals gives it only below 10,000 units.
create or replace function funkcije.otkup_vrednost(p_ulaz numeric, p_ncena numeric, p_prenet numeric, p_dcena numeric)
 returns numeric
 language sql
 immutable
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
    select pg_catalog.round(p_ulaz * p_dcena, 2) - funkcije.nadoknada_stavke(p_ulaz, p_ncena, p_prenet, p_dcena);
$function$;
