-- Settings codebooks: currencies and exchange rates, transport lines and their routes, the
-- work-place codebook and a firm's work places, the address of the central bank's rate page,
-- and the menu rows of the four windows.

create table root.valute (
    sifra  char(3) primary key,
    naziv  text,
    status bool default true
);

insert into root.valute (sifra, naziv, status) values
    ('RSD', 'Srpski dinar', true),
    ('EUR', 'Evro', true),
    ('USD', 'Američki dolar', true),
    ('CHF', 'Švajcarski franak', true),
    ('GBP', 'Britanska funta', true),
    ('BAM', 'Konvertibilna marka', true),
    ('HUF', 'Mađarska forinta', true),
    ('RUB', 'Ruska rublja', false),
    ('CNY', 'Kineski juan', false);

-- One rate per currency and day: a second insert is refused by the key, which the window
-- reports as a failed insert.
create table root.kurs (
    sifra char(3) not null references root.valute (sifra) on update cascade,
    datum date not null,
    kurs  numeric(10,4) check (kurs >= 0),
    oid   bigint not null default nextval('public.oid_seq') unique,
    unique (sifra, datum)
);

-- Org units of a firm ('I') or a partner ('P'); the firm's root unit is '000'.
create table if not exists root.oj (
    entitet    char(1) not null,
    id         text not null,
    sifra      char(3) not null default '000',
    naziv      char(30),
    nadredjena char(3),
    tip        char(2),
    adresa     char(30),
    mesto      char(30),
    status     bool default true,
    oid        bigint not null default nextval('public.oid_seq') unique,
    primary key (entitet, id, sifra)
);

create table root.trans_linije (
    klijent char(3) not null references root.klijenti (sifra) on update cascade,
    sifra   char(3) not null check (btrim(sifra) <> ''),
    naziv   char(40),
    vozilo  char(10),
    vozac   char(30),
    isprava char(10),
    status  bool default true,
    oid     bigint not null default nextval('public.oid_seq') unique,
    primary key (klijent, sifra)
);

create table root.trans_rute (
    klijent char(3) not null,
    linija  char(3) not null,
    id      char(5),
    oj      char(3) default '',
    poredak int default 0 check (poredak between 0 and 999),
    status  bool default true,
    oid     bigint not null default nextval('public.oid_seq') unique,
    foreign key (klijent, linija) references root.trans_linije (klijent, sifra)
        on update cascade
);
create index trans_rute_linija on root.trans_rute (klijent, linija, poredak);

create table root.rad_mesta_grupe (
    sifra text primary key,
    naziv text
);

create table root.rad_mesta_vrste (
    grupa text not null references root.rad_mesta_grupe (sifra) on update cascade,
    sifra text not null,
    naziv text,
    primary key (grupa, sifra)
);

create table root.rad_mesta (
    sifra char(6) primary key,
    naziv text,
    grupa text,
    vrsta text
);

-- A firm lists a work place once; the code must name a work place of the codebook.
create table root.klijenti_rad_mesta (
    klijent  char(3) not null references root.klijenti (sifra) on update cascade,
    radmesto char(6) not null references root.rad_mesta (sifra) on update cascade,
    broj     int default 1 check (broj between 0 and 9999),
    oid      bigint not null default nextval('public.oid_seq') unique,
    unique (klijent, radmesto)
);

-- A sales-place group stays while sales places of the firm use it; a changed code follows.
create function funkcije.mp_grupe_veze() returns trigger
language plpgsql as $$
begin
    if tg_op = 'DELETE' then
        if exists (select 1 from root.mp where klijent = old.klijent and grupa = old.sifra) then
            raise exception 'Grupa mesta prometa [%] se koristi u mestima prometa; brisanje nije dozvoljeno.',
                old.sifra using errcode = '23503';
        end if;
        return old;
    end if;
    if new.sifra is distinct from old.sifra then
        update root.mp set grupa = new.sifra where klijent = old.klijent and grupa = old.sifra;
    end if;
    return new;
end
$$;
create trigger mp_grupe_veze before delete or update on root.mp_grupe
    for each row execute function funkcije.mp_grupe_veze();

-- The page of the central bank's exchange-rate list shown beside the rates.
insert into root.postavke (sifra, naziv, sadrzaj, status)
values ('KURSNALISTA', 'Kursna lista Narodne banke Srbije',
        'https://www.nbs.rs/kursnaListaModul/naZeljeniDan.faces?lang=lat', true);

-- Menu: "Podešavanja" with the four windows; the administrators see them.
insert into root.meniji (sifra, naziv, pripada, poredak, tip, lib, interfejs, plista) values
    (900, 'Po~dešavanja', 0, 90, 'M', '', '', ''),
    (901, 'Kursne liste', 900, 1, 'D', 'POSTAVKE', 'KURSNALISTA', ''),
    (902, 'Transportne linije', 900, 2, 'D', 'POSTAVKE', 'TRANSPLINIJE', ''),
    (903, 'Grupe mesta prometa', 900, 3, 'D', 'POSTAVKE', 'MPROMET', ''),
    (904, 'Radna mesta', 900, 4, 'D', 'POSTAVKE', 'RMESTA', '');
insert into root.korisnik_grupa_meni (grupa, meni, status)
select '001', sifra, true from root.meniji where sifra between 900 and 904;
select setval('root.meniji_sifra_seq', (select max(sifra) from root.meniji));
