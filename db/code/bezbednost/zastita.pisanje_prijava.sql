-- zpvdb: function zastita.pisanje_prijava()
-- Behind the statement trigger zastita_prijava of every table: a session nobody is logged in
-- to writes nothing (the owner and the installer excepted).
create or replace function zastita.pisanje_prijava()
 returns trigger
 language plpgsql
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
begin
    -- Checked once per statement; the owner first, the cheapest answer.
    if current_user = 'zpv_vlasnik' or exists (select 1 from prijava.moja_prava)
       or zastita.instalater() then
        return null;
    end if;
    raise exception 'Upis u tabelu % nije dozvoljen bez prijave korisnika.', tg_table_name
        using errcode = '42501';
end;
$function$;
