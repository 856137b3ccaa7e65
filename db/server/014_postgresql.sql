-- zpvdb: superuser
-- Keys that continue a login on a new connection after a lost link. They live apart from the
-- record of logged-in sessions, whose rows of ended connections any login clears: a reconnect
-- after a server restart, or after another workstation logged in meanwhile, still finds its
-- key. The server keeps only the key's SHA-256; one connection holds a key at a time.
-- This file may run before the login's own file (a new database): the functions' bodies name
-- prijava objects that exist by the time they are called.

do $$
begin
    if not exists (select 1 from pg_catalog.pg_roles where rolname = 'zpv_prijava') then
        create role zpv_prijava nologin;
    end if;
end
$$;
grant usage on schema root, public, funkcije to zpv_prijava;

create schema prijava_kljucevi authorization zpv_prijava;
revoke all on schema prijava_kljucevi from public;

create table prijava_kljucevi.kljuc (
    hash     text primary key,
    korisnik char(2) not null,
    pid      int not null,          -- the connection that holds the key now
    pocetak  timestamptz not null,  -- its backend_start, to tell it from a later one of that pid
    koriscen timestamptz not null default pg_catalog.now()
);
alter table prijava_kljucevi.kljuc owner to zpv_prijava;
revoke all on prijava_kljucevi.kljuc from public;

-- A key for the login of this connection; a new one replaces the connection's former key.
-- Keys of ended connections unused for a day are dropped here.
create function funkcije.prijava_kljuc()
returns text
language plpgsql volatile security definer set search_path = pg_catalog, pg_temp as $$
declare
    k text := pg_catalog.encode(public.gen_random_bytes(32), 'hex');
    u char(2) := prijava.korisnik();
    s timestamptz;
begin
    if u is null then
        return null;
    end if;
    select a.backend_start into s
      from pg_catalog.pg_stat_activity a where a.pid = pg_catalog.pg_backend_pid();
    delete from prijava_kljucevi.kljuc c
     where (c.pid = pg_catalog.pg_backend_pid() and c.pocetak = s)
        or (c.koriscen < pg_catalog.now() - interval '1 day'
            and not exists (select 1 from pg_catalog.pg_stat_activity a
                            where a.pid = c.pid and a.backend_start = c.pocetak));
    insert into prijava_kljucevi.kljuc (hash, korisnik, pid, pocetak)
    values (pg_catalog.encode(public.digest(k, 'sha256'), 'hex'), u,
            pg_catalog.pg_backend_pid(), s);
    return k;
end;
$$;

-- Continues on this connection the login that handed out the key, whatever other sessions did
-- meanwhile; the key's former connection is logged out. False for an unknown key or a user
-- who is gone.
create function funkcije.prijava_nastavi(p_kljuc text)
returns bool
language plpgsql volatile security definer set search_path = pg_catalog, pg_temp as $$
declare
    h text := pg_catalog.encode(public.digest(coalesce(p_kljuc, ''), 'sha256'), 'hex');
    c prijava_kljucevi.kljuc;
    s timestamptz;
begin
    select * into c from prijava_kljucevi.kljuc where hash = h for update;
    if not found then
        return false;
    end if;
    if not exists (select 1 from root.korisnik k where k.sifra = c.korisnik) then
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
$$;

-- The logout ends the key this connection holds.
create function funkcije.prijava_kraj()
returns void
language sql volatile security definer set search_path = pg_catalog, pg_temp as $$
    delete from prijava_kljucevi.kljuc c
     where c.pid = pg_catalog.pg_backend_pid()
       and c.pocetak = (select a.backend_start from pg_catalog.pg_stat_activity a
                         where a.pid = pg_catalog.pg_backend_pid());
$$;

alter function funkcije.prijava_kljuc() owner to zpv_prijava;
alter function funkcije.prijava_nastavi(text) owner to zpv_prijava;
alter function funkcije.prijava_kraj() owner to zpv_prijava;
