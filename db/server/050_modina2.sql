-- Codebooks the edit dialog's entity selector searches (banks, objects, tariffs, partners,
-- service customers, places, employees, places of sale, accounts, fixed assets, public
-- revenues). Later subsystems add rows, indexes and triggers to these tables, never columns.

create table root.adr_mesta (
    drzava char(3) not null,
    sifra text not null,
    naziv text,
    opstina text,
    postbroj text,
    primary key (drzava, sifra)
);

create table root.banke (
    sifra char(3) primary key,
    naziv char(40),
    adresa char(30),
    mesto char(20),
    telefon char(12),
    fax char(12),
    web char(50),
    oid bigint not null default nextval('public.oid_seq') unique
);

create table root.dabor (
    grupa char(3) not null,
    sifra char(2) not null,
    naziv char(40),
    oid bigint not null default nextval('public.oid_seq') unique,
    primary key (grupa, sifra)
);

create table root.komitenti (
    klijent char(3) not null,
    sifra text not null,
    pib char(13),
    naziv char(60),
    tip text,
    drzava char(3),
    mesto text,
    opstina text,
    ulica text,
    broj char(10),
    stan char(10),
    ptt_broj text,
    ptt_reon char(3),
    ptt_pak char(6),
    telefon char(20),
    fax char(20),
    email char(50),
    info char(60),
    status bool default true,
    starikod char(12),
    oid bigint not null default nextval('public.oid_seq') unique,
    primary key (klijent, sifra)
);

create table root.magacini (
    klijent char(3) not null,
    sifra char(3) not null,
    naziv char(30),
    adresa char(30),
    mesto char(30),
    vrsta char(1),
    oj char(3),
    mail char(30),
    konto char(5),
    kto_poreza char(5),
    kto_razlike char(5),
    kto_prihoda char(5),
    kto_rashoda char(5),
    tip_u char(1),
    tip_c char(1),
    tip_i char(1),
    tip_a char(1),
    maska char(6),
    status bool default true,
    pripada char(3),
    oid bigint not null default nextval('public.oid_seq') unique,
    primary key (klijent, sifra)
);

create table root.mp_grupe (
    klijent char(3) not null,
    sifra char(2) not null,
    naziv char(30),
    oid bigint not null default nextval('public.oid_seq') unique,
    primary key (klijent, sifra)
);

create table root.mp (
    klijent char(3) not null,
    sifra text not null,
    naziv char(30),
    grupa char(2),
    oj char(3),
    status bool default true,
    oid bigint not null default nextval('public.oid_seq') unique,
    primary key (klijent, sifra)
);

create table root.partneri (
    sifra char(5) primary key,
    naziv char(20),
    pib char(13),
    mb char(10),
    adresa char(30),
    mesto char(20),
    rb char(20),
    sd char(5),
    pdv_zona char(1) default '0',
    pdv_obv char(1) default 'D',
    tip char(1) default 'P',
    web char(50),
    status bool default true,
    tel char(20),
    fax char(20),
    mail char(50),
    duginaziv char(80),
    vlasnik char(30),
    zemlja char(30),
    opstina char(3),
    pttbroj char(10),
    pp_gazdinstvo char(15),
    pp_resenje char(15),
    pp_datum date,
    pp_brkrava numeric(3,0),
    pp_otkupljivac char(5),
    oid bigint not null default nextval('public.oid_seq') unique
);

create table root.radnici (
    klijent char(3) not null,
    sifra char(5) not null,
    ime char(20),
    prezime char(40),
    jmbg char(13),
    pol char(1),
    roditelj char(20),
    rodjen date,
    kon_telefon char(20),
    kon_mail char(50),
    status bool,
    grupa char(3),
    id_tip text,
    id_broj char(20),
    lk_broj char(10),
    lk_vazi date,
    pre_drzava char(3),
    pre_opstina text,
    pre_mesto text,
    pre_adresa char(40),
    nac_nacia char(3),
    nac_ispovest text,
    nac_jezik char(3),
    nac_praznik char(3),
    nac_drzavljanin char(3),
    napomena text,
    oj char(3),
    lik_broj char(10),
    lik_izdata date,
    lik_vazido date,
    lik_izdao char(20),
    pre_ulica char(40),
    pre_broj char(10),
    pre_stan char(10),
    oid bigint not null default nextval('public.oid_seq') unique,
    primary key (klijent, sifra)
);

create table root.sredstva_grupa (
    sifra char(3) primary key,
    kto char(5),
    kto_amrt char(5),
    kto_ispr char(5),
    naziv char(40),
    info char(60),
    oid bigint not null default nextval('public.oid_seq') unique
);

create table root.sredstva_stope (
    sifra int primary key,
    stopa numeric(4,2),
    naziv char(40),
    info char(60),
    oid bigint not null default nextval('public.oid_seq') unique
);

create table root.sredstva (
    klijent char(3) not null,
    sifra char(6) not null,
    naziv char(30),
    invbroj char(10),
    tarifa int,
    stopa numeric(6,4),
    grupa char(3),
    portar int default 0,
    oj char(3),
    status char(1) default 'A',
    info char(60),
    oid bigint not null default nextval('public.oid_seq') unique,
    primary key (klijent, sifra)
);

create table root.tarife (
    sifra int primary key,
    naziv text,
    stopa numeric,
    obveznik char(1)
);

create table root.tekuci (
    entitet char(1) not null,
    id text not null,
    tip char(1),
    sifra char(3) not null,
    naziv char(20),
    rn_banka char(3),
    rn_racun char(13),
    rn_kb char(2),
    banka char(3),
    csd char(3) default 'RSD',
    konto char(5) default '24100',
    dkonto char(5),
    pkonto char(5),
    aktivan bool default true,
    provajder text,
    oj char(3),
    swift char(30),
    iban char(30),
    status bool default true,
    oid bigint not null default nextval('public.oid_seq') unique,
    primary key (entitet, id, sifra)
);
