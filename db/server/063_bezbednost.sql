-- The login's functions that cannot be turned against it: every security-definer function sets
-- the search path "pg_catalog, pg_temp" (the session's temporary schema last, so a temporary
-- view named like a catalog or project table is never found first) and names every object
-- with its schema. Users are added, removed, regrouped and renamed only by an administrator,
-- through the functions below; administrators' tables change only in an administrator's
-- session; mail passwords are kept encrypted.

-- A table only the owner reads: the workstation role's default grants are taken back.
create function zastita.samo_vlasniku(p_tabela regclass)
returns void
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
    execute pg_catalog.format('revoke all on %s from %I', p_tabela, current_setting('zpvdb.role'));
end;
$$;
revoke all on function zastita.samo_vlasniku(regclass) from public;

-- The first administrator of a new installation: zpvdb create sets the flag while no
-- administrator has a password yet, and setting that first password clears it.
create table zastita.instalacija (
    prvi_administrator bool not null
);
insert into zastita.instalacija (prvi_administrator) values (false);

-- The user logged in on this connection, or NULL. The policies ask it in every statement: the
-- own backend's start is read alone, not the whole activity view, and the plan is kept.
create or replace function prijava.korisnik()
returns char(2)
language plpgsql stable security definer set search_path = pg_catalog, pg_temp as $$
declare
    k char(2);
begin
    select s.korisnik into k
    from prijava.sesija s
    where s.pid = pg_catalog.pg_backend_pid()
      and s.pocetak = (select a.backend_start
                       from pg_catalog.pg_stat_get_activity(pg_catalog.pg_backend_pid()) a);
    return k;
end;
$$;

-- The rest of the login's definer functions name the project's objects with their schema
-- already; what they name without one is the catalog's, found before the temporary schema.
alter function prijava.administrator() set search_path = pg_catalog, pg_temp;
alter function funkcije.login(text, text) set search_path = pg_catalog, pg_temp;
alter function funkcije.logout() set search_path = pg_catalog, pg_temp;
alter function funkcije.sesija_kljuc() set search_path = pg_catalog, pg_temp;
alter function funkcije.sesija_nastavi(text) set search_path = pg_catalog, pg_temp;

-- True for the installer's own session (a superuser), which sets up users before anyone logs in.
create function zastita.instalater()
returns bool
language sql stable security definer set search_path = pg_catalog, pg_temp as $$
    select coalesce((select r.rolsuper from pg_catalog.pg_roles r where r.rolname = session_user),
                    false);
$$;

-- A user changes his own password; another user's only an administrator's session or the
-- installer; the first administrator's once, while the installation flag allows it.
create or replace function funkcije.korisnik_lozinka(p_sifra text, p_password text)
returns void
language plpgsql volatile security definer set search_path = pg_catalog, pg_temp as $$
begin
    if coalesce(pg_catalog.btrim(p_password), '') = '' then
        raise exception 'Lozinka ne sme biti prazna.' using errcode = '22023';
    end if;
    if not (coalesce(prijava.korisnik() = p_sifra, false) or prijava.administrator()
            or zastita.instalater()) then
        update zastita.instalacija set prvi_administrator = false
         where prvi_administrator
           and exists (select 1 from root.korisnik k where k.sifra = p_sifra and k.grupa = '001');
        if not found then
            raise exception 'Lozinku drugog korisnika može da promeni samo administrator.'
                using errcode = '42501';
        end if;
    end if;
    update root.korisnik
       set password = public.crypt(pg_catalog.upper(pg_catalog.btrim(p_password)),
                                   public.gen_salt('bf', 10))
     where sifra = p_sifra;
end;
$$;

-- Writes on administrators' tables: an administrator's session, the installer, or the owner
-- (an upgrade file, a definer function, a cascade) only.
create function zastita.samo_administrator()
returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
    if pg_catalog.pg_has_role(current_user, 'zpv_vlasnik', 'USAGE') or prijava.administrator() then
        return null;
    end if;
    raise exception 'Podatke administracije (%) menja samo administrator.', tg_table_name
        using errcode = '42501';
end;
$$;

-- A new administrators' table is guarded by one call in the file that makes it.
create function zastita.administratorska(p_tabela regclass)
returns void
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
    execute pg_catalog.format('create or replace trigger zastita_admin before insert or update '
                              'or delete or truncate on %s for each statement '
                              'execute function zastita.samo_administrator()', p_tabela);
end;
$$;
revoke all on function zastita.administratorska(regclass) from public;

select zastita.administratorska(t::regclass)
from unnest(array['root.korisnik', 'root.korisnik_grupa', 'root.korisnik_grupa_klijent',
                  'root.korisnik_grupa_oj', 'root.korisnik_grupa_mbroj', 'root.korisnik_grupa_vd',
                  'root.korisnik_grupa_meni', 'root.korisnik_identitet', 'root.meniji',
                  'root.vd', 'root.postavke']) t;

-- Adding, removing, regrouping and renaming users: an administrator's session only.
create function zastita.samo_administrator_sesija(p_radnja text)
returns void
language plpgsql stable set search_path = pg_catalog, pg_temp as $$
begin
    if not (prijava.administrator() or zastita.instalater()) then
        raise exception '% može samo administrator.', p_radnja using errcode = '42501';
    end if;
end;
$$;

create function funkcije.korisnik_dodaj(p_sifra text, p_grupa text, p_username text)
returns void
language plpgsql volatile security definer set search_path = pg_catalog, pg_temp as $$
begin
    perform zastita.samo_administrator_sesija('Korisnika da upiše');
    insert into root.korisnik (sifra, grupa, username)
    values (p_sifra, nullif(p_grupa, ''), p_username);
end;
$$;

create function funkcije.korisnik_izmeni(p_sifra text, p_grupa text, p_username text)
returns void
language plpgsql volatile security definer set search_path = pg_catalog, pg_temp as $$
begin
    perform zastita.samo_administrator_sesija('Grupu i korisničko ime da promeni');
    update root.korisnik set grupa = nullif(p_grupa, ''), username = p_username
     where sifra = p_sifra;
    if not found then
        raise exception 'Korisnik % ne postoji.', p_sifra using errcode = 'P0002';
    end if;
end;
$$;

create function funkcije.korisnik_brisi(p_sifra text)
returns void
language plpgsql volatile security definer set search_path = pg_catalog, pg_temp as $$
begin
    perform zastita.samo_administrator_sesija('Korisnika da obriše');
    delete from root.korisnik where sifra = p_sifra;
end;
$$;

-- Mail passwords: encrypted with a key only the owner reads; the column keeps a mark that a
-- password is stored (the sender list offers only complete accounts) and takes any length.
create table zastita.kljuc (
    kljuc text not null
);
insert into zastita.kljuc (kljuc) values (pg_catalog.encode(public.gen_random_bytes(32), 'hex'));

-- klijent '' is the user's own account, a firm code his identity for that firm.
create table zastita.mail_lozinka (
    korisnik char(2) not null,
    klijent  char(3) not null,
    sifra    bytea not null,
    primary key (korisnik, klijent)
);

alter table root.korisnik alter column acc_pass type text;
alter table root.korisnik_identitet alter column acc_pass type text;

insert into zastita.mail_lozinka (korisnik, klijent, sifra)
select k.sifra, '', public.pgp_sym_encrypt(pg_catalog.rtrim(k.acc_pass),
                                           (select c.kljuc from zastita.kljuc c))
from root.korisnik k where coalesce(pg_catalog.btrim(k.acc_pass), '') <> '';
insert into zastita.mail_lozinka (korisnik, klijent, sifra)
select i.korisnik, i.klijent, public.pgp_sym_encrypt(pg_catalog.rtrim(i.acc_pass),
                                                     (select c.kljuc from zastita.kljuc c))
from root.korisnik_identitet i where coalesce(pg_catalog.btrim(i.acc_pass), '') <> '';
update root.korisnik set acc_pass = '********' where coalesce(pg_catalog.btrim(acc_pass), '') <> '';
update root.korisnik_identitet set acc_pass = '********'
 where coalesce(pg_catalog.btrim(acc_pass), '') <> '';

-- A written password goes into the encrypted store and the row keeps the mark; an empty one
-- keeps what is stored; a removed account takes its password along.
create function zastita.mail_lozinka_cuvanje()
returns trigger
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
    r jsonb := pg_catalog.to_jsonb(case when tg_op = 'DELETE' then old else new end);
    k char(2) := r ->> case when tg_table_name = 'korisnik' then 'sifra' else 'korisnik' end;
    f char(3) := case when tg_table_name = 'korisnik' then '' else r ->> 'klijent' end;
begin
    if tg_op = 'DELETE' then
        delete from zastita.mail_lozinka m
         where m.korisnik = k and (tg_table_name = 'korisnik' or m.klijent = f);
        return old;
    end if;
    if coalesce(pg_catalog.btrim(new.acc_pass), '') = '' or new.acc_pass = '********' then
        new.acc_pass := case when tg_op = 'UPDATE' then old.acc_pass end;
        return new;
    end if;
    insert into zastita.mail_lozinka (korisnik, klijent, sifra)
    values (k, f, public.pgp_sym_encrypt(new.acc_pass, (select c.kljuc from zastita.kljuc c)))
    on conflict (korisnik, klijent) do update set sifra = excluded.sifra;
    new.acc_pass := '********';
    return new;
end;
$$;

create trigger mail_lozinka before insert or update of acc_pass on root.korisnik
    for each row execute function zastita.mail_lozinka_cuvanje();
create trigger mail_lozinka before insert or update of acc_pass on root.korisnik_identitet
    for each row execute function zastita.mail_lozinka_cuvanje();
create trigger mail_lozinka_brisanje after delete on root.korisnik
    for each row execute function zastita.mail_lozinka_cuvanje();
create trigger mail_lozinka_brisanje after delete on root.korisnik_identitet
    for each row execute function zastita.mail_lozinka_cuvanje();

-- Opening a business year runs DDL as the owner, after the administrator's password; the
-- schema script it copies is read through the catalog only.
alter function funkcije.godina_otvori(text, text, text)
    security definer set search_path = pg_catalog, pg_temp;
alter function funkcije.get_table_ddl(text, text) set search_path = pg_catalog, pg_temp;

select zastita.samo_vlasniku(t)
from unnest(array['zastita.instalacija', 'zastita.kljuc', 'zastita.mail_lozinka']::regclass[]) t;
