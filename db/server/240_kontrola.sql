-- Control reports and financial statements: the statement rows of a statement document and
-- the menu of the two control windows (the register receipts are the goods module's).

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

-- Menu "Kontrola" with the two control windows; the administrators see them.
insert into root.meniji (sifra, naziv, pripada, poredak, tip, lib, interfejs, plista) values
    (2400, 'Ko~ntrola', 0, 240, 'M', '', '', ''),
    (2401, 'Kontrola fiskalnog prometa', 2400, 1, 'D', 'KONTROLA', 'KONTROLA', '"FISKALNI"'),
    (2402, 'Kontrola PDV-a', 2400, 2, 'D', 'KONTROLA', 'KONTROLA', '"PDV"');
insert into root.korisnik_grupa_meni (grupa, meni, status)
select '001', sifra, true from root.meniji where sifra between 2400 and 2402;
select setval('root.meniji_sifra_seq', greatest((select max(sifra) from root.meniji),
                                                 (select last_value from root.meniji_sifra_seq)));
