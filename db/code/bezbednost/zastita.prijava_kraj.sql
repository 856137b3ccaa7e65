-- zpvdb: function zastita.prijava_kraj(character,boolean)
-- Ends a user's logins: his reconnect keys and the session rows of his connections. A user who
-- changes his own password keeps the connection he changed it from.
create or replace function zastita.prijava_kraj(p_korisnik character, p_osim_ove boolean)
 returns void
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    s timestamptz;
begin
    if p_osim_ove then
        select a.backend_start into s
          from pg_catalog.pg_stat_activity a where a.pid = pg_catalog.pg_backend_pid();
    end if;
    delete from prijava_kljucevi.kljuc c
     where c.korisnik = p_korisnik
       and not (p_osim_ove and c.pid = pg_catalog.pg_backend_pid() and c.pocetak = s);
    if exists (select 1 from prijava.sesija x where x.korisnik = p_korisnik
                  and not (p_osim_ove and x.pid = pg_catalog.pg_backend_pid())) then
        delete from prijava.sesija x
         where x.korisnik = p_korisnik and not (p_osim_ove and x.pid = pg_catalog.pg_backend_pid());
    end if;
end;
$function$;
revoke all on function zastita.prijava_kraj(character,boolean) from public;
