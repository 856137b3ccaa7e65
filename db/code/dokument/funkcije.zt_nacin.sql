-- zpvdb: function funkcije.zt_nacin(text)
-- The way a purchase line's dependent costs went into its price (1 raised the selling price, 2
-- kept it, 0 none), so taking the costs out undoes exactly that (see zt_iznos).
create or replace function funkcije.zt_nacin(p_zt text)
 returns integer
 language sql
 immutable
as $function$
    select case when p_zt ~ '^[12]:' then left(p_zt, 1)::int else 0 end;
$function$;
