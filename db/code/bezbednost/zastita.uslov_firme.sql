-- zpvdb: function zastita.uslov_firme()
-- The firms the user may see, for the firm policies: immutable, so the planner folds the list
-- into the plan once per statement instead of reading it for every row.
create or replace function zastita.uslov_firme()
 returns text[]
 language plpgsql
 immutable parallel restricted
as $function$ declare d text[]; begin select m.firme::text[] into d from prijava.moja_prava m; return coalesce(d, '{}'); end; $function$;
revoke all on function zastita.uslov_firme() from public;
grant execute on function zastita.uslov_firme() to public;
grant execute on function zastita.uslov_firme() to zpv_akcije;
