-- Whole item data: the producer is a partner, the user-visible code is never blank, a catalogue
-- an object still uses stays, and the name column holds the longest name the item-name length
-- setting may ask for.

-- No producer is NULL, never a blank code the key would take for a partner.
create function funkcije.artikli_proizvodjac() returns trigger
language plpgsql as $$
begin
    new.proizvodjac := nullif(btrim(new.proizvodjac), '');
    return new;
end
$$;

create trigger artikli_proizvodjac before insert or update of proizvodjac on root.artikli
    for each row execute function funkcije.artikli_proizvodjac();

update root.artikli set proizvodjac = null where btrim(proizvodjac) = '';
update root.artikli set proizvodjac = btrim(proizvodjac) where proizvodjac <> btrim(proizvodjac);

-- Rows that named a partner no longer there are kept as they are; every write from now on
-- is checked.
alter table root.artikli add constraint artikli_proizvodjac_fk foreign key (proizvodjac)
    references root.partneri (sifra) on update cascade not valid;
do $$
begin
    alter table root.artikli validate constraint artikli_proizvodjac_fk;
exception when foreign_key_violation then
    raise notice 'artikli: some producers name no partner; they stay until corrected';
end
$$;

alter table root.artikli add constraint artikli_orgsifra_zadata
    check (orgsifra is not null and btrim(orgsifra) <> '') not valid;
do $$
begin
    alter table root.artikli validate constraint artikli_orgsifra_zadata;
exception when check_violation then
    raise notice 'artikli: some items have no code; they stay until corrected';
end
$$;

-- A catalogue that an object uses is refused before its items are touched.
create or replace function funkcije.artikli_msk_brisanje() returns trigger
language plpgsql as $$
declare
    v_objekat text;
begin
    select m.klijent || '/' || m.sifra into v_objekat
    from root.magacini m where m.maska = old.sifra limit 1;
    if v_objekat is not null then
        raise exception 'Katalog % koristi objekat %. Brisanje nije moguće.', trim(old.sifra), v_objekat
            using errcode = '23503';
    end if;
    delete from root.artikli where maska = old.sifra;
    delete from root.artikli_org where maska = old.sifra;
    return old;
end
$$;

-- The item-name length setting may ask for at most 60 characters, and the column holds them.
alter table root.artikli alter column naziv type char(60);

create function funkcije.artikli_duzina_naziva() returns trigger
language plpgsql as $$
declare
    v_broj text := substring(btrim(coalesce(new.sadrzaj, '')) from '^[0-9]+');
begin
    if new.sifra = 'artikli.duzina' and v_broj is not null and v_broj::numeric > 60 then
        raise exception 'Dužina naziva artikla može biti najviše 60 znakova.' using errcode = 'check_violation';
    end if;
    return new;
end
$$;

create trigger artikli_duzina_naziva before insert or update on root.postavke
    for each row execute function funkcije.artikli_duzina_naziva();
