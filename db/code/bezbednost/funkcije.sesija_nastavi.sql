-- zpvdb: function funkcije.sesija_nastavi(text)
-- Continues on this connection the login that handed out the key; false for an unknown key and
-- for a user who is gone, inactive or of an inactive group.
create or replace function funkcije.sesija_nastavi(p_kljuc text)
 returns boolean
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
 set lock_timeout to '5s'
as $function$
declare
    h text := pg_catalog.encode(public.digest(coalesce(p_kljuc, ''), 'sha256'), 'hex');
    k char(2);
begin
    perform zastita.prijava_van_transakcije('Nastavak prijave');
    select s.korisnik into k from prijava.sesija s
      join root.korisnik u on u.sifra = s.korisnik
      left join root.korisnik_grupa g on g.sifra = u.grupa
     where s.kljuc = h and u.status is not false and g.status is not false;
    if k is null then
        if exists (select 1 from prijava.sesija s where s.pid = pg_catalog.pg_backend_pid()) then
            delete from prijava.sesija s where s.pid = pg_catalog.pg_backend_pid();
        end if;
        return false;
    end if;
    delete from prijava.sesija s where s.kljuc = h or s.pid = pg_catalog.pg_backend_pid();
    insert into prijava.sesija (pid, pocetak, korisnik, kljuc)
    select pg_catalog.pg_backend_pid(), a.backend_start, k, h
      from pg_catalog.pg_stat_activity a where a.pid = pg_catalog.pg_backend_pid();
    return true;
end;
$function$;
