-- zpvdb: function zastita.uslov_vrste_sve()
-- The group's "*" right for the kind rule: whether the kinds without a right of their own are
-- seen. False without a login.
create or replace function zastita.uslov_vrste_sve()
 returns boolean
 language plpgsql
 immutable parallel restricted
as $function$ declare d bool; begin select m.vrste_sve into d from prijava.moja_prava m; return coalesce(d, false); end; $function$;
revoke all on function zastita.uslov_vrste_sve() from public;
grant execute on function zastita.uslov_vrste_sve() to public;
grant execute on function zastita.uslov_vrste_sve() to zpv_akcije;
