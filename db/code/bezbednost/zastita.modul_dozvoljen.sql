-- zpvdb: function zastita.modul_dozvoljen(text[])
-- For the server functions' own checks: whether the logged-in user may use one of the modules
-- named (read every time, like zastita.firme()). No login: false.
create or replace function zastita.modul_dozvoljen(p_moduli text[])
 returns boolean
 language plpgsql
 stable parallel restricted
as $function$
declare
    d text[];
begin
    select m.moduli_zabranjeni into d from prijava.moja_prava m;
    return coalesce(not (p_moduli operator(pg_catalog.<@) d), false);
end;
$function$;
revoke all on function zastita.modul_dozvoljen(text[]) from public;
grant execute on function zastita.modul_dozvoljen(text[]) to public;
