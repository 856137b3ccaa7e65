-- Employment contracts of a firm's employees: the codebooks a contract chooses from, the
-- employees' standing deductions, the service counted by the server, and the RTF templates
-- of the contract models.

create table root.osig_osnov_grupe (
    sifra text primary key,
    naziv text
);

create table root.osig_osnov (
    sifra text primary key,
    naziv text,
    grupa text
);

create table root.zanimanja_grupe (
    sifra text primary key,
    naziv text
);

create table root.zanimanja_vrste (
    sifra text primary key,
    naziv text,
    grupa text
);

create table root.zanimanja (
    sifra  text primary key,
    naziv  text,
    vrsta  text,
    sprema text
);

create table root.klijenti_karnet (
    klijent char(3) not null,
    karnet  char(3) not null,
    naziv   text,
    primary key (klijent, karnet)
);

create table root.klijenti_koefrm (
    klijent char(3) not null,
    sifra   char(2) not null,
    naziv   text,
    stopa   numeric,
    primary key (klijent, sifra)
);

create table root.zarade_obracun (
    sifra char(2) primary key,
    naziv text
);

create table root.zarade_primaoci (
    sifra char(2) primary key,
    naziv text
);

create table root.zarade_olaksice (
    sifra char(2) primary key,
    naziv text
);

create table root.zarade_beneficije (
    sifra char(1) primary key,
    naziv text
);

create table root.radnici_obustave (
    klijent   char(3) not null,
    radnik    char(5) not null,
    broj      char(6) not null,
    datum     date default current_date,
    naziv     char(40),
    tip       char(1) default 'O',
    izraz     char(100),
    iznos     numeric default 0,
    vrsta     char(1) default 'I',
    ent_klasa char(1) default 'N',
    ent_sifra text,
    konto     char(5) default '46900',
    rac_broj  char(20),
    rac_datum date default current_date,
    rac_poziv char(20),
    tekuci    char(3),
    period_od date default current_date,
    period_do date,
    anuitet   numeric default 0,
    info      char(100),
    status    bool default true,
    oid       bigint not null default nextval('public.oid_seq') unique,
    primary key (klijent, broj),
    foreign key (klijent, radnik) references root.radnici (klijent, sifra) on update cascade
);
create index radnici_obustave_radnik on root.radnici_obustave (klijent, radnik);

-- A deduction's number: unique within the firm, given under a lock of the firm.
create function funkcije.radnici_obustave_broj() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
    if new.broj is null or pg_catalog.btrim(new.broj) = '' then
        perform pg_catalog.pg_advisory_xact_lock(pg_catalog.hashtext('radnici_obustave:' || new.klijent));
        new.broj := funkcije.sledeca_sifra('radnici_obustave ' || new.klijent,
            (select pg_catalog.max(o.broj) from root.radnici_obustave o
             where o.klijent = new.klijent and o.broj ~ '^[0-9]{6}$'), 6);
    end if;
    return new;
end;
$$;
create trigger radnici_obustave_broj before insert on root.radnici_obustave
    for each row execute function funkcije.radnici_obustave_broj();

select zastita.pravilo_firme('root.radnici_obustave', 'klijent');

-- Years, months and days of service from one date to another (dates as text, ISO or the
-- session's order), both days worked: 1 January to 31 December is one year. A missing or
-- reversed period counts as none.
create function funkcije.zar_staz(p_od text, p_do text)
returns int[]
language plpgsql stable set search_path = pg_catalog, pg_temp as $$
declare
    od date;
    dd date;
    a interval;
begin
    if coalesce(pg_catalog.btrim(p_od), '') = '' or coalesce(pg_catalog.btrim(p_do), '') = '' then
        return array[0, 0, 0];
    end if;
    od := p_od::date;
    dd := p_do::date;
    if dd < od then
        return array[0, 0, 0];
    end if;
    a := pg_catalog.age(dd + 1, od);
    return array[pg_catalog.date_part('year', a)::int, pg_catalog.date_part('month', a)::int,
                 pg_catalog.date_part('day', a)::int];
end;
$$;

insert into root.osig_osnov_grupe (sifra, naziv) values
    ('01', 'Zaposleni kod pravnog lica'),
    ('02', 'Zaposleni kod preduzetnika'),
    ('03', 'Lica van radnog odnosa');

insert into root.osig_osnov (sifra, naziv, grupa) values
    ('01', 'Zaposleni u privrednom društvu', '01'),
    ('02', 'Zaposleni u ustanovi', '01'),
    ('03', 'Zaposleni upućen u inostranstvo', '01'),
    ('11', 'Zaposleni kod preduzetnika', '02'),
    ('12', 'Preduzetnik', '02'),
    ('21', 'Ugovor o delu', '03'),
    ('22', 'Privremeni i povremeni poslovi', '03');

insert into root.zanimanja_grupe (sifra, naziv) values
    ('1', 'Rukovodioci'),
    ('2', 'Stručnjaci'),
    ('3', 'Službenici'),
    ('4', 'Uslužna i trgovačka zanimanja'),
    ('5', 'Rukovaoci mašinama i radnici');

insert into root.zanimanja_vrste (sifra, naziv, grupa) values
    ('11', 'Direktori i rukovodioci', '1'),
    ('21', 'Ekonomisti', '2'),
    ('22', 'Inženjeri', '2'),
    ('31', 'Administrativni službenici', '3'),
    ('41', 'Prodavci', '4'),
    ('51', 'Magacioneri i vozači', '5');

insert into root.zanimanja (sifra, naziv, vrsta, sprema) values
    ('11001', 'Direktor preduzeća', '11', '7'),
    ('11002', 'Rukovodilac prodaje', '11', '6'),
    ('21001', 'Diplomirani ekonomista', '21', '7'),
    ('21002', 'Ekonomski tehničar', '21', '4'),
    ('22001', 'Diplomirani inženjer', '22', '7'),
    ('31001', 'Administrativni radnik', '31', '4'),
    ('31002', 'Daktilograf', '31', '3'),
    ('41001', 'Prodavac', '41', '4'),
    ('41002', 'Trgovac', '41', '3'),
    ('51001', 'Magacioner', '51', '3'),
    ('51002', 'Vozač', '51', '3'),
    ('51003', 'Pomoćni radnik u magacinu', '51', '1');

insert into root.klijenti_karnet (klijent, karnet, naziv) values
    ('DEF', '001', 'Redovan rad'),
    ('DEF', '002', 'Smenski rad'),
    ('DEF', '003', 'Ugovor o delu');

insert into root.klijenti_koefrm (klijent, sifra, naziv, stopa) values
    ('DEF', '01', 'Osnovni koeficijent', 1.00),
    ('DEF', '02', 'Stručni poslovi', 1.35),
    ('DEF', '03', 'Rukovodeći poslovi', 1.80);

insert into root.zarade_obracun (sifra, naziv) values
    ('01', 'Redovan obračun PIO'),
    ('02', 'Obračun sa beneficiranim stažom'),
    ('03', 'Bez obračuna PIO');

insert into root.zarade_primaoci (sifra, naziv) values
    ('01', 'Zaposleni'),
    ('02', 'Osnivač zaposlen u društvu'),
    ('03', 'Lice van radnog odnosa');

insert into root.zarade_olaksice (sifra, naziv) values
    ('00', 'Bez olakšice'),
    ('01', 'Novozaposleni'),
    ('02', 'Osoba sa invaliditetom');

insert into root.zarade_beneficije (sifra, naziv) values
    ('0', 'Bez beneficije'),
    ('1', '12 meseci za 14'),
    ('2', '12 meseci za 15'),
    ('3', '12 meseci za 16'),
    ('4', '12 meseci za 18');

-- The contract of a model: an RTF document in code page 1250 whose $FIELDS the contract
-- document fills from the employer, the employee and the contract.
update root.zarade_dok set sadrzaj = pg_catalog.concat_ws(E'\r\n',
    '{\rtf1\ansi\ansicpg1250\deff0{\fonttbl{\f0\froman\fcharset238 Times New Roman;}{\f1\fswiss\fcharset238 Arial;}}',
    '\uc1\pard\qc\f1\fs32\b UGOVOR O RADU\b0\par',
    '\fs22 na $UGO_TIP vreme, broj $UGO_BROJ od $UGO_DATUM\par',
    '\pard\ql\f0\fs24\par',
    'Zaklju\''e8en izme\''f0u:\par',
    '\b $POSL_NAZIV\b0 , $POSL_ADRESA, $POSL_MESTO, PIB $POSL_PIB, mati\''e8ni broj $POSL_MB (u daljem tekstu: Poslodavac)\par',
    'i\par',
    '\b $RAD_IME $RAD_PREZIME\b0 , ime roditelja $RAD_RODITELJ, ro\''f0en $RAD_RODJEN, JMBG $RAD_JMBG, iz mesta $RAD_MESTO, $RAD_ADRESA (u daljem tekstu: Zaposleni)\par',
    '\par\qc\b \''c8lan 1.\b0\par\ql',
    'Zaposleni zasniva radni odnos na $UGO_TIP vreme, $UGO_OD $UGO_DO.\par',
    '\par\qc\b \''c8lan 2.\b0\par\ql',
    'Zaposleni se prima na poslove zanimanja $UGO_ZANIMANJE, stru\''e8ne spreme $UGO_SPREMA.\par',
    '\par\qc\b \''c8lan 3.\b0\par\ql',
    'Zaposleni radi sa $UGO_VREME radnim vremenom od $UGO_CASNED \''e8asova nedeljno, $UGO_CASDAN \''e8asova dnevno, $UGO_DANNED dana u nedelji.\par',
    '\par\qc\b \''c8lan 4.\b0\par\ql',
    'Zaposlenom pripada zarada na osnovu $UGO_CENA.\par',
    '\par\qc\b \''c8lan 5.\b0\par\ql',
    'Na sva pitanja koja nisu ure\''f0ena ovim ugovorom primenjuju se odredbe Zakona o radu.\par',
    '\par\par',
    '\trowd\cellx4500\cellx9000\intbl Za Poslodavca\cell\intbl Zaposleni\cell\row',
    '\trowd\cellx4500\cellx9000\intbl ____________________\cell\intbl ____________________\cell\row',
    '\pard\par',
    '}')
where sifra in ('001', '002');
