-- zpvdb: function funkcije.eom(date)
-- The last day of a date's month: the stored texts and reports end a month's period with it.
create or replace function funkcije.eom(d date)
 returns date
 language sql
 immutable
as $function$
    select (date_trunc('month', d) + interval '1 month - 1 day')::date;
$function$;
