-- zpvdb: function zastita.uslov_vrste_izuzete()
-- The kinds whose own right says otherwise than the group's "*" right, for the kind rule;
-- folded into the plan once per statement.
create or replace function zastita.uslov_vrste_izuzete()
 returns character[]
 language plpgsql
 immutable parallel restricted
as $function$ declare d bpchar[]; begin select m.vrste_izuzete into d from prijava.moja_prava m; return coalesce(d, '{}'); end; $function$;
revoke all on function zastita.uslov_vrste_izuzete() from public;
grant execute on function zastita.uslov_vrste_izuzete() to public;
grant execute on function zastita.uslov_vrste_izuzete() to zpv_akcije;
