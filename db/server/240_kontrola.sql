-- Control reports and financial statements: the statement rows of a statement document, the
-- register receipts the shops deliver, and the menu of the two control windows.

-- Statement rows: replaced as a whole by a builder, read back as last year's values.
select funkcije.ddl_sve_godine($ddl$
create table if not exists @SHEMA.zpromet (
    kid       char(3) not null,
    dokid     char(12) not null,
    datum     date,
    aop       int not null,
    grupa     text,
    naziv     text,
    prethodna numeric(15,0) not null default 0,
    tekuca    numeric(15,0) not null default 0,
    constraint zpromet_kljuc primary key (kid, dokid, aop)
);
$ddl$);

-- Register receipts (kind 255), written by the shops' cash registers from outside the system
-- and only read here. The stock-card inquiries read the same table, hence "if not exists".
select funkcije.ddl_sve_godine($ddl$
create table if not exists @SHEMA.kasa_dok (
    kid       char(3) not null,
    dokid     char(12) not null,
    broj      text,
    magacin   char(3),
    objekat   char(3),
    kasir     char(2),
    partner   char(5),
    vd        char(3) not null default '255',
    tip       char(1),
    stt_fp    boolean not null default false,
    stt       boolean not null default true,
    datum     timestamp,
    iznos     numeric(15,2) not null default 0,
    pl_got    numeric(15,2) not null default 0,
    pl_cek    numeric(15,2) not null default 0,
    pl_kre    numeric(15,2) not null default 0,
    pl_ost    numeric(15,2) not null default 0,
    reon      numeric,
    rob_dokid char(12),
    constraint kasa_dok_kljuc primary key (kid, dokid)
);
create index if not exists kasa_dok_dan on @SHEMA.kasa_dok (kid, magacin, datum);
$ddl$);

-- Menu "Kontrola" with the two control windows; the administrators see them.
insert into root.meniji (sifra, naziv, pripada, poredak, tip, lib, interfejs, plista) values
    (2400, 'Ko~ntrola', 0, 240, 'M', '', '', ''),
    (2401, 'Kontrola fiskalnog prometa', 2400, 1, 'D', 'KONTROLA', 'KONTROLA', '"FISKALNI"'),
    (2402, 'Kontrola PDV-a', 2400, 2, 'D', 'KONTROLA', 'KONTROLA', '"PDV"');
insert into root.korisnik_grupa_meni (grupa, meni, status)
select '001', sifra, true from root.meniji where sifra between 2400 and 2402;
select setval('root.meniji_sifra_seq', greatest((select max(sifra) from root.meniji),
                                                 (select last_value from root.meniji_sifra_seq)));
