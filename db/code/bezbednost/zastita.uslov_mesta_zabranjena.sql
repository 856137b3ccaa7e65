-- zpvdb: function zastita.uslov_mesta_zabranjena()
-- The numbering places and units the user's group is refused, for the policies of documents,
-- their lines and search rows; folded into the plan once per statement.
create or replace function zastita.uslov_mesta_zabranjena()
 returns text[]
 language plpgsql
 immutable parallel restricted
as $function$ declare d text[]; begin select m.mesta_zabranjena into d from prijava.moja_prava m; return coalesce(d, '{}'); end; $function$;
revoke all on function zastita.uslov_mesta_zabranjena() from public;
grant execute on function zastita.uslov_mesta_zabranjena() to public;
grant execute on function zastita.uslov_mesta_zabranjena() to zpv_akcije;
