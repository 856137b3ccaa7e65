-- zpvdb: superuser
-- One owner role for the whole installation. Every workstation connects with the same role,
-- so that role must own nothing: the role zpv_vlasnik (no login) owns the database, every
-- schema, table, view, sequence and function, and the workstation role gets only the
-- privileges the program uses. The files after this one run as the owner.

do $$
begin
    if not exists (select 1 from pg_catalog.pg_roles where rolname = 'zpv_vlasnik') then
        create role zpv_vlasnik nologin;
    end if;
end
$$;
-- backend_start of the own session, which the login's session record is keyed by.
grant pg_read_all_stats to zpv_vlasnik;

-- Whatever the workstation role or the login's former role owns moves to the owner.
do $$
declare
    r text := current_setting('zpvdb.role');
    o record;
begin
    execute format('alter database %I owner to zpv_vlasnik', current_database());
    for o in select n.nspname from pg_catalog.pg_namespace n
              where pg_catalog.pg_get_userbyid(n.nspowner) in (r, 'zpv_prijava') loop
        execute format('alter schema %I owner to zpv_vlasnik', o.nspname);
    end loop;
    -- A sequence that belongs to a column follows its table.
    for o in select n.nspname, c.relname, c.relkind
               from pg_catalog.pg_class c join pg_catalog.pg_namespace n on n.oid = c.relnamespace
              where pg_catalog.pg_get_userbyid(c.relowner) in (r, 'zpv_prijava')
                and c.relkind in ('r', 'p', 'v', 'm', 'f', 'S')
                and not exists (select 1 from pg_catalog.pg_depend d
                                 where d.classid = 'pg_catalog.pg_class'::regclass
                                   and d.objid = c.oid and d.deptype in ('a', 'i')
                                   and d.refclassid = 'pg_catalog.pg_class'::regclass)
              order by c.relkind = 'v' desc loop
        execute format('alter %s %I.%I owner to zpv_vlasnik',
                       case o.relkind when 'v' then 'view' when 'm' then 'materialized view'
                                      when 'S' then 'sequence' when 'f' then 'foreign table'
                                      else 'table' end,
                       o.nspname, o.relname);
    end loop;
    for o in select p.oid::regprocedure as f, p.prokind
               from pg_catalog.pg_proc p
              where pg_catalog.pg_get_userbyid(p.proowner) in (r, 'zpv_prijava') loop
        execute format('alter %s %s owner to zpv_vlasnik',
                       case o.prokind when 'a' then 'aggregate' else 'routine' end, o.f);
    end loop;
    for o in select t.oid::regtype as t
               from pg_catalog.pg_type t
              where pg_catalog.pg_get_userbyid(t.typowner) in (r, 'zpv_prijava')
                and (t.typtype in ('d', 'e', 'r')
                     or (t.typtype = 'c' and (select c.relkind from pg_catalog.pg_class c
                                               where c.oid = t.typrelid) = 'c')) loop
        execute format('alter type %s owner to zpv_vlasnik', o.t);
    end loop;
end
$$;

-- What the workstation role may do: connect; use the program's schemas; read and write rows
-- (the guards and policies of the next file narrow it); take numbers from sequences. No schema
-- of its own, no DDL, no TRUNCATE, no triggers or references (session tables: zpvdb grants them).
do $$
declare
    r text := quote_ident(current_setting('zpvdb.role'));
    s text;
begin
    execute format('revoke all on database %I from public', current_database());
    execute format('revoke all on database %I from %s', current_database(), r);
    execute format('grant connect on database %I to %s', current_database(), r);
    for s in select n.nspname from pg_catalog.pg_namespace n
              where n.nspname in ('root', 'funkcije', 'public', 'posl', 'prijava')
                 or n.nspname ~ '^posl[0-9]{4}$' loop
        execute format('revoke create on schema %I from public', s);
        execute format('revoke all on schema %I from %s', s, r);
        execute format('grant usage on schema %I to %s', s, r);
        execute format('revoke all on all tables in schema %I from %s', s, r);
        execute format('revoke all on all sequences in schema %I from %s', s, r);
        if s <> 'prijava' then
            execute format('grant select, insert, update, delete on all tables in schema %I to %s',
                           s, r);
            execute format('grant usage, select, update on all sequences in schema %I to %s',
                           s, r);
        end if;
    end loop;
    -- What the owner makes later (a module's tables, a new business year) is granted the same.
    execute format('alter default privileges for role zpv_vlasnik '
                   'grant select, insert, update, delete on tables to %s', r);
    execute format('alter default privileges for role zpv_vlasnik '
                   'grant usage, select, update on sequences to %s', r);
    execute format('alter default privileges for role zpv_vlasnik grant usage on schemas to %s', r);

    -- Users: the hash is never read; code, group and login name change only through the
    -- checking functions (next file), as do adding and removing a user.
    execute format('revoke all on root.korisnik from %s', r);
    execute format('grant select (sifra, grupa, username, uid, ime, prezime, pol, rodjenje, '
                   'funkcija, jmbg, lkbr, tel, acc_server, acc_mail, acc_user, acc_pass, acc_ssl, '
                   'acc_port, status) on root.korisnik to %s', r);
    execute format('grant update (uid, ime, prezime, pol, rodjenje, funkcija, jmbg, lkbr, tel, '
                   'acc_server, acc_mail, acc_user, acc_pass, acc_ssl, acc_port, status) '
                   'on root.korisnik to %s', r);
end
$$;

-- The server's rights: the functions the policies call (the workstation role reaches them)
-- and the tables only the owner reads (installation flag, mail key, encrypted mail passwords,
-- the registry of policies), whose grants the next file takes back.
create schema zastita authorization zpv_vlasnik;
revoke all on schema zastita from public;
do $$
begin
    execute format('grant usage on schema zastita to %I', current_setting('zpvdb.role'));
end
$$;
