-- zpvdb: superuser
-- Who is logged in on a connection. Every workstation logs in to the database with one shared
-- role, which owns the program's tables; a setting or a table of that role could be changed by
-- any session. The record of logged-in sessions therefore belongs to the role zpv_prijava
-- (no login), and only its functions write it: login() after a proven password, logout().
-- The login passwords move to the same role: the shared role reads users and writes every
-- column but the password, which only korisnik_lozinka() sets.

do $$
begin
    if not exists (select 1 from pg_roles where rolname = 'zpv_prijava') then
        create role zpv_prijava nologin;
    end if;
end
$$;
-- backend_start of the own session, to tell a new connection from an old one with the same pid.
grant pg_read_all_stats to zpv_prijava;

create schema prijava authorization zpv_prijava;
revoke all on schema prijava from public;

create table prijava.sesija (
    pid      int primary key,
    pocetak  timestamptz not null,
    korisnik char(2) not null,
    kljuc    text -- SHA-256 of the key a reconnect of this login presents (sesija_kljuc)
);
alter table prijava.sesija owner to zpv_prijava;

alter table root.korisnik owner to zpv_prijava;
-- The login finds a name trimmed and in upper case: two names that it would take for one are one.
create unique index korisnik_username_prijava on root.korisnik (upper(btrim(username)));

-- The workstation role of this database (the upgrade sets it).
do $$
declare
    r text := quote_ident(current_setting('zpvdb.role'));
begin
    execute 'grant usage on schema prijava to ' || r;
    execute 'grant select, delete, references, trigger on root.korisnik to ' || r;
    execute 'grant insert (sifra, grupa, username, uid, ime, prezime, pol, rodjenje, funkcija, '
            'jmbg, lkbr, tel, acc_server, acc_mail, acc_user, acc_pass, acc_ssl, acc_port, '
            'status) on root.korisnik to ' || r;
    execute 'grant update (sifra, grupa, username, uid, ime, prezime, pol, rodjenje, funkcija, '
            'jmbg, lkbr, tel, acc_server, acc_mail, acc_user, acc_pass, acc_ssl, acc_port, '
            'status) on root.korisnik to ' || r;
end
$$;
grant usage on schema root, public, funkcije to zpv_prijava;
grant select on root.korisnik_grupa to zpv_prijava;

-- The user logged in on this connection, or NULL.
create function prijava.korisnik()
returns char(2)
language sql stable security definer set search_path = pg_catalog as $$
    select s.korisnik
    from prijava.sesija s
    join pg_stat_activity a on a.pid = s.pid and a.backend_start = s.pocetak
    where s.pid = pg_backend_pid();
$$;

-- True when the user logged in on this connection belongs to the administrators' group.
create function prijava.administrator()
returns bool
language sql stable security definer set search_path = pg_catalog as $$
    select exists (select 1 from root.korisnik k
                   where k.sifra = prijava.korisnik() and k.grupa = '001');
$$;

create or replace function funkcije.login(p_username text, p_password text)
returns setof root.korisnik
language plpgsql volatile security definer set search_path = pg_catalog as $$
declare
    k root.korisnik;
begin
    delete from prijava.sesija s
     where s.pid = pg_backend_pid()
        or not exists (select 1 from pg_stat_activity a where a.pid = s.pid);
    -- A wrong name or password gives no row and never an error (an error would log the call).
    select * into k from root.korisnik
     where username = upper(btrim(p_username))
       and password is not null
       and password = public.crypt(upper(btrim(p_password))::text, password::text);
    if not found then
        return;
    end if;
    if k.password !~ '^\$2[aby]\$[0-9]{2}\$' or substr(k.password, 5, 2) < '10' then
        update root.korisnik
           set password = public.crypt(upper(btrim(p_password))::text, public.gen_salt('bf', 10))
         where sifra = k.sifra;
    end if;
    insert into prijava.sesija (pid, pocetak, korisnik)
    select pg_backend_pid(), a.backend_start, k.sifra
      from pg_stat_activity a where a.pid = pg_backend_pid();
    k.password := null; -- the hash never leaves the server
    return next k;
end;
$$;

create or replace function funkcije.logout()
returns void
language sql volatile security definer set search_path = pg_catalog as $$
    delete from prijava.sesija where pid = pg_backend_pid();
$$;

-- A key for this login: a new connection that presents it (a reconnect after a lost link)
-- continues the login without the password. Only the logged-in session gets one; the server
-- keeps only its hash; a new key replaces the old one and logout() ends it.
create function funkcije.sesija_kljuc()
returns text
language plpgsql volatile security definer set search_path = pg_catalog as $$
declare
    k text := encode(public.gen_random_bytes(32), 'hex');
begin
    update prijava.sesija set kljuc = encode(public.digest(k, 'sha256'), 'hex')
     where pid = pg_backend_pid() and korisnik = prijava.korisnik();
    if not found then
        return null;
    end if;
    return k;
end;
$$;

-- Continues on this connection the login that handed out the key; false for an unknown key.
create function funkcije.sesija_nastavi(p_kljuc text)
returns bool
language plpgsql volatile security definer set search_path = pg_catalog as $$
declare
    h text := encode(public.digest(coalesce(p_kljuc, ''), 'sha256'), 'hex');
    k char(2);
begin
    delete from prijava.sesija where kljuc = h returning korisnik into k;
    delete from prijava.sesija where pid = pg_backend_pid();
    if k is null then
        return false;
    end if;
    insert into prijava.sesija (pid, pocetak, korisnik, kljuc)
    select pg_backend_pid(), a.backend_start, k, h
      from pg_stat_activity a where a.pid = pg_backend_pid();
    return true;
end;
$$;

create or replace function funkcije.log()
returns char(2)
language sql stable as $$
    select prijava.korisnik();
$$;

-- Stores a password as a bcrypt hash, upper-cased and trimmed as login() compares it. A user
-- changes his own password; another user's only an administrator's session, or the installer
-- (a superuser session); while no administrator has a password yet, an administrator's first
-- one may be set (a new installation).
create or replace function funkcije.korisnik_lozinka(p_sifra text, p_password text)
returns void
language plpgsql volatile security definer set search_path = pg_catalog as $$
begin
    if coalesce(btrim(p_password), '') = '' then
        raise exception 'Lozinka ne sme biti prazna.' using errcode = '22023';
    end if;
    if not (coalesce(prijava.korisnik() = p_sifra, false)
            or prijava.administrator()
            or (select rolsuper from pg_roles where rolname = session_user)
            or (not exists (select 1 from root.korisnik
                            where grupa = '001' and password is not null)
                and exists (select 1 from root.korisnik
                            where sifra = p_sifra and grupa = '001'))) then
        raise exception 'Lozinku drugog korisnika može da promeni samo administrator.'
            using errcode = '42501';
    end if;
    update root.korisnik
       set password = public.crypt(upper(btrim(p_password))::text, public.gen_salt('bf', 10))
     where sifra = p_sifra;
end;
$$;

alter function prijava.korisnik() owner to zpv_prijava;
alter function prijava.administrator() owner to zpv_prijava;
alter function funkcije.login(text, text) owner to zpv_prijava;
alter function funkcije.logout() owner to zpv_prijava;
alter function funkcije.sesija_kljuc() owner to zpv_prijava;
alter function funkcije.sesija_nastavi(text) owner to zpv_prijava;
alter function funkcije.korisnik_lozinka(text, text) owner to zpv_prijava;
revoke all on function prijava.korisnik(), prijava.administrator() from public;
do $$
declare
    r text := quote_ident(current_setting('zpvdb.role'));
begin
    execute 'grant execute on function prijava.korisnik(), prijava.administrator() to ' || r;
end
$$;
