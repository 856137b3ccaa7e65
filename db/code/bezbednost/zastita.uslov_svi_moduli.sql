-- zpvdb: function zastita.uslov_svi_moduli()
-- True when a logged-in user is refused no module: the modules' rule folds away.
create or replace function zastita.uslov_svi_moduli()
 returns boolean
 language plpgsql
 immutable parallel restricted
as $function$ declare d text[]; begin select m.moduli_zabranjeni into d from prijava.moja_prava m; return coalesce(pg_catalog.cardinality(d) = 0, false); end; $function$;
revoke all on function zastita.uslov_svi_moduli() from public;
grant execute on function zastita.uslov_svi_moduli() to public;
grant execute on function zastita.uslov_svi_moduli() to zpv_akcije;
