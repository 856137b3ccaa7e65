-- zpvdb: function funkcije.pdv_datum(date,date)
-- The date a document's VAT belongs to: its invoice date within its own year, else its date.
create or replace function funkcije.pdv_datum(p_rac_datum date, p_datum date)
 returns date
 language sql
 immutable
as $function$
    -- extract, not date_trunc over a timestamp with time zone (stable): an immutable body is
    -- inlined into the statement instead of being called once per row
    select case when p_rac_datum is null
                  or extract(year from p_rac_datum) <> extract(year from p_datum)
                then p_datum else p_rac_datum end;
$function$;
