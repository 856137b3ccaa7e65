-- zpvdb: function zastita.vrste_izuzete()
-- The kinds whose own right says otherwise than the group's "*" right, for the server
-- functions' own checks (zastita.dokumenti_dozvoljeni), read where the policies read them.
create or replace function zastita.vrste_izuzete()
 returns character[]
 language plpgsql
 stable parallel restricted
as $function$
declare
    v bpchar[];
begin
    select m.vrste_izuzete into v from prijava.moja_prava m;
    return coalesce(v, '{}');
end;
$function$;
