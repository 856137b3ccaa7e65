-- zpvdb: function funkcije.period_od(date)
-- Where an inquiry's period begins on the rows of a year: a period from 1 January takes the
-- year's rows dated before it too (an invoice of the year before entered this year carries
-- that year's invoice date), so its totals are the year's up to the period's end by every date
-- column. A constant of its argument, so the date's index still bounds the scan.
create or replace function funkcije.period_od(p_od date)
 returns date
 language sql
 immutable parallel safe
as $function$
    select case when extract(doy from p_od) = 1 then '-infinity'::date else p_od end;
$function$;
