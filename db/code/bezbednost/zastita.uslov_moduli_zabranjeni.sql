-- zpvdb: function zastita.uslov_moduli_zabranjeni()
-- The modules the user is refused; null without a login, so a module's rule refuses then too.
create or replace function zastita.uslov_moduli_zabranjeni()
 returns text[]
 language plpgsql
 immutable parallel restricted
as $function$ declare d text[]; begin select m.moduli_zabranjeni into d from prijava.moja_prava m; return d; end; $function$;
revoke all on function zastita.uslov_moduli_zabranjeni() from public;
grant execute on function zastita.uslov_moduli_zabranjeni() to public;
grant execute on function zastita.uslov_moduli_zabranjeni() to zpv_akcije;
