-- zpvdb: function funkcije.prijava_nastavi(text)
-- Continues on this connection the login that handed out the key, whatever other sessions did
-- meanwhile; the key's former connection is logged out. False for an unknown key, and the key
-- ends, for a user who is gone, inactive or of an inactive group.
create or replace function funkcije.prijava_nastavi(p_kljuc text)
 returns boolean
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
 set lock_timeout to '5s'
as $function$
declare
    h text := pg_catalog.encode(public.digest(coalesce(p_kljuc, ''), 'sha256'), 'hex');
    c prijava_kljucevi.kljuc;
    s timestamptz;
begin
    perform zastita.prijava_van_transakcije('Nastavak prijave');
    select * into c from prijava_kljucevi.kljuc where hash = h for update;
    if not found then
        return false;
    end if;
    if not exists (select 1 from root.korisnik k
                    left join root.korisnik_grupa g on g.sifra = k.grupa
                   where k.sifra = c.korisnik and k.status is not false and g.status is not false) then
        delete from prijava_kljucevi.kljuc where hash = h;
        return false;
    end if;
    select a.backend_start into s
      from pg_catalog.pg_stat_activity a where a.pid = pg_catalog.pg_backend_pid();
    delete from prijava.sesija
     where (pid = c.pid and pocetak = c.pocetak) or pid = pg_catalog.pg_backend_pid();
    insert into prijava.sesija (pid, pocetak, korisnik)
    values (pg_catalog.pg_backend_pid(), s, c.korisnik);
    update prijava_kljucevi.kljuc
       set pid = pg_catalog.pg_backend_pid(), pocetak = s, koriscen = pg_catalog.now()
     where hash = h;
    return true;
end;
$function$;
