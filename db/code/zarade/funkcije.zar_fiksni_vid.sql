-- zpvdb: function funkcije.zar_fiksni_vid(character,character)
-- What a contract's fixed net covers besides the price of work (C nothing, T meal pay, R holiday
-- pay, Z both): that part is then not paid again.
create or replace function funkcije.zar_fiksni_vid(p_klijent character, p_ugovor character)
 returns character
 language plpgsql
 stable
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    v char(1);
begin
    select u.fix_neto_vid into v from root.radnici_ugovori u
    where u.klijent = p_klijent and u.broj = p_ugovor;
    return coalesce(v, 'C');
end;
$function$;
