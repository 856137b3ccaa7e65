-- zpvdb: function funkcije.tehn_op_id()
-- An operation stored without an id gets its list's next one under the list row's lock, so two
-- editors of one list never take the same id.
create or replace function funkcije.tehn_op_id()
 returns trigger
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
begin
    if coalesce(btrim(new.id), '') = '' then
        perform 1 from root.tehn t
         where t.klijent = new.klijent and t.objekat = new.objekat and t.broj = new.broj for update;
        select pg_catalog.lpad((coalesce(max(nullif(pg_catalog.regexp_replace(o.id, '\D', '', 'g'), '')::bigint), 0) + 1)::text, 4, '0')
          into new.id
          from root.tehn_op o
         where o.klijent = new.klijent and o.objekat = new.objekat and o.broj = new.broj;
    end if;
    return new;
end;
$function$;
