-- Hospitality layout: a firm's floor areas with their pictures and the guest tables on them, and
-- the one touch-panel layout of the database (groups, categories, article positions).

-- A floor area of a firm; its picture is a large object that only the functions below create,
-- read and unlink, so an area never points to a lost object and no object outlives its area.
create table root.tavio_reoni (
    klijent char(3) not null,
    objekat text not null default '',
    sifra   int not null,
    naziv   text not null default '',
    slika   oid,
    constraint tavio_reoni_kljuc primary key (klijent, objekat, sifra)
);

-- A guest table: lower-left corner and size in pixels of the area's 512 x 384 picture.
create table root.tavio_stolovi (
    klijent  char(3) not null,
    objekat  text not null default '',
    reon     int not null,
    sifra    int not null,
    naziv    text not null default '',
    pozicija int[] not null default '{4,4}' check (pg_catalog.cardinality(pozicija) = 2),
    velicina int[] not null default '{80,24}' check (pg_catalog.cardinality(velicina) = 2),
    constraint tavio_stolovi_kljuc primary key (klijent, objekat, reon, sifra),
    constraint tavio_stolovi_reon foreign key (klijent, objekat, reon)
        references root.tavio_reoni (klijent, objekat, sifra) on update cascade on delete cascade
);

-- Codes are the largest code under the same parent plus 1, taken in the insert under a lock of
-- the parent, so two editors adding at once get two codes.
create function funkcije.tavio_sifra() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
    if new.sifra is null then
        if tg_table_name = 'tavio_reoni' then
            perform pg_catalog.pg_advisory_xact_lock(pg_catalog.hashtext('tavio_reoni'),
                pg_catalog.hashtext(new.klijent || ':' || new.objekat));
            select coalesce(pg_catalog.max(r.sifra), 0) + 1 into new.sifra
            from root.tavio_reoni r
            where r.klijent = new.klijent and r.objekat = new.objekat;
        else
            perform pg_catalog.pg_advisory_xact_lock(pg_catalog.hashtext('tavio_stolovi'),
                pg_catalog.hashtext(new.klijent || ':' || new.objekat || ':' || new.reon));
            select coalesce(pg_catalog.max(s.sifra), 0) + 1 into new.sifra
            from root.tavio_stolovi s
            where s.klijent = new.klijent and s.objekat = new.objekat and s.reon = new.reon;
        end if;
    end if;
    -- A new table is labelled with its code.
    if tg_table_name = 'tavio_stolovi' and new.naziv is null then
        new.naziv := new.sifra::text;
    end if;
    return new;
end;
$$;
create trigger tavio_reoni_sifra before insert on root.tavio_reoni
    for each row execute function funkcije.tavio_sifra();
create trigger tavio_stolovi_sifra before insert on root.tavio_stolovi
    for each row execute function funkcije.tavio_sifra();

-- The picture of an area the session's user may see; null when it has none.
create function funkcije.tavio_slika(p_klijent text, p_objekat text, p_reon int)
returns bytea
language plpgsql stable security definer set search_path = pg_catalog, pg_temp as $$
declare
    o oid;
begin
    if not (p_klijent::bpchar = any (zastita.firme())) then
        return null;
    end if;
    select r.slika into o from root.tavio_reoni r
    where r.klijent = p_klijent and r.objekat = p_objekat and r.sifra = p_reon;
    if o is null or not exists (select 1 from pg_catalog.pg_largeobject_metadata m where m.oid = o) then
        return null;
    end if;
    return pg_catalog.lo_get(o);
end;
$$;

-- Stores (bytes) or removes (null or empty) the picture of an area in one statement: the new
-- object, the row and the old object's unlink land together or not at all. False when there
-- was no picture to remove.
create function funkcije.tavio_slika_upisi(p_klijent text, p_objekat text, p_reon int, p_slika bytea)
returns bool
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
    staro oid;
begin
    if not (p_klijent::bpchar = any (zastita.firme())) then
        raise exception 'Reon [%] ne postoji.', p_reon using errcode = 'no_data_found';
    end if;
    select r.slika into staro from root.tavio_reoni r
    where r.klijent = p_klijent and r.objekat = p_objekat and r.sifra = p_reon
    for update;
    if not found then
        raise exception 'Reon [%] ne postoji.', p_reon using errcode = 'no_data_found';
    end if;
    if p_slika is null or pg_catalog.length(p_slika) = 0 then
        if coalesce(staro, 0) = 0 then
            return false;
        end if;
        update root.tavio_reoni set slika = null
        where klijent = p_klijent and objekat = p_objekat and sifra = p_reon;
    else
        update root.tavio_reoni set slika = pg_catalog.lo_from_bytea(0, p_slika)
        where klijent = p_klijent and objekat = p_objekat and sifra = p_reon;
    end if;
    if coalesce(staro, 0) <> 0
       and exists (select 1 from pg_catalog.pg_largeobject_metadata m where m.oid = staro) then
        perform pg_catalog.lo_unlink(staro);
    end if;
    return true;
end;
$$;

-- A deleted area takes its picture with it, in the same statement.
create function funkcije.tavio_reoni_brisanje() returns trigger
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
begin
    if coalesce(old.slika, 0) <> 0
       and exists (select 1 from pg_catalog.pg_largeobject_metadata m where m.oid = old.slika) then
        perform pg_catalog.lo_unlink(old.slika);
    end if;
    return old;
end;
$$;
revoke all on function funkcije.tavio_reoni_brisanje() from public;
create trigger tavio_reoni_brisanje before delete on root.tavio_reoni
    for each row execute function funkcije.tavio_reoni_brisanje();

select zastita.pravilo_firme('root.' || t, 'klijent')
from unnest(array['tavio_reoni', 'tavio_stolovi']) t;

-- The picture column is written only through funkcije.tavio_slika_upisi: a row pointed at
-- another object would hand that object's bytes to whoever reads the area's picture.
do $$
begin
    execute pg_catalog.format('revoke insert, update on root.tavio_reoni from %I',
                              current_setting('zpvdb.role'));
    execute pg_catalog.format('grant insert (klijent, objekat, sifra, naziv), update (naziv) '
                              'on root.tavio_reoni to %I', current_setting('zpvdb.role'));
end
$$;

-- The touch panel: one layout for the whole database. Codes are button positions (row digit,
-- column digit) and are never generated. A freed group or category keeps the rows under it.
create table root.grupa (
    sifra char(2) primary key check (sifra ~ '^1[1-5]$'),
    naziv text not null default ''
);

create table root.grupa_kat (
    grupa char(2) not null check (grupa ~ '^1[1-5]$'),
    sifra char(2) not null check (sifra ~ '^[1-3][1-5]$'),
    naziv text not null default '',
    constraint grupa_kat_kljuc primary key (grupa, sifra)
);

create table root.grupa_sif (
    grupa      char(2) not null check (grupa ~ '^1[1-5]$'),
    kategorija char(2) not null check (kategorija ~ '^[1-3][1-5]$'),
    sifra      char(2) not null check (sifra ~ '^[1-5][1-5]$'),
    artikal    char(6) not null default '',
    constraint grupa_sif_kljuc primary key (grupa, kategorija, sifra)
);
create index grupa_sif_artikal on root.grupa_sif (artikal);

insert into root.meniji (sifra, naziv, pripada, poredak, tip, lib, interfejs, plista) values
    (3500, 'Ugostiteljstvo', 0, 350, 'M', '', '', ''),
    (3501, 'Reoni i stolovi', 3500, 1, 'D', 'TAVIO', 'TAVIOREON', ''),
    (3502, 'Editor panela', 3500, 2, 'D', 'TAVIO', 'TAVIOPANEL', '');
insert into root.korisnik_grupa_meni (grupa, meni, status)
select '001', sifra, true from root.meniji where sifra between 3500 and 3502;
select setval('root.meniji_sifra_seq', greatest((select max(sifra) from root.meniji),
                                                (select last_value from root.meniji_sifra_seq)));
