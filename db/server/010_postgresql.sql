-- Database access: schemas, the shared row id, users, settings, business years and the server
-- functions that login, logging and the year opening rely on.

create schema if not exists root;
create schema if not exists funkcije;
-- The model of a business year: every year-schema table is created here and in each
-- posl<year>; a new year copies it (get_table_ddl).
create schema if not exists posl;

-- One row id for every table written by oid, unique across tables and years.
create sequence if not exists public.oid_seq;

create table public.godina (
    godina   char(4) primary key check (godina ~ '^[0-9]{4}$'),
    datum_od date,
    datum_do date,
    br_dana  int,
    owner_id char(2)
);

create table root.korisnik_grupa (
    sifra  char(3) primary key,
    naziv  char(30) not null check (btrim(naziv) <> ''),
    status bool
);

create table root.korisnik (
    sifra      char(2) primary key,
    grupa      char(3) references root.korisnik_grupa (sifra),
    username   char(10) not null unique,
    password   text,
    uid        int,
    ime        char(15),
    prezime    char(15),
    pol        char(1),
    rodjenje   date,
    funkcija   char(30),
    jmbg       char(15),
    lkbr       char(10),
    tel        char(12),
    acc_server char(50),
    acc_mail   char(50),
    acc_user   char(50),
    acc_pass   char(20),
    acc_ssl    bool,
    acc_port   int,
    status     bool
);

create table root.postavke (
    sifra    text not null unique,
    naziv    text,
    sadrzaj  text,
    pripada  text,
    vrednost text[],
    poredak  int,
    status   bool,
    oid      bigint not null default nextval('public.oid_seq') unique
);

-- Who is logged in on this connection: login() remembers it, log() answers it.
create or replace function funkcije.login(p_username text, p_password text)
returns setof root.korisnik
language plpgsql volatile as $$
declare
    k root.korisnik;
begin
    -- A wrong name or password gives no row and never an error (an error would log the call).
    select * into k from root.korisnik
     where username = upper(btrim(p_username))
       and password is not null
       and password = public.crypt(upper(btrim(p_password)), password);
    if not found then
        perform set_config('zpv.korisnik', '', false);
        return;
    end if;
    perform set_config('zpv.korisnik', k.sifra, false);
    k.password := null; -- the hash never leaves the server
    return next k;
end;
$$;

create or replace function funkcije.logout()
returns void
language sql volatile as $$
    select set_config('zpv.korisnik', '', false);
$$;

create or replace function funkcije.log()
returns char(2)
language sql stable as $$
    select nullif(current_setting('zpv.korisnik', true), '')::char(2);
$$;

-- Stores a password as a salted hash; upper-cased and trimmed as login() compares it.
create or replace function funkcije.korisnik_lozinka(p_sifra text, p_password text)
returns void
language sql volatile as $$
    update root.korisnik
       set password = public.crypt(upper(btrim(p_password)), public.gen_salt('bf'))
     where sifra = p_sifra;
$$;

create or replace function funkcije.eoy(d date)
returns date
language sql immutable as $$
    select (date_trunc('year', d) + interval '1 year - 1 day')::date;
$$;

create or replace function funkcije.eom(d date)
returns date
language sql immutable as $$
    select (date_trunc('month', d) + interval '1 month - 1 day')::date;
$$;

-- Control digits of a bank account: 98 - (bank||account||'00') mod 97, two digits.
create or replace function funkcije.modul97(t text)
returns text
language plpgsql immutable as $$
declare
    digits text := lpad(btrim(substr(t, 1, 3)), 3, '0') || substr(t, 4);
begin
    if digits !~ '^[0-9]+$' then
        return null;
    end if;
    return lpad((98 - ((digits || '00')::numeric % 97))::int::text, 2, '0');
end;
$$;

-- A personal identity number: 13 digits, a real birth date (DDMMYYY) and the mod-11 control digit.
create or replace function funkcije.jmbg_check(t text)
returns bool
language plpgsql immutable as $$
declare
    s text := btrim(t);
    d int[];
    m int;
    y int;
begin
    if s is null or s !~ '^[0-9]{13}$' then
        return false;
    end if;
    select array_agg(substr(s, i, 1)::int order by i) into d from generate_series(1, 13) i;
    m := 11 - ((7 * (d[1] + d[7]) + 6 * (d[2] + d[8]) + 5 * (d[3] + d[9]) + 4 * (d[4] + d[10])
                + 3 * (d[5] + d[11]) + 2 * (d[6] + d[12])) % 11);
    if m > 9 then
        m := 0;
    end if;
    if m <> d[13] then
        return false;
    end if;
    y := substr(s, 5, 3)::int;
    y := case when y >= 800 then 1000 + y else 2000 + y end;
    return make_date(y, substr(s, 3, 2)::int, substr(s, 1, 2)::int) is not null;
exception when others then
    return false;
end;
$$;

-- Stored text is already in the database's code page and the collation orders it.
create or replace function funkcije.oem2ansi(t text)
returns text
language sql immutable as $$
    select t;
$$;

-- One script creating every table, sequence, index, constraint, view and trigger of a schema,
-- each named with the schema's name: replacing that name gives the next year.
create or replace function funkcije.get_table_ddl(p_schema text, x text)
returns text
language plpgsql stable
set search_path = pg_catalog as $$
declare
    ns oid := (select n.oid from pg_namespace n where n.nspname = p_schema);
    out text := '';
    r record;
    cols text;
begin
    if ns is null then
        return null;
    end if;
    for r in select c.oid, c.relname from pg_class c
              where c.relnamespace = ns and c.relkind = 'S'
                and not exists (select 1 from pg_depend d
                                 where d.objid = c.oid and d.deptype = 'i')
              order by c.relname loop
        out := out || format('create sequence %I.%I;', p_schema, r.relname) || E'\n';
    end loop;
    for r in select c.oid, c.relname from pg_class c
              where c.relnamespace = ns and c.relkind in ('r', 'p') order by c.relname loop
        select string_agg(format('%I %s', a.attname, format_type(a.atttypid, a.atttypmod))
                          || coalesce(' default ' || pg_get_expr(ad.adbin, ad.adrelid), '')
                          || case when a.attnotnull then ' not null' else '' end,
                          ', ' order by a.attnum)
          into cols
          from pg_attribute a
          left join pg_attrdef ad on ad.adrelid = a.attrelid and ad.adnum = a.attnum
         where a.attrelid = r.oid and a.attnum > 0 and not a.attisdropped;
        out := out || format('create table %I.%I (%s);', p_schema, r.relname, coalesce(cols, ''))
               || E'\n';
    end loop;
    -- Keys and checks first, foreign keys after every table exists.
    for r in select co.conname, c.relname, pg_get_constraintdef(co.oid) as def
               from pg_constraint co join pg_class c on c.oid = co.conrelid
              where c.relnamespace = ns and c.relkind in ('r', 'p')
              order by co.contype = 'f', c.relname, co.conname loop
        out := out || format('alter table %I.%I add constraint %I %s;',
                             p_schema, r.relname, r.conname, r.def) || E'\n';
    end loop;
    for r in select pg_get_indexdef(i.indexrelid) as def
               from pg_index i join pg_class c on c.oid = i.indexrelid
              where c.relnamespace = ns
                and not exists (select 1 from pg_constraint co where co.conindid = i.indexrelid)
              order by c.relname loop
        out := out || r.def || ';' || E'\n';
    end loop;
    for r in select c.relname, pg_get_viewdef(c.oid) as def from pg_class c
              where c.relnamespace = ns and c.relkind = 'v' order by c.oid loop
        out := out || format('create view %I.%I as %s', p_schema, r.relname, r.def) || E'\n';
    end loop;
    for r in select pg_get_triggerdef(t.oid) as def
               from pg_trigger t join pg_class c on c.oid = t.tgrelid
              where c.relnamespace = ns and not t.tgisinternal order by t.tgname loop
        out := out || r.def || ';' || E'\n';
    end loop;
    return out;
end;
$$;

-- Runs a DDL text for the model year and every business year: each "@SHEMA" in the text becomes
-- that year's schema. Later subsystems add their year tables through it.
create or replace function funkcije.ddl_sve_godine(p_ddl text)
returns void
language plpgsql volatile as $$
declare
    s text;
begin
    for s in select 'posl' union all select 'posl' || godina from public.godina order by 1 loop
        execute format('create schema if not exists %I', s);
        if coalesce(p_ddl, '') <> '' then
            execute replace(p_ddl, '@SHEMA', quote_ident(s));
        end if;
    end loop;
end;
$$;

-- The administrators' group every installation starts with.
insert into root.korisnik_grupa (sifra, naziv, status) values ('001', 'Administratori', true);

insert into root.postavke (sifra, naziv, sadrzaj, pripada, poredak, status)
values ('artikli', 'Artikli', null, null, 1, true),
       ('artikli.duzina', 'Dužina naziva artikla', '30', 'artikli', 1, true);
