-- Item catalogues: catalogues, items and their side tables, the item codebooks, the code rules,
-- the delete rules and the menu row of the item module.

-- Name searches match to_ascii(naziv) anywhere in the name: a trigram index serves them.
create extension if not exists pg_trgm;

-- Catalogues and items are also read by the partner register, which may have made them first.
-- root.artikli_msk is made by 110_klijenti.sql.

-- root.artikli is made by 120_partneri.sql.

create table root.artikli_inf (
    maska       char(6) not null,
    sifra       char(6) not null,
    deklaracija text,
    info        text,
    slika       bytea,
    primary key (maska, sifra)
);

create table root.artikli_pak (
    maska     char(6) not null,
    sifra     char(6) not null,
    pakovanje char(2) not null check (pakovanje in ('JP', 'KP', 'TP', 'ZP')),
    jm        char(3),
    komada    numeric(7,4),
    tez_bruto numeric(7,3),
    tez_neto  numeric(7,3),
    zap_x_dim numeric(4,0),
    zap_y_dim numeric(4,0),
    zap_z_dim numeric(4,0),
    zap_vred  numeric(12,0),
    primary key (maska, sifra, pakovanje)
);

create table root.artikli_bkd (
    maska     char(6) not null,
    barkod    char(13) not null,
    sifra     char(6) not null,
    pakovanje char(2),
    primary key (maska, barkod)
);
create index artikli_bkd_artikal on root.artikli_bkd (maska, sifra);

create table root.artikli_org (
    maska  char(6) not null,
    sifra  char(2) not null,
    naziv  char(30),
    status bool default true,
    oid    bigint not null default nextval('public.oid_seq') unique,
    primary key (maska, sifra)
);

create table root.artikli_grp (
    sifra  char(3) primary key check (sifra = upper(sifra)),
    naziv  char(30),
    vaga   bool default false,
    status bool default true,
    oid    bigint not null default nextval('public.oid_seq') unique
);

create table root.artikli_lnk (
    maska  char(6) not null,
    sifra  char(6) not null,
    grupa  char(3) not null,
    status bool default true,
    primary key (maska, sifra, grupa)
);
create index artikli_lnk_grupa on root.artikli_lnk (maska, grupa, sifra);
create index artikli_lnk_grupa_sve on root.artikli_lnk (grupa);

create table root.artikli_tip (
    sifra  char(1) primary key check (sifra ~ '^[A-ZČĆŠĐŽ]$'),
    naziv  char(30),
    status bool default true,
    oid    bigint not null default nextval('public.oid_seq') unique
);

create table root.artikli_jm (
    sifra char(3) primary key,
    naziv text
);

create table root.artikli_lnk_lnk (
    izv_maska char(6) not null,
    izv_sifra char(6) not null,
    odr_maska char(6) not null,
    odr_sifra char(6) not null,
    primary key (izv_maska, izv_sifra, odr_maska),
    check (izv_maska <> odr_maska)
);
create index artikli_lnk_lnk_odr on root.artikli_lnk_lnk (odr_maska, odr_sifra);

create table root.artikli_mod (
    maska   char(6) not null,
    sifra   char(6) not null,
    mod     char(2) not null,
    poredak numeric(2,0),
    naziv   char(10),
    primary key (maska, sifra, mod)
);

-- Code rules of the items. Item codes are six digits; a catalogue code too.
alter table root.artikli_msk
    add constraint artikli_msk_sifra check (sifra ~ '^[0-9]{6}$');
alter table root.artikli
    add constraint artikli_sifra check (sifra ~ '^[0-9]{6}$'),
    add constraint artikli_orgsifra check (orgsifra is null or orgsifra ~ '^[0-9]{2}[0-9 ]{4}$'),
    add constraint artikli_tip check (tip is null or tip ~ '^[A-ZČĆŠĐŽ ]$'),
    add constraint artikli_mase check (coalesce(tez_bruto, 0) >= 0 and coalesce(tez_neto, 0) >= 0),
    add constraint artikli_orgsifra_jedinstvena unique (maska, orgsifra);

-- Browsing reads one catalogue in the order of orgsifra (the unique key above serves it); the
-- name search matches to_ascii(naziv) anywhere, the barcode and group lines by their keys.
create index artikli_naziv_trgm on root.artikli using gin (to_ascii(naziv::text) gin_trgm_ops);
create index artikli_org_grp on root.artikli (maska, org_grp);
create index artikli_tip_idx on root.artikli (tip);

-- A new item takes the next free code of its catalogue (under a lock per catalogue, so two
-- workstations never take the same one) unless it brings one; org_grp and org_sif follow
-- orgsifra.
create function funkcije.artikli_pre_upisa() returns trigger
language plpgsql as $$
begin
    if tg_op = 'INSERT' and coalesce(trim(new.sifra), '') = '' then
        perform pg_advisory_xact_lock(hashtext('root.artikli.sifra'), hashtext(new.maska));
        select lpad((coalesce(max(a.sifra)::int, 0) + 1)::text, 6, '0') into new.sifra
        from root.artikli a where a.maska = new.maska;
    end if;
    if new.orgsifra is not null then
        new.org_grp := substr(new.orgsifra, 1, 2);
        new.org_sif := substr(new.orgsifra, 3, 4);
    end if;
    return new;
end
$$;

create trigger artikli_pre_upisa before insert or update of orgsifra on root.artikli
    for each row execute function funkcije.artikli_pre_upisa();

-- Every item has its texts row and its unit packaging level from the start.
create function funkcije.artikli_posle_unosa() returns trigger
language plpgsql as $$
begin
    insert into root.artikli_inf (maska, sifra) values (new.maska, new.sifra)
        on conflict do nothing;
    insert into root.artikli_pak (maska, sifra, pakovanje, jm, komada, tez_bruto, tez_neto,
                                  zap_x_dim, zap_y_dim, zap_z_dim, zap_vred)
    values (new.maska, new.sifra, 'JP', new.jm, 1, new.tez_bruto, new.tez_neto,
            new.zap_x_dim, new.zap_y_dim, new.zap_z_dim, new.zap_vred)
        on conflict do nothing;
    return null;
end
$$;

create trigger artikli_posle_unosa after insert on root.artikli
    for each row execute function funkcije.artikli_posle_unosa();

-- Whether stock or documents refer to an item: the price lists, and the stock of every business
-- year (through the objects that use the item's catalogue). Later subsystems widen this one
-- function when their tables come.
create function funkcije.artikal_u_upotrebi(p_maska char(6), p_sifra char(6)) returns bool
language plpgsql stable as $$
declare
    v_shema text;
    v_ima bool;
begin
    if to_regclass('root.cenovnik') is not null then
        execute 'select exists (select 1 from root.cenovnik c
                    join root.magacini m on m.klijent = c.kid and m.sifra = c.objekat
                    where m.maska = $1 and c.sifra = $2)'
            into v_ima using p_maska, p_sifra;
        if v_ima then
            return true;
        end if;
    end if;
    for v_shema in select 'posl' || trim(g.godina) from public.godina g loop
        if to_regclass(format('%I.lager', v_shema)) is not null then
            execute format('select exists (select 1 from %I.lager l
                                join root.magacini m on m.klijent = l.kid and m.sifra = l.magacin
                                where m.maska = $1 and l.sifra = $2)', v_shema)
                into v_ima using p_maska, p_sifra;
            if v_ima then
                return true;
            end if;
        end if;
    end loop;
    return false;
end
$$;

-- Deleting an item is refused while stock or documents refer to it; otherwise its side rows go
-- with it in the same statement.
create function funkcije.artikli_brisanje() returns trigger
language plpgsql as $$
begin
    if funkcije.artikal_u_upotrebi(old.maska, old.sifra) then
        raise exception 'Artikal % (%) je u upotrebi u dokumentima ili na lageru. Brisanje nije moguće.',
            trim(old.naziv), trim(old.orgsifra) using errcode = '23503';
    end if;
    delete from root.artikli_inf where maska = old.maska and sifra = old.sifra;
    delete from root.artikli_pak where maska = old.maska and sifra = old.sifra;
    delete from root.artikli_bkd where maska = old.maska and sifra = old.sifra;
    delete from root.artikli_lnk where maska = old.maska and sifra = old.sifra;
    delete from root.artikli_mod where maska = old.maska and sifra = old.sifra;
    delete from root.artikli_lnk_lnk
    where (izv_maska = old.maska and izv_sifra = old.sifra)
       or (odr_maska = old.maska and odr_sifra = old.sifra);
    return old;
end
$$;

create trigger artikli_brisanje before delete on root.artikli
    for each row execute function funkcije.artikli_brisanje();

-- A catalogue takes its items (each under the rule above) and its organisational groups.
create function funkcije.artikli_msk_brisanje() returns trigger
language plpgsql as $$
begin
    delete from root.artikli where maska = old.sifra;
    delete from root.artikli_org where maska = old.sifra;
    return old;
end
$$;

create trigger artikli_msk_brisanje before delete on root.artikli_msk
    for each row execute function funkcije.artikli_msk_brisanje();

-- A codebook row that items still use stays: the windows ask first, the server holds the rule
-- for every client.
create function funkcije.artikli_sifarnik_brisanje() returns trigger
language plpgsql as $$
declare
    v_u_upotrebi bool;
begin
    if tg_table_name = 'artikli_org' then
        v_u_upotrebi := exists (select 1 from root.artikli a
                                where a.maska = old.maska and a.org_grp = old.sifra);
    elsif tg_table_name = 'artikli_grp' then
        v_u_upotrebi := exists (select 1 from root.artikli_lnk l where l.grupa = old.sifra);
    else
        v_u_upotrebi := exists (select 1 from root.artikli a where a.tip = old.sifra);
    end if;
    if v_u_upotrebi then
        raise exception 'Šifra % je u upotrebi. Brisanje nije moguće.', trim(old.sifra)
            using errcode = '23503';
    end if;
    return old;
end
$$;

create trigger artikli_org_brisanje before delete on root.artikli_org
    for each row execute function funkcije.artikli_sifarnik_brisanje();
create trigger artikli_grp_brisanje before delete on root.artikli_grp
    for each row execute function funkcije.artikli_sifarnik_brisanje();
create trigger artikli_tip_brisanje before delete on root.artikli_tip
    for each row execute function funkcije.artikli_sifarnik_brisanje();

-- The codes every installation needs.
insert into root.artikli_jm (sifra, naziv) values
    ('Kom', 'Komad'), ('kg', 'Kilogram'), ('g', 'Gram'), ('l', 'Litar'), ('m', 'Metar'),
    ('m2', 'Kvadratni metar'), ('m3', 'Kubni metar'), ('Pak', 'Pakovanje'), ('Par', 'Par'),
    ('Sat', 'Sat'), ('Mes', 'Mesec');
insert into root.artikli_tip (sifra, naziv) values
    ('R', 'Roba'), ('U', 'Usluga'), ('P', 'Proizvod'), ('Z', 'Poluproizvod'),
    ('A', 'Ambalaža'), ('O', 'Otkup');

-- Menu: the item catalogues, for the administrators' group.
insert into root.meniji (sifra, naziv, pripada, poredak, tip, lib, interfejs, plista) values
    (1300, '~Artikli', 0, 130, 'M', '', '', ''),
    (1301, 'Šifarnik artikala', 1300, 1, 'D', 'ARTIKLI', 'ARTIKLI', '');
insert into root.korisnik_grupa_meni (grupa, meni, status)
select '001', sifra, true from root.meniji where sifra between 1300 and 1301;
select setval('root.meniji_sifra_seq', greatest((select max(sifra) from root.meniji),
                                                (select last_value from root.meniji_sifra_seq)));
