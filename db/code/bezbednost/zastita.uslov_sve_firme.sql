-- zpvdb: function zastita.uslov_sve_firme()
-- True when the user may see every firm (an administrator): the firm list folds away.
create or replace function zastita.uslov_sve_firme()
 returns boolean
 language plpgsql
 immutable parallel restricted
as $function$ declare d bool; begin select m.sve_firme into d from prijava.moja_prava m; return coalesce(d, null); end; $function$;
revoke all on function zastita.uslov_sve_firme() from public;
grant execute on function zastita.uslov_sve_firme() to public;
grant execute on function zastita.uslov_sve_firme() to zpv_akcije;
