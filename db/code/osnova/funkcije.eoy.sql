-- zpvdb: function funkcije.eoy(date)
-- The last day of a date's year: the stored texts and reports end a year's period with it.
create or replace function funkcije.eoy(d date)
 returns date
 language sql
 immutable
as $function$
    select (date_trunc('year', d) + interval '1 year - 1 day')::date;
$function$;
