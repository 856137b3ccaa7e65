-- Partners: the register shared by all firms with its contacts, accounts and units; the
-- per-firm sales conditions, mass services and price rows; the codebooks the dialogs read.

-- Trigram search of names; pg_trgm is a trusted extension, so the database owner may add it.
create extension if not exists pg_trgm with schema public;

-- Tables of other subsystems the partner windows read, when their own files are not there.
-- root.kontakti is made by 110_klijenti.sql.

-- root.oj is made by 061_bezbednost.sql.

-- root.valute is made by 090_postavke.sql.

-- root.adr_opstine is made by 100_sifarnici.sql.

-- Partner kinds with their code ranges (installation data; the register works without rows).
create table root.partneri_tip (
    sifra    char(1) primary key,
    naziv    text,
    opseg_od char(2),
    opseg_do char(2)
);

create table root.placanja (
    sifra text primary key,
    naziv text
);

create table root.ktomodel (
    entitet char(1) not null,
    zona    char(1) not null,
    tip     char(1) not null,
    vrsta   char(1) not null,
    konto   char(5),
    primary key (entitet, zona, tip, vrsta)
);

create table if not exists root.artikli (
    sifra       char(6) not null,
    naziv       char(30),
    maska       char(6) not null,
    orgsifra    char(6),
    barkod      char(13),
    jm          char(3),
    tarifa      int,
    org_grp     char(2),
    org_sif     char(4),
    tip         char(1),
    proizvodjac text,
    tez_bruto   numeric(7,3),
    tez_neto    numeric(7,3),
    zap_x_dim   numeric(4,0),
    zap_y_dim   numeric(4,0),
    zap_z_dim   numeric(4,0),
    zap_vred    numeric(12,0),
    status      bool default true,
    aktivan     bool default true,
    oid         bigint not null default nextval('public.oid_seq') unique,
    primary key (maska, sifra)
);

create table root.cenovnik (
    kid        char(3) not null,
    tip        char(1) not null,
    vrsta      char(1) not null,
    entitet    char(1) not null,
    id         char(5) not null,
    objekat    char(3) not null,
    sifra      char(6) not null,
    cena       numeric(11,4) default 0,
    rabat      numeric(6,4) default 0,
    valuta     int default 0,
    cena_stamp timestamp,
    marza      numeric(6,4) default 0,
    oid        bigint not null default nextval('public.oid_seq') unique,
    primary key (kid, tip, vrsta, entitet, id, objekat, sifra)
);

create function funkcije.cenovnik_stamp() returns trigger
language plpgsql as $$
begin
    new.cena_stamp := now();
    return new;
end;
$$;

create trigger cenovnik_stamp before insert or update on root.cenovnik
for each row execute function funkcije.cenovnik_stamp();

-- The VAT rate of a tariff at a date (text in any DateStyle the server reads; none: today).
create function funkcije.tarstopa(p_tarifa integer, p_datum text)
returns table (stopa numeric)
language sql stable as $$
    select t.stopa from root.tarife t where t.sifra = p_tarifa
$$;

create table root.partneri_uslovi (
    klijent      char(3) not null,
    partner      char(5) not null,
    tip          char(1) not null,
    objekat      char(3) not null,
    lmt_placanje text,
    lmt_ukupni   numeric(9,2) default 0,
    lmt_valuta   numeric(9,2) default 0,
    lmt_dana     int default 0,
    lmt_rabat    numeric(5,3) default 0,
    status       bool default true,
    owner_id     char(2) default funkcije.log(),
    owner_stamp  timestamp default now(),
    oid          bigint not null default nextval('public.oid_seq') unique,
    primary key (klijent, partner, tip, objekat)
);

create table root.partneri_usluge (
    klijent   char(3) not null,
    partner   char(5) not null,
    magacin   char(3) not null,
    oj        char(3) default '',
    broj      int not null,
    sifra     char(6) not null,
    kol       numeric(9,3) default 1,
    usluga_od date default current_date,
    usluga_do date,
    odjava_od date,
    odjava_do date,
    status    bool default true,
    oid       bigint not null default nextval('public.oid_seq') unique,
    primary key (klijent, partner, magacin, broj)
);

-- Year tables: stock rows of each business year (document headers belong to the documents).
select funkcije.ddl_sve_godine($ddl$
create table if not exists @SHEMA.lager (
    kid             char(3) not null,
    magacin         char(3) not null,
    sifra           char(6) not null,
    cena            numeric(15,2),
    nabavna         numeric(15,2),
    stanje          numeric(15,3),
    iznos           numeric(15,2),
    knj_stanje      numeric(15,3),
    knj_ulaz        numeric(15,3),
    knj_ulaz_stamp  timestamp,
    knj_izlaz       numeric(15,3),
    knj_izlaz_stamp timestamp,
    rez_stanje      numeric(15,3),
    rez_ulaz        numeric(15,3),
    rez_ulaz_stamp  timestamp,
    rez_izlaz       numeric(15,3),
    rez_izlaz_stamp timestamp,
    minkol          numeric(9,3),
    optkol          numeric(9,3),
    maxkol          numeric(9,3),
    alarm           numeric(9,3),
    stt_ulaz        bool,
    stt_izlaz       bool,
    stt             bool,
    oid             bigint not null default nextval('public.oid_seq') unique,
    primary key (kid, magacin, sifra)
);
$ddl$);

-- Partner codes: five digits from a sequence, skipping codes already taken (rows brought in
-- with codes of their own); the primary key guards the rest.
create sequence root.partneri_sifra_seq;

create function funkcije.partneri_nova_sifra() returns char(5)
language plpgsql volatile as $$
declare
    n bigint;
    s char(5);
begin
    loop
        n := nextval('root.partneri_sifra_seq');
        -- Past five digits lpad would cut the number to a code already taken, forever.
        if n > 99999 then
            raise exception 'Nema više slobodnih šifara partnera (00001-99999).'
                using errcode = 'sequence_generator_limit_exceeded';
        end if;
        s := lpad(n::text, 5, '0');
        exit when not exists (select 1 from root.partneri where sifra = s);
    end loop;
    return s;
end;
$$;

-- A plan cached while the register was small would scan the whole table for every new code.
alter function funkcije.partneri_nova_sifra() set plan_cache_mode = force_custom_plan;

alter table root.partneri alter column sifra set default funkcije.partneri_nova_sifra();

-- Codes of the units of a partner number within the partner under a lock of that partner, so
-- two workstations never take the same code.
create function funkcije.sifra_u_vlasniku() returns trigger
language plpgsql as $$
declare
    n int;
begin
    if TG_TABLE_NAME = 'oj' and (new.entitet <> 'P' or coalesce(new.sifra, '000') <> '000') then
        return new;
    end if;
    if TG_TABLE_NAME <> 'oj' and coalesce(trim(new.sifra), '') <> '' then
        return new;
    end if;
    perform pg_advisory_xact_lock(hashtext(TG_TABLE_NAME || ':' || new.entitet || ':' || new.id));
    execute format('select coalesce(max(sifra::int), 0) + 1 from root.%I '
                   'where entitet = $1 and id = $2 and sifra ~ ''^[0-9]+$''', TG_TABLE_NAME)
        into n using new.entitet, new.id;
    new.sifra := lpad(n::text, 3, '0');
    return new;
end;
$$;

-- Contacts and accounts are numbered by the client firms' trigger (kli_sifra), the same way.
create trigger oj_sifra before insert on root.oj
for each row execute function funkcije.sifra_u_vlasniku();

-- The line number of a mass service within firm, partner and object.
create function funkcije.partneri_usluge_broj() returns trigger
language plpgsql as $$
begin
    if new.broj is null then
        perform pg_advisory_xact_lock(hashtext('partneri_usluge:' || new.klijent || ':'
                                               || new.partner || ':' || new.magacin));
        select coalesce(max(broj), 0) + 1 into new.broj from root.partneri_usluge
        where klijent = new.klijent and partner = new.partner and magacin = new.magacin;
    end if;
    return new;
end;
$$;

alter function funkcije.partneri_usluge_broj() set plan_cache_mode = force_custom_plan;

create trigger partneri_usluge_broj before insert on root.partneri_usluge
for each row execute function funkcije.partneri_usluge_broj();

-- Deleting a partner: refused while a document of any year or a price row names it; its
-- contacts, accounts, units, sales conditions and mass services go with it, in the delete's
-- own transaction.
create function funkcije.partneri_brisanje() returns trigger
language plpgsql as $$
declare
    s text;
    ima bool;
begin
    for s in select 'posl' union all select 'posl' || godina from public.godina loop
        if to_regclass(format('%I.dokument', s)) is not null then
            execute format('select exists (select 1 from %I.dokument '
                           'where entitet = ''P'' and sifra = $1)', s)
                into ima using trim(old.sifra);
            if ima then
                raise exception 'Partner [%] se ne može obrisati: postoje dokumenti (%).',
                    trim(old.sifra), s using errcode = 'foreign_key_violation';
            end if;
        end if;
    end loop;
    if exists (select 1 from root.cenovnik where entitet = 'P' and id = old.sifra) then
        raise exception 'Partner [%] se ne može obrisati: postoje cenovnici.', trim(old.sifra)
            using errcode = 'foreign_key_violation';
    end if;
    delete from root.kontakti where entitet = 'P' and id = trim(old.sifra);
    delete from root.tekuci where entitet = 'P' and id = trim(old.sifra);
    delete from root.oj where entitet = 'P' and id = trim(old.sifra);
    delete from root.partneri_uslovi where partner = old.sifra;
    delete from root.partneri_usluge where partner = old.sifra;
    return old;
end;
$$;

create trigger partneri_brisanje before delete on root.partneri
for each row execute function funkcije.partneri_brisanje();

-- Searches: exact keys and any part of the accent-free name.
create index partneri_naziv_trgm on root.partneri using gin (to_ascii(naziv) public.gin_trgm_ops);
create index partneri_pib on root.partneri (pib);
create index partneri_mb on root.partneri (mb);
create index partneri_web on root.partneri (web);
create index partneri_tip_idx on root.partneri (tip);
-- What a partner's delete looks up.
create index cenovnik_partner on root.cenovnik (entitet, id);
create index partneri_uslovi_partner on root.partneri_uslovi (partner);
create index partneri_usluge_partner on root.partneri_usluge (partner);

-- Codebook rows every installation needs.
insert into root.placanja (sifra, naziv) values
    ('1', 'Gotovina'),
    ('2', 'Virman'),
    ('3', 'Kartica'),
    ('4', 'Ček');

insert into root.ktomodel (entitet, zona, tip, vrsta, konto) values
    ('P', '0', 'U', 'R', '43500'),
    ('P', '0', 'I', 'R', '20400');

-- Menu: the partner register, for the administrators' group.
insert into root.meniji (sifra, naziv, pripada, poredak, tip, lib, interfejs, plista) values
    (1200, '~Partneri', 0, 120, 'M', '', '', ''),
    (1201, 'Šifarnik partnera', 1200, 1, 'D', 'PARTNERI', 'PARTNERI', '');
insert into root.korisnik_grupa_meni (grupa, meni, status)
select '001', sifra, true from root.meniji where sifra between 1200 and 1201;
select setval('root.meniji_sifra_seq', greatest((select max(sifra) from root.meniji),
                                                (select last_value from root.meniji_sifra_seq)));
