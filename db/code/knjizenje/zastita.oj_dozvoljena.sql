-- zpvdb: function zastita.oj_dozvoljena(text,text)
-- True unless the logged-in user's group is refused the unit a document names (the headers'
-- unit rule, read once, for the owner's functions that post and reverse).
create or replace function zastita.oj_dozvoljena(p_klijent text, p_oj text)
 returns boolean
 language plpgsql
 stable security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    zabranjena text[];
begin
    if pg_catalog.pg_has_role(session_user, 'zpv_vlasnik', 'USAGE') or zastita.instalater() then
        return true;
    end if;
    select m.mesta_zabranjena into zabranjena from prijava.moja_prava m;
    return not coalesce((p_klijent || coalesce(p_oj, '')) = any (zabranjena), false);
end;
$function$;
revoke all on function zastita.oj_dozvoljena(text,text) from public;
