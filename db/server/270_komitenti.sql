-- Service customers of a firm (komitenti, made with the edit dialog's codebooks): their types,
-- invoice delivery places, service locations with their designations, the services at each
-- location, and their bank accounts in tekuci (entity 'K', id = firm ':' customer).

create table if not exists root.adr_poste (
    drzava char(3) not null,
    sifra  text not null,
    naziv  text,
    primary key (drzava, sifra)
);

create table root.komitenti_tip (
    klijent char(3) not null,
    sifra   text not null,
    naziv   text,
    primary key (klijent, sifra)
);

create table root.komitenti_obelezje (
    klijent char(3) not null,
    sifra   text not null,
    naziv   text,
    primary key (klijent, sifra)
);

create table root.komitenti_fakture (
    klijent  char(3) not null,
    komitent text not null,
    sifra    char(3) not null,
    mbroj    char(3) not null,
    drzava   char(3),
    opstina  text,
    mesto    text,
    ulica    text,
    broj     char(10),
    stan     char(10),
    ptt_broj text,
    ptt_reon char(3),
    ptt_pak  char(6),
    dostava  char(1) not null default 'P' check (dostava in ('P', 'E')),
    email    char(50),
    info     char(60),
    status   bool default true,
    oid      bigint not null default nextval('public.oid_seq') unique,
    primary key (klijent, komitent, sifra),
    foreign key (klijent, komitent) references root.komitenti (klijent, sifra)
        on update cascade on delete cascade
);

create table root.komitenti_objekti (
    klijent  char(3) not null,
    komitent text not null,
    sifra    char(3) not null,
    mfakt    char(3) not null,
    mbroj    char(3),
    naziv    char(60),
    obelezje text,
    drzava   char(3),
    opstina  text,
    mesto    text,
    ulica    text,
    broj     char(10),
    stan     char(10),
    ptt_broj text,
    ptt_reon char(3),
    ptt_pak  char(6),
    geo_lati numeric(8,6) default 0,
    geo_long numeric(8,6) default 0,
    telefon  char(20),
    mobilni  char(20),
    email    char(50),
    info     char(60),
    status   bool default true,
    starikod char(12),
    oid      bigint not null default nextval('public.oid_seq') unique,
    primary key (klijent, komitent, sifra),
    foreign key (klijent, komitent) references root.komitenti (klijent, sifra)
        on update cascade on delete cascade,
    -- A delivery place that still has locations cannot go (they would be billed by nobody).
    foreign key (klijent, komitent, mfakt) references root.komitenti_fakture (klijent, komitent, sifra)
        on update cascade
);

create table root.komitenti_usluge (
    klijent   char(3) not null,
    komitent  text not null,
    objekat   char(3) not null,
    broj      int not null,
    sifra     char(6) not null,
    kol       numeric default 1,
    period_od date default current_date,
    period_do date,
    info      char(60),
    oid       bigint not null default nextval('public.oid_seq') unique,
    primary key (klijent, komitent, objekat, broj),
    foreign key (klijent, komitent, objekat) references root.komitenti_objekti (klijent, komitent, sifra)
        on update cascade on delete cascade
);

create index komitenti_objekti_mfakt on root.komitenti_objekti (klijent, komitent, mfakt);

-- New codes: a customer the next number of its firm, a delivery place and a location the next
-- three digits of their customer, a service line the next number of its location; each under a
-- lock of its scope, so two workstations never take one code. Explicit codes are kept.
create function funkcije.komitenti_sifra() returns trigger
language plpgsql as $$
declare
    m text;
begin
    if tg_table_name = 'komitenti_usluge' then
        if new.broj is null or new.broj <= 0 then
            perform pg_catalog.pg_advisory_xact_lock(pg_catalog.hashtext(
                'komitenti_usluge:' || new.klijent || ':' || new.komitent || ':' || new.objekat));
            select coalesce(max(u.broj), 0) + 1 into new.broj from root.komitenti_usluge u
            where u.klijent = new.klijent and u.komitent = new.komitent and u.objekat = new.objekat;
        end if;
        return new;
    end if;
    if new.sifra is not null and pg_catalog.btrim(new.sifra) <> '' then
        return new;
    end if;
    if tg_table_name = 'komitenti' then
        perform pg_catalog.pg_advisory_xact_lock(pg_catalog.hashtext('komitenti:' || new.klijent));
        select max(k.sifra::bigint)::text into m from root.komitenti k
        where k.klijent = new.klijent and k.sifra ~ '^[0-9]{1,18}$';
        new.sifra := pg_catalog.ltrim(funkcije.sledeca_sifra('komitenti ' || new.klijent, m, 18), '0');
    else
        perform pg_catalog.pg_advisory_xact_lock(pg_catalog.hashtext(
            tg_table_name || ':' || new.klijent || ':' || new.komitent));
        execute pg_catalog.format('select max(sifra) from root.%I where klijent = $1 and komitent = $2'
                                  ' and sifra ~ ''^[0-9]{3}$''', tg_table_name)
            into m using new.klijent, new.komitent;
        new.sifra := funkcije.sledeca_sifra(tg_table_name || ' ' || new.komitent, m, 3);
    end if;
    return new;
end
$$;
create trigger komitenti_sifra before insert on root.komitenti
    for each row execute function funkcije.komitenti_sifra();
create trigger komitenti_sifra before insert on root.komitenti_fakture
    for each row execute function funkcije.komitenti_sifra();
create trigger komitenti_sifra before insert on root.komitenti_objekti
    for each row execute function funkcije.komitenti_sifra();
create trigger komitenti_sifra before insert on root.komitenti_usluge
    for each row execute function funkcije.komitenti_sifra();

-- A delivery place is billed by one of its firm's mass-services objects (kind '8').
create function funkcije.komitenti_fakture_provera() returns trigger
language plpgsql as $$
begin
    if new.mbroj is null then
        raise exception 'Mesto brojanja računa nije zadato.' using errcode = '23502';
    end if;
    if not exists (select 1 from root.magacini m
                   where m.klijent = new.klijent and m.sifra = new.mbroj and m.vrsta = '8') then
        raise exception 'Mesto brojanja % nije objekat masovnih usluga firme %.',
            new.mbroj, new.klijent using errcode = '23503';
    end if;
    return new;
end
$$;
create trigger komitenti_fakture_provera before insert or update of mbroj, klijent
    on root.komitenti_fakture for each row execute function funkcije.komitenti_fakture_provera();

-- A location is billed by the object of its delivery place, whatever the writer sent.
create function funkcije.komitenti_objekti_mbroj() returns trigger
language plpgsql as $$
begin
    select f.mbroj into new.mbroj from root.komitenti_fakture f
    where f.klijent = new.klijent and f.komitent = new.komitent and f.sifra = new.mfakt;
    return new;
end
$$;
create trigger komitenti_objekti_mbroj before insert or update on root.komitenti_objekti
    for each row execute function funkcije.komitenti_objekti_mbroj();

-- A delivery place's new object moves its locations along.
create function funkcije.komitenti_fakture_mbroj() returns trigger
language plpgsql as $$
begin
    update root.komitenti_objekti o set mbroj = new.mbroj
    where o.klijent = new.klijent and o.komitent = new.komitent and o.mfakt = new.sifra
      and o.mbroj is distinct from new.mbroj;
    return null;
end
$$;
create trigger komitenti_fakture_mbroj after update of mbroj on root.komitenti_fakture
    for each row execute function funkcije.komitenti_fakture_mbroj();

-- A customer's bank account names its owner as firm ':' customer: customer codes are unique
-- only within a firm, and the firm policy of tekuci reads the firm from the id.
create function funkcije.komitenti_tekuci_provera() returns trigger
language plpgsql as $$
begin
    if new.entitet = 'K' and not exists (
            select 1 from root.komitenti k
            where k.klijent = pg_catalog.split_part(new.id, ':', 1)
              and k.sifra = pg_catalog.substr(new.id, pg_catalog.strpos(new.id, ':') + 1)) then
        raise exception 'Račun komitenta mora pripadati postojećem komitentu (firma:šifra), a ne "%".',
            new.id using errcode = '23503';
    end if;
    return new;
end
$$;
create trigger komitenti_tekuci_provera before insert or update of entitet, id on root.tekuci
    for each row execute function funkcije.komitenti_tekuci_provera();

-- A customer that goes takes his accounts; a changed code carries them along.
create function funkcije.komitenti_tekuci() returns trigger
language plpgsql as $$
begin
    if tg_op = 'DELETE' then
        delete from root.tekuci t where t.entitet = 'K' and t.id = old.klijent || ':' || old.sifra;
        return old;
    end if;
    update root.tekuci t set id = new.klijent || ':' || new.sifra
    where t.entitet = 'K' and t.id = old.klijent || ':' || old.sifra;
    return new;
end
$$;
create trigger komitenti_tekuci after delete or update of klijent, sifra on root.komitenti
    for each row execute function funkcije.komitenti_tekuci();

-- The billing place (a delivery place code of the customer) a ledger row belongs to, from its
-- payment reference: customers' bills are referenced "<customer>-<place>-<number>". Any other
-- reference belongs to '000', never to NULL, so the state list and the card group alike.
create function funkcije.kom_mfakt(p_kid text, p_poziv text)
returns char(3)
language sql immutable set search_path = pg_catalog, pg_temp as $$
    select coalesce(substring(p_poziv from '^[^-]+-([0-9]{3})(?:-|$)'), '000')::char(3);
$$;
