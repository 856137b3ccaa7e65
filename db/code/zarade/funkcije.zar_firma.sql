-- zpvdb: function funkcije.zar_firma(character)
-- The two that compute a month run as the owner, so the firm policies are not weighed again
-- for each of the month's statements; they check the session's right to the firm once.
create or replace function funkcije.zar_firma(p_klijent character)
 returns void
 language plpgsql
 stable
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
begin
    -- The installation and the owner (demo rows) compute any firm.
    if pg_catalog.pg_has_role(session_user, 'zpv_vlasnik', 'USAGE') or zastita.instalater() then
        return;
    end if;
    if p_klijent is null or not (p_klijent = any (zastita.firme())) then
        raise exception 'Obračun zarada firme % nije dozvoljen.', p_klijent using errcode = '42501';
    end if;
    if not zastita.modul_dozvoljen('{ZARADE}') then
        raise exception 'Obračun zarada nije dozvoljen: meni grupe korisnika ne otvara zarade.' using errcode = '42501';
    end if;
end;
$function$;
