-- zpvdb: function zastita.uslov_sve()
-- True when the session sees every row (every firm, every kind, no exception): the policies'
-- rules fold away and a query plans as if it had none.
create or replace function zastita.uslov_sve()
 returns boolean
 language plpgsql
 immutable parallel restricted
as $function$ declare d bool; begin select m.sve into d from prijava.moja_prava m; return coalesce(d, null); end; $function$;
revoke all on function zastita.uslov_sve() from public;
grant execute on function zastita.uslov_sve() to public;
grant execute on function zastita.uslov_sve() to zpv_akcije;
