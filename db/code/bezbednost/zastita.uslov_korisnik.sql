-- zpvdb: function zastita.uslov_korisnik()
-- The logged-in user's code for the policies of his own rows (none without a login), folded
-- into the plan as the firm list is.
create or replace function zastita.uslov_korisnik()
 returns character
 language plpgsql
 immutable parallel restricted
as $function$ declare d char(2); begin select m.korisnik into d from prijava.moja_prava m; return coalesce(d, null); end; $function$;
revoke all on function zastita.uslov_korisnik() from public;
grant execute on function zastita.uslov_korisnik() to public;
grant execute on function zastita.uslov_korisnik() to zpv_akcije;
