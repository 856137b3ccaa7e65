-- Statutory books: the KEPU book of a shop and the PK-1 book of a firm, written by the posting
-- of each document from a table of rules, in the same transaction as its ledger and VAT rows;
-- the audit of KEPU corrections and deletions; the VAT book code tables.

create table root.pdvtip (
    sifra char(1) primary key,
    naziv text
);
create table root.pdvzona (
    sifra char(1) primary key,
    naziv text
);
create table root.pdvvrsta (
    sifra char(1) primary key,
    naziv text
);
insert into root.pdvtip (sifra, naziv) values
    ('I', 'Knjiga izdatih računa'),
    ('U', 'Knjiga primljenih računa');
insert into root.pdvzona (sifra, naziv) values
    ('0', 'Promet u zemlji'),
    ('1', 'Promet sa inostranstvom');
insert into root.pdvvrsta (sifra, naziv) values
    ('A', 'Avansi'),
    ('B', 'Banka'),
    ('G', 'Gotovina'),
    ('M', 'Maloprodaja'),
    ('R', 'Roba i usluge'),
    ('T', 'Zavisni troškovi'),
    ('U', 'Usluge');

-- What the posting writes into the books. A rule takes one amount the posting computes for a
-- document (izvor), on one side (strana: D debit, P credit, * either), for documents of a
-- class, direction, kind of VAT posting and counterpart ('*' any), and adds it, times
-- predznak, to one column of one book:
--   ZALIHA  a shop's (object of kind 1) stock at the selling price, per object and item type,
--           on the side the ledger writes it (receipts and what a transfer brings: debit)
--   RUC     the shop's price difference (margin), on its ledger side
--   PDVMP   the VAT the shop's selling prices include, on its ledger side
--   PROMET  the selling value of what the lines take out of a shop
--   NABAVNA the cost of the goods the lines bring in
--   OSNOVICA, OSNOVICA_OPS, OSNOVICA_SMA, OSNOVICA_BEZ  the VAT rows' base: all, at the general
--           rate (20 % and more), at a reduced rate, without VAT
--   PDV, PRIZNAT  the VAT rows' VAT and recognised VAT
--   KONTO   the ledger rows on accounts beginning with `konto`, on the rule's side
create table root.knjiga_pravilo (
    knjiga   text not null check (knjiga in ('KEPU', 'PK1')),
    klasa    char(1) not null default '*',
    tip      char(1) not null default '*',
    vrsta    char(1) not null default '*',
    entitet  char(1) not null default '*',
    izvor    text not null check (izvor in ('ZALIHA', 'RUC', 'PDVMP', 'PROMET', 'NABAVNA',
                                            'OSNOVICA', 'OSNOVICA_OPS', 'OSNOVICA_SMA',
                                            'OSNOVICA_BEZ', 'PDV', 'PRIZNAT', 'KONTO')),
    strana   char(1) not null default '*' check (strana in ('D', 'P', '*')),
    konto    text not null default '',
    kolona   text not null,
    predznak int not null default 1 check (predznak in (1, -1)),
    check (knjiga <> 'KEPU' or kolona in ('zaduzenje', 'razduzenje', 'uplata')),
    check (knjiga <> 'PK1' or kolona in ('kol_4a', 'kol_4b', 'kol_5', 'kol_6a1', 'kol_6a2', 'kol_6b',
                                         'kol_7', 'kol_8', 'kol_9', 'kol_10', 'kol_11', 'kol_12',
                                         'kol_13', 'kol_14', 'kol_15', 'kol_16', 'kol_17', 'kol_18',
                                         'kol_19', 'kol_20', 'kol_21a', 'kol_21b')),
    check (izvor in ('ZALIHA', 'RUC', 'PDVMP', 'PROMET') or knjiga = 'PK1'),
    check ((izvor = 'KONTO') = (konto <> ''))
);

insert into root.knjiga_pravilo (knjiga, klasa, tip, vrsta, entitet, izvor, strana, konto, kolona, predznak) values
    -- KEPU: the shop's stock at selling prices; a day report's takings are its payments
    ('KEPU', '*', '*', '*', '*', 'ZALIHA', 'D', '', 'zaduzenje', 1),
    ('KEPU', '*', '*', '*', '*', 'ZALIHA', 'P', '', 'razduzenje', 1),
    ('KEPU', 'R', 'I', '*', 'N', 'PROMET', '*', '', 'uplata', 1),
    -- PK-1: revenue of goods and services by rate, VAT, costs, the current account
    ('PK1', 'R', 'I', '*', '*', 'OSNOVICA_OPS', '*', '', 'kol_4a', 1),
    ('PK1', 'R', 'I', '*', '*', 'OSNOVICA_SMA', '*', '', 'kol_4b', 1),
    ('PK1', 'R', 'I', '*', '*', 'OSNOVICA_BEZ', '*', '', 'kol_5', 1),
    ('PK1', 'F', 'I', 'R', '*', 'OSNOVICA_OPS', '*', '', 'kol_6a1', 1),
    ('PK1', 'F', 'I', 'R', '*', 'OSNOVICA_SMA', '*', '', 'kol_6a2', 1),
    ('PK1', 'F', 'I', 'R', '*', 'OSNOVICA_BEZ', '*', '', 'kol_6b', 1),
    ('PK1', 'R', 'I', '*', '*', 'OSNOVICA', '*', '', 'kol_8', 1),
    ('PK1', 'F', 'I', 'R', '*', 'OSNOVICA', '*', '', 'kol_8', 1),
    ('PK1', '*', 'I', '*', '*', 'PDV', '*', '', 'kol_9', 1),
    ('PK1', '*', 'U', '*', '*', 'PRIZNAT', '*', '', 'kol_10', 1),
    ('PK1', '*', 'I', '*', '*', 'PDV', '*', '', 'kol_11', 1),
    ('PK1', '*', 'U', '*', '*', 'PRIZNAT', '*', '', 'kol_11', -1),
    ('PK1', 'R', 'U', '*', '*', 'NABAVNA', '*', '', 'kol_12', 1),
    ('PK1', 'F', 'U', 'T', '*', 'OSNOVICA', '*', '', 'kol_13', 1),
    ('PK1', 'R', 'U', '*', '*', 'RUC', 'P', '', 'kol_14', 1),
    ('PK1', 'R', 'U', '*', '*', 'PDVMP', 'P', '', 'kol_15', 1),
    ('PK1', 'R', 'U', '*', '*', 'ZALIHA', 'D', '', 'kol_16', 1),
    ('PK1', '*', '*', '*', '*', 'KONTO', 'D', '52', 'kol_17', 1),
    ('PK1', '*', '*', '*', '*', 'KONTO', 'D', '53', 'kol_18', 1),
    ('PK1', '*', '*', '*', '*', 'KONTO', 'D', '56', 'kol_19', 1),
    ('PK1', 'R', 'U', '*', '*', 'NABAVNA', '*', '', 'kol_20', 1),
    ('PK1', 'F', 'U', 'T', '*', 'OSNOVICA', '*', '', 'kol_20', 1),
    ('PK1', '*', '*', '*', '*', 'KONTO', 'D', '52', 'kol_20', 1),
    ('PK1', '*', '*', '*', '*', 'KONTO', 'D', '53', 'kol_20', 1),
    ('PK1', '*', '*', '*', '*', 'KONTO', 'D', '56', 'kol_20', 1),
    ('PK1', '*', '*', '*', '*', 'KONTO', 'D', '241', 'kol_21a', 1),
    ('PK1', '*', '*', '*', '*', 'KONTO', 'P', '241', 'kol_21b', 1);

select funkcije.ddl_sve_godine($ddl$
create table @SHEMA.kepu (
    kid        char(3) not null,
    objekat    char(3) not null,
    tip        char(1) not null default 'R',
    datum      date,
    vd         char(3),
    vid        char(1),
    dokid      char(12) not null,
    entitet    char(1),
    sifra      text,
    racun      text,
    zaduzenje  numeric(15,2) not null default 0,
    razduzenje numeric(15,2) not null default 0,
    uplata     numeric(15,2) not null default 0,
    oid        bigint not null default nextval('public.oid_seq') unique
);
create index kepu_knjiga on @SHEMA.kepu (kid, objekat, tip, datum);
create index kepu_dokument on @SHEMA.kepu (kid, dokid);

create table @SHEMA.pk1 (
    kid     char(3) not null,
    datum   date,
    dokid   char(12) not null,
    vd      char(3),
    vid     char(1),
    entitet char(1),
    sifra   text,
    racun   text,
    kol_4a  numeric(15,2) not null default 0,
    kol_4b  numeric(15,2) not null default 0,
    kol_5   numeric(15,2) not null default 0,
    kol_6a1 numeric(15,2) not null default 0,
    kol_6a2 numeric(15,2) not null default 0,
    kol_6b  numeric(15,2) not null default 0,
    kol_7   numeric(15,2) not null default 0,
    kol_8   numeric(15,2) not null default 0,
    kol_9   numeric(15,2) not null default 0,
    kol_10  numeric(15,2) not null default 0,
    kol_11  numeric(15,2) not null default 0,
    kol_12  numeric(15,2) not null default 0,
    kol_13  numeric(15,2) not null default 0,
    kol_14  numeric(15,2) not null default 0,
    kol_15  numeric(15,2) not null default 0,
    kol_16  numeric(15,2) not null default 0,
    kol_17  numeric(15,2) not null default 0,
    kol_18  numeric(15,2) not null default 0,
    kol_19  numeric(15,2) not null default 0,
    kol_20  numeric(15,2) not null default 0,
    kol_21a numeric(15,2) not null default 0,
    kol_21b numeric(15,2) not null default 0
);
create index pk1_knjiga on @SHEMA.pk1 (kid, datum);
create index pk1_dokument on @SHEMA.pk1 (kid, dokid);

-- Every correction and deletion of a KEPU row by a user: the row before and after, who, when.
create table @SHEMA.kepu_promena (
    kid        char(3) not null,
    kepu_oid   bigint not null,
    akcija     char(1) not null check (akcija in ('I', 'B')),
    objekat    char(3),
    tip        char(1),
    datum      date,
    dokid      char(12),
    zaduzenje  numeric(15,2),
    razduzenje numeric(15,2),
    uplata     numeric(15,2),
    nova_zaduzenje  numeric(15,2),
    nova_razduzenje numeric(15,2),
    nova_uplata     numeric(15,2),
    korisnik   char(2),
    vreme      timestamp not null default now(),
    oid        bigint not null default nextval('public.oid_seq') unique
);
create index kepu_promena_red on @SHEMA.kepu_promena (kid, kepu_oid);
$ddl$);
