-- zpvdb: function zastita.uslov_sve_vrste()
-- True or false when the group's kind rights make no exception (every kind or none), null
-- otherwise: the kind rule folds away but for the lists.
create or replace function zastita.uslov_sve_vrste()
 returns boolean
 language plpgsql
 immutable parallel restricted
as $function$ declare d bool; begin select m.sve_vrste into d from prijava.moja_prava m; return coalesce(d, null); end; $function$;
revoke all on function zastita.uslov_sve_vrste() from public;
grant execute on function zastita.uslov_sve_vrste() to public;
grant execute on function zastita.uslov_sve_vrste() to zpv_akcije;
