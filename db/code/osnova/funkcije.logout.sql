-- zpvdb: function funkcije.logout()
-- The logout ends the session's row, so the connection proves nobody any more; refused inside a
-- longer transaction, whose rollback would bring the row back.
create or replace function funkcije.logout()
 returns void
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
 set lock_timeout to '5s'
as $function$
begin
    perform zastita.prijava_van_transakcije('Odjava');
    -- A session without a login writes nothing (and takes no lock).
    if exists (select 1 from prijava.sesija s where s.pid = pg_catalog.pg_backend_pid()) then
        delete from prijava.sesija s where s.pid = pg_catalog.pg_backend_pid();
    end if;
end;
$function$;
