-- Employees of a firm: groups, the personal-data codebooks, employment contracts, the codes the
-- database gives, the employee's photo kept by the server, and what goes with a deleted employee.

create table root.radnici_grupe (
    klijent char(3) not null,
    sifra   char(3) not null check (sifra <> '---'),
    naziv   text,
    pripada char(3),
    poredak int,
    oid     bigint not null default nextval('public.oid_seq') unique,
    primary key (klijent, sifra)
);

create table root.radnici_ident (
    sifra text primary key,
    naziv text
);

create table root.nac_nacije (
    sifra char(3) primary key,
    naziv text
);

create table root.nac_jezici (
    sifra char(3) primary key,
    naziv text
);

create table root.nac_praznici (
    sifra char(3) primary key,
    naziv text,
    dan   int,
    mesec int
);

create table root.religije_ispovesti (
    sifra text primary key,
    naziv text
);

create table root.zarade_dok_tip (
    sifra text primary key,
    naziv text
);

create table root.zarade_dok (
    sifra   char(3) primary key,
    naziv   text,
    tip     text,
    prihod  text,
    sadrzaj text
);

create table root.osig_prestanak (
    sifra char(2) primary key,
    naziv text
);

create table root.radnici_ugovori (
    klijent        char(3) not null,
    radnik         char(5) not null,
    broj           char(6) not null,
    zas_ugovor_txt text,
    datum          date default current_date,
    zas_ugovor     char(3),
    zas_ugovor_tip char(1) default 'N',
    zas_datum      date default current_date,
    zas_stupa      date,
    zas_osnov      text,
    zas_zprm       text,
    zas_sprm       text,
    zas_cas        int default 40,
    zas_ang        int,
    zas_vpos       bool default false,
    zas_uang       int default 100,
    mr_zas_god     int,
    mr_zas_mes     int,
    mr_zas_dan     int,
    ras_datum      date,
    ras_osnov      char(2),
    mr_ras_god     int,
    mr_ras_mes     int,
    mr_ras_dan     int,
    mod_koef       char(2),
    mod_karnet     char(3),
    mod_obracun    char(2),
    mod_primaoc    char(2),
    mod_prihod     text,
    mod_olaksica   char(2),
    mod_benef      char(1),
    fix_neto_tip   char(1) default 'K',
    fix_neto_vid   char(1) default 'C',
    fix_neto_csd   char(3),
    fix_neto_iznos numeric default 0,
    info           char(60),
    oid            bigint not null default nextval('public.oid_seq') unique,
    primary key (klijent, broj),
    foreign key (klijent, radnik) references root.radnici (klijent, sifra) on update cascade
);
create index radnici_ugovori_radnik on root.radnici_ugovori (klijent, radnik);

create index radnici_jmbg on root.radnici (klijent, jmbg);

-- One default account per employee: the register clears the others in the same transaction,
-- and the index keeps two workstations from both leaving theirs marked.
create unique index tekuci_radnik_podrazumevani on root.tekuci (id) where entitet = 'R' and aktivan;

-- An employee's code: the next five-digit number of the firm, under a lock of the firm, so two
-- workstations never take one code.
create function funkcije.radnici_sifra() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
    if new.sifra is null or pg_catalog.btrim(new.sifra) = '' then
        perform pg_catalog.pg_advisory_xact_lock(pg_catalog.hashtext('radnici:' || new.klijent));
        new.sifra := funkcije.sledeca_sifra('radnici ' || new.klijent,
            (select pg_catalog.max(r.sifra) from root.radnici r
             where r.klijent = new.klijent and r.sifra ~ '^[0-9]{5}$'), 5);
    end if;
    return new;
end;
$$;
create trigger radnici_sifra before insert on root.radnici
    for each row execute function funkcije.radnici_sifra();

-- A contract's number: unique within the firm (the contract document is found by firm and
-- number alone).
create function funkcije.radnici_ugovori_broj() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
    if new.broj is null or pg_catalog.btrim(new.broj) = '' then
        perform pg_catalog.pg_advisory_xact_lock(pg_catalog.hashtext('radnici_ugovori:' || new.klijent));
        new.broj := funkcije.sledeca_sifra('radnici_ugovori ' || new.klijent,
            (select pg_catalog.max(u.broj) from root.radnici_ugovori u
             where u.klijent = new.klijent and u.broj ~ '^[0-9]{6}$'), 6);
    end if;
    return new;
end;
$$;
create trigger radnici_ugovori_broj before insert on root.radnici_ugovori
    for each row execute function funkcije.radnici_ugovori_broj();

-- An employee with contracts (or payroll months, once that table exists) stays; otherwise his
-- accounts and his photo with its large object go in the same statement. The photo's object
-- belongs to the owner (it is written through radnik_foto_upisi), hence a definer function.
create function funkcije.radnici_brisanje() returns trigger
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
    kljuc text := old.klijent || ':' || old.sifra;
    ima bool;
begin
    if exists (select 1 from root.radnici_ugovori u
               where u.klijent = old.klijent and u.radnik = old.sifra) then
        raise exception 'Radnik [%] se ne može obrisati: postoje ugovori o radu.', old.sifra
            using errcode = 'foreign_key_violation';
    end if;
    if pg_catalog.to_regclass('root.karnet_dok') is not null then
        execute 'select exists (select 1 from root.karnet_dok where klijent = $1 and radnik = $2)'
            into ima using old.klijent, old.sifra;
        if ima then
            raise exception 'Radnik [%] se ne može obrisati: postoje obračuni zarada.', old.sifra
                using errcode = 'foreign_key_violation';
        end if;
    end if;
    perform pg_catalog.lo_unlink(a.lo_oid)
    from root.arhiva a
    where a.klijent = 'RAD' and a.godina = '0000' and a.dokid = kljuc
      and coalesce(a.lo_oid, 0) <> 0
      and exists (select 1 from pg_catalog.pg_largeobject_metadata m where m.oid = a.lo_oid);
    delete from root.arhiva where klijent = 'RAD' and godina = '0000' and dokid = kljuc;
    delete from root.tekuci where entitet = 'R' and id = kljuc;
    return old;
end;
$$;
create trigger radnici_brisanje before delete on root.radnici
    for each row execute function funkcije.radnici_brisanje();

-- The photo of an employee the session's user may see: the large object's bytes, null when
-- there is none. Personal data, so only through the firm's rights.
create function funkcije.radnik_foto(p_klijent text, p_sifra text)
returns bytea
language plpgsql stable security definer set search_path = pg_catalog, pg_temp as $$
declare
    o oid;
begin
    if not (p_klijent::bpchar = any (zastita.firme())) then
        return null;
    end if;
    select a.lo_oid into o
    from root.arhiva a
    where a.klijent = 'RAD' and a.godina = '0000' and a.dokid = p_klijent || ':' || p_sifra
      and a.naziv = 'FOTO'
    order by a.sifra, a.oid
    limit 1;
    if o is null or not exists (select 1 from pg_catalog.pg_largeobject_metadata m where m.oid = o) then
        return null;
    end if;
    return pg_catalog.lo_get(o);
end;
$$;

-- Stores, replaces or (with no bytes) removes an employee's photo together with its arhiva row,
-- in one statement: a replaced object keeps its oid and is emptied and written in place, and
-- its row is touched in the same transaction, so a failure anywhere keeps the old photo.
-- True when a photo was stored or removed; false for removing a photo that is not there.
create function funkcije.radnik_foto_upisi(p_klijent text, p_sifra text, p_foto bytea)
returns bool
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
    kljuc text := p_klijent || ':' || p_sifra;
    r record;
    fd int;
    postoji bool;
begin
    if not (p_klijent::bpchar = any (zastita.firme()))
       or not exists (select 1 from root.radnici w where w.klijent = p_klijent and w.sifra = p_sifra) then
        raise exception 'Radnik [%] ne postoji.', p_sifra using errcode = 'no_data_found';
    end if;
    perform pg_catalog.pg_advisory_xact_lock(pg_catalog.hashtext('arhiva'), pg_catalog.hashtext('RAD:0000:' || kljuc));
    select a.oid, a.lo_oid into r
    from root.arhiva a
    where a.klijent = 'RAD' and a.godina = '0000' and a.dokid = kljuc and a.naziv = 'FOTO'
    order by a.sifra, a.oid
    limit 1;
    postoji := found and r.lo_oid is not null
               and exists (select 1 from pg_catalog.pg_largeobject_metadata m where m.oid = r.lo_oid);

    if p_foto is null or pg_catalog.length(p_foto) = 0 then
        if not found then
            return false;
        end if;
        if postoji then
            perform pg_catalog.lo_unlink(r.lo_oid);
        end if;
        delete from root.arhiva a
        where a.klijent = 'RAD' and a.godina = '0000' and a.dokid = kljuc and a.naziv = 'FOTO';
        return true;
    end if;

    if postoji then
        fd := pg_catalog.lo_open(r.lo_oid, 393216); -- read and write
        perform pg_catalog.lo_truncate(fd, 0);
        perform pg_catalog.lowrite(fd, p_foto);
        perform pg_catalog.lo_close(fd);
        update root.arhiva set ext = 'JPG' where oid = r.oid;
    elsif found then
        update root.arhiva set lo_oid = pg_catalog.lo_from_bytea(0, p_foto), ext = 'JPG'
        where oid = r.oid;
    else
        insert into root.arhiva (klijent, godina, dokid, sifra, tip, pripada, poredak, naziv, ext, lo_oid)
        values ('RAD', '0000', kljuc, 0, 'I', 0, 0, 'FOTO', 'JPG', pg_catalog.lo_from_bytea(0, p_foto));
    end if;
    return true;
end;
$$;

-- Rows of a firm: groups and contracts; an employee's accounts (id = firm ':' code) and photo
-- rows (dokid = firm ':' code) only for the users of that firm. The last two are restrictive
-- policies of their own beside the tables' shared ones.
select zastita.pravilo_firme('root.' || t, 'klijent')
from unnest(array['radnici_grupe', 'radnici_ugovori']) t;

create policy zastita_radnici on root.tekuci as restrictive
    using (entitet <> 'R' or pg_catalog.left(id, 3) = any ((select zastita.firme())::text[]))
    with check (entitet <> 'R' or pg_catalog.left(id, 3) = any ((select zastita.firme())::text[]));
-- The attachment table comes later in a new installation (its rule is registered with it) and
-- is already there when an existing one is upgraded: the photo rows' policy is made in both.
create function zastita.radnici_arhiva() returns void
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
    if pg_catalog.to_regclass('root.arhiva') is null then
        return;
    end if;
    drop policy if exists zastita_radnici on root.arhiva;
    create policy zastita_radnici on root.arhiva as restrictive
        using (klijent <> 'RAD' or pg_catalog.left(dokid, 3) = any ((select zastita.firme())::text[]))
        with check (klijent <> 'RAD' or pg_catalog.left(dokid, 3) = any ((select zastita.firme())::text[]));
end;
$$;
revoke all on function zastita.radnici_arhiva() from public;

create function zastita.radnici_arhiva_pravilo() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
    if new.tabela = 'root.arhiva' then
        perform zastita.radnici_arhiva();
    end if;
    return null;
end;
$$;
revoke all on function zastita.radnici_arhiva_pravilo() from public;
create trigger radnici_arhiva after insert or update on zastita.pravilo
    for each row execute function zastita.radnici_arhiva_pravilo();
select zastita.radnici_arhiva();

insert into root.radnici_ident (sifra, naziv) values
    ('1', 'Lična karta'),
    ('2', 'Pasoš'),
    ('3', 'Vozačka dozvola'),
    ('4', 'Izbeglička legitimacija');

insert into root.nac_nacije (sifra, naziv) values
    ('068', 'Srpska'),
    ('001', 'Albanska'),
    ('002', 'Bošnjačka'),
    ('003', 'Bugarska'),
    ('004', 'Bunjevačka'),
    ('005', 'Crnogorska'),
    ('006', 'Hrvatska'),
    ('007', 'Mađarska'),
    ('008', 'Makedonska'),
    ('009', 'Romska'),
    ('010', 'Rumunska'),
    ('011', 'Rusinska'),
    ('012', 'Slovačka'),
    ('013', 'Vlaška'),
    ('099', 'Ostale');

insert into root.nac_jezici (sifra, naziv) values
    ('068', 'Srpski'),
    ('001', 'Albanski'),
    ('002', 'Bosanski'),
    ('003', 'Bugarski'),
    ('006', 'Hrvatski'),
    ('007', 'Mađarski'),
    ('009', 'Romski'),
    ('010', 'Rumunski'),
    ('011', 'Rusinski'),
    ('012', 'Slovački'),
    ('099', 'Ostali');

insert into root.religije_ispovesti (sifra, naziv) values
    ('11', 'Pravoslavna'),
    ('12', 'Rimokatolička'),
    ('13', 'Islamska'),
    ('14', 'Protestantska'),
    ('15', 'Judaistička'),
    ('00', 'Bez veroispovesti');

insert into root.nac_praznici (sifra, naziv, dan, mesec) values
    ('000', 'Bez praznika', null, null),
    ('001', 'Sveti Nikola', 19, 12),
    ('002', 'Sveti Jovan', 20, 1),
    ('003', 'Đurđevdan', 6, 5),
    ('004', 'Sveti Arhangel Mihailo', 21, 11),
    ('005', 'Sveti Dimitrije', 8, 11),
    ('006', 'Sveta Petka', 27, 10),
    ('007', 'Sveti Luka', 31, 10);

insert into root.zarade_dok_tip (sifra, naziv) values
    ('0', 'Ugovor o radu'),
    ('1', 'Ugovor o delu'),
    ('2', 'Ugovor o privremenim i povremenim poslovima');

insert into root.zarade_dok (sifra, naziv, tip, prihod) values
    ('001', 'Na neodređeno vreme', '0', '101'),
    ('002', 'Na određeno vreme', '0', '101'),
    ('003', 'Ugovor o delu', '1', '301');

insert into root.osig_prestanak (sifra, naziv) values
    ('01', 'Sporazumni raskid'),
    ('02', 'Istek ugovora na određeno vreme'),
    ('03', 'Otkaz od strane zaposlenog'),
    ('04', 'Otkaz od strane poslodavca'),
    ('05', 'Penzionisanje'),
    ('06', 'Smrt zaposlenog');

insert into root.meniji (sifra, naziv, pripada, poredak, tip, lib, interfejs, plista) values
    (2900, 'Radni~ci', 0, 290, 'M', '', '', ''),
    (2901, 'Šifarnik radnika', 2900, 1, 'D', 'RADNICI', 'RADNICI', ''),
    (2902, 'Ugovori o radu', 2900, 2, 'D', 'RADNICI', 'RADNICIEXT', '');
insert into root.korisnik_grupa_meni (grupa, meni, status)
select '001', sifra, true from root.meniji where sifra between 2900 and 2902;
select setval('root.meniji_sifra_seq', greatest((select max(sifra) from root.meniji),
                                                (select last_value from root.meniji_sifra_seq)));
