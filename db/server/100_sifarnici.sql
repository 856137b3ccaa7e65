-- Reference codebooks: entity kinds, municipalities, local communities and streets, the chart
-- of accounts; the codes the database gives to accounts and fixed assets; the rules that keep
-- references whole when a code changes or a row is deleted; the installation rows (banks,
-- public revenues and their accounts, the chart of accounts, asset and depreciation groups)
-- and the menu rows of the codebook windows.

create table root.entitet (
    sifra  char(1) primary key,
    naziv  text,
    status bool default true
);

insert into root.entitet (sifra, naziv) values
    ('N', 'Bez analitike'),
    ('I', 'Klijent (sopstvena firma)'),
    ('P', 'Partner'),
    ('K', 'Komitent'),
    ('R', 'Radnik'),
    ('B', 'Banka'),
    ('V', 'Javni prihod'),
    ('M', 'Objekat'),
    ('F', 'Poreska tarifa'),
    ('E', 'Mesto prodaje'),
    ('T', 'Tekući račun'),
    ('L', 'Ostali računi'),
    ('S', 'Osnovno sredstvo');

create table root.adr_opstine (
    drzava char(3) not null,
    sifra  text not null,
    naziv  text,
    spp    char(3),
    primary key (drzava, sifra)
);

-- Codes within a place are written at full width, so the greatest code as text is also the
-- greatest as a number; the key keeps two workstations from storing one code twice.
create table root.adr_mz (
    drzava char(3) not null,
    mesto  text not null,
    sifra  char(3) not null check (sifra ~ '^[0-9]{3}$'),
    naziv  char(40),
    oid    bigint not null default nextval('public.oid_seq') unique,
    primary key (drzava, mesto, sifra),
    foreign key (drzava, mesto) references root.adr_mesta (drzava, sifra) on update cascade
);

create table root.adr_ulice (
    drzava char(3) not null,
    mesto  text not null,
    sifra  char(5) not null check (sifra ~ '^[0-9]{5}$'),
    naziv  char(40),
    oid    bigint not null default nextval('public.oid_seq') unique,
    primary key (drzava, mesto, sifra),
    foreign key (drzava, mesto) references root.adr_mesta (drzava, sifra) on update cascade
);

create table root.ravnik (
    sifra   char(5) primary key check (btrim(sifra) ~ '^[0-9]+$'),
    naziv   char(60),
    tip     char(1) not null default 'D' check (tip in ('D', 'P')),
    entitet char(1) not null default 'N' references root.entitet (sifra) on update cascade,
    oid     bigint not null default nextval('public.oid_seq') unique
);

-- Codes of banks and public revenues are digits, as the account numbers that start with them.
alter table root.banke add constraint banke_sifra_cifre check (sifra ~ '^[0-9]{3}$');
alter table root.dabor add constraint dabor_sifra_cifre
    check (grupa ~ '^[0-9]{3}$' and sifra ~ '^[0-9]{2}$');

-- The next free code of a scope, taken under a lock on that scope, so two workstations never
-- take one code; explicit codes are kept.
create function funkcije.sledeca_sifra(p_scope text, p_max text, p_width int)
returns text
language plpgsql as $$
declare
    n bigint := coalesce(nullif(btrim(p_max), '')::bigint, 0) + 1;
begin
    if length(n::text) > p_width then
        raise exception 'Nema slobodne šifre (%).', p_scope using errcode = '22003';
    end if;
    return lpad(n::text, p_width, '0');
end
$$;

create function funkcije.tekuci_sifra() returns trigger
language plpgsql as $$
begin
    if new.sifra is null or btrim(new.sifra) = '' then
        perform pg_advisory_xact_lock(hashtext('tekuci:' || new.entitet || ':' || new.id));
        new.sifra := funkcije.sledeca_sifra('tekuci ' || new.entitet || ' ' || new.id,
            (select max(sifra) from root.tekuci
             where entitet = new.entitet and id = new.id and sifra ~ '^[0-9]{3}$'), 3);
    end if;
    return new;
end
$$;
create trigger tekuci_sifra before insert on root.tekuci
    for each row execute function funkcije.tekuci_sifra();

create function funkcije.sredstva_sifra() returns trigger
language plpgsql as $$
begin
    if new.sifra is null or btrim(new.sifra) = '' then
        perform pg_advisory_xact_lock(hashtext('sredstva:' || new.klijent));
        new.sifra := funkcije.sledeca_sifra('sredstva ' || new.klijent,
            (select max(sifra) from root.sredstva
             where klijent = new.klijent and sifra ~ '^[0-9]{6}$'), 6);
    end if;
    return new;
end
$$;
create trigger sredstva_sifra before insert on root.sredstva
    for each row execute function funkcije.sredstva_sifra();

-- Local communities and streets are numbered within their place.
create function funkcije.adresa_sifra() returns trigger
language plpgsql as $$
declare
    w int := case tg_table_name when 'adr_mz' then 3 else 5 end;
    m text;
begin
    if new.sifra is null or btrim(new.sifra) = '' then
        perform pg_advisory_xact_lock(hashtext(tg_table_name || ':' || new.drzava || ':' || new.mesto));
        execute format('select max(sifra) from root.%I where drzava = $1 and mesto = $2',
                       tg_table_name) into m using new.drzava, new.mesto;
        new.sifra := funkcije.sledeca_sifra(tg_table_name || ' ' || new.mesto, m, w);
    end if;
    return new;
end
$$;
create trigger adr_mz_sifra before insert on root.adr_mz
    for each row execute function funkcije.adresa_sifra();
create trigger adr_ulice_sifra before insert on root.adr_ulice
    for each row execute function funkcije.adresa_sifra();

-- A bank's code changed in a correction reaches the accounts it keeps and its own accounts;
-- a bank with accounts cannot be deleted.
create function funkcije.banke_veze() returns trigger
language plpgsql as $$
begin
    if tg_op = 'DELETE' then
        if exists (select 1 from root.tekuci
                   where banka = old.sifra or (entitet = 'B' and id = old.sifra)) then
            raise exception 'Banka [%] ima tekuće račune; brisanje nije dozvoljeno.', old.sifra
                using errcode = '23503';
        end if;
        return old;
    end if;
    if new.sifra is distinct from old.sifra then
        update root.tekuci set banka = new.sifra where banka = old.sifra;
        update root.tekuci set id = new.sifra where entitet = 'B' and id = old.sifra;
    end if;
    return new;
end
$$;
create trigger banke_veze after update on root.banke
    for each row execute function funkcije.banke_veze();
create trigger banke_brisanje before delete on root.banke
    for each row execute function funkcije.banke_veze();

-- A public revenue's key is the owner code of its accounts.
create function funkcije.dabor_veze() returns trigger
language plpgsql as $$
begin
    if tg_op = 'DELETE' then
        if exists (select 1 from root.tekuci
                   where entitet = 'V' and id = old.grupa || old.sifra) then
            raise exception 'Javni prihod [%] ima tekuće račune; brisanje nije dozvoljeno.',
                old.grupa || old.sifra using errcode = '23503';
        end if;
        return old;
    end if;
    if (new.grupa, new.sifra) is distinct from (old.grupa, old.sifra) then
        update root.tekuci set id = new.grupa || new.sifra
        where entitet = 'V' and id = old.grupa || old.sifra;
    end if;
    return new;
end
$$;
create trigger dabor_veze after update on root.dabor
    for each row execute function funkcije.dabor_veze();
create trigger dabor_brisanje before delete on root.dabor
    for each row execute function funkcije.dabor_veze();

-- An account of the chart: a changed code reaches the codebooks that name it; an account that
-- is named cannot be deleted.
create function funkcije.ravnik_veze() returns trigger
language plpgsql as $$
begin
    if tg_op = 'DELETE' then
        if exists (select 1 from root.tekuci where old.sifra in (konto, dkonto, pkonto))
           or exists (select 1 from root.sredstva_grupa
                      where old.sifra in (kto, kto_amrt, kto_ispr))
           or exists (select 1 from root.magacini
                      where old.sifra in (konto, kto_poreza, kto_razlike, kto_prihoda,
                                          kto_rashoda)) then
            raise exception 'Konto [%] se koristi u šifarnicima; brisanje nije dozvoljeno.',
                btrim(old.sifra) using errcode = '23503';
        end if;
        return old;
    end if;
    if new.sifra is distinct from old.sifra then
        update root.tekuci set konto = new.sifra where konto = old.sifra;
        update root.tekuci set dkonto = new.sifra where dkonto = old.sifra;
        update root.tekuci set pkonto = new.sifra where pkonto = old.sifra;
        update root.sredstva_grupa set kto = new.sifra where kto = old.sifra;
        update root.sredstva_grupa set kto_amrt = new.sifra where kto_amrt = old.sifra;
        update root.sredstva_grupa set kto_ispr = new.sifra where kto_ispr = old.sifra;
        update root.magacini set konto = new.sifra where konto = old.sifra;
        update root.magacini set kto_poreza = new.sifra where kto_poreza = old.sifra;
        update root.magacini set kto_razlike = new.sifra where kto_razlike = old.sifra;
        update root.magacini set kto_prihoda = new.sifra where kto_prihoda = old.sifra;
        update root.magacini set kto_rashoda = new.sifra where kto_rashoda = old.sifra;
    end if;
    return new;
end
$$;
create trigger ravnik_veze after update on root.ravnik
    for each row execute function funkcije.ravnik_veze();
create trigger ravnik_brisanje before delete on root.ravnik
    for each row execute function funkcije.ravnik_veze();

create function funkcije.sredstva_grupa_veze() returns trigger
language plpgsql as $$
begin
    if tg_op = 'DELETE' then
        if exists (select 1 from root.sredstva where grupa = old.sifra) then
            raise exception 'Grupa sredstava [%] se koristi; brisanje nije dozvoljeno.',
                old.sifra using errcode = '23503';
        end if;
        return old;
    end if;
    if new.sifra is distinct from old.sifra then
        update root.sredstva set grupa = new.sifra where grupa = old.sifra;
    end if;
    return new;
end
$$;
create trigger sredstva_grupa_veze after update on root.sredstva_grupa
    for each row execute function funkcije.sredstva_grupa_veze();
create trigger sredstva_grupa_brisanje before delete on root.sredstva_grupa
    for each row execute function funkcije.sredstva_grupa_veze();

create function funkcije.sredstva_stope_veze() returns trigger
language plpgsql as $$
begin
    if tg_op = 'DELETE' then
        if exists (select 1 from root.sredstva where portar = old.sifra) then
            raise exception 'Poreska grupa [%] se koristi; brisanje nije dozvoljeno.',
                old.sifra using errcode = '23503';
        end if;
        return old;
    end if;
    if new.sifra is distinct from old.sifra then
        update root.sredstva set portar = new.sifra where portar = old.sifra;
    end if;
    return new;
end
$$;
create trigger sredstva_stope_veze after update on root.sredstva_stope
    for each row execute function funkcije.sredstva_stope_veze();
create trigger sredstva_stope_brisanje before delete on root.sredstva_stope
    for each row execute function funkcije.sredstva_stope_veze();

-- Banks by their numbers in the payment system.
insert into root.banke (sifra, naziv, mesto, web) values
    ('105', 'AIK Banka a.d.', 'Beograd', 'https://www.aikbanka.rs'),
    ('145', 'Expobank a.d.', 'Beograd', 'https://www.expobank.rs'),
    ('155', 'Halkbank a.d.', 'Beograd', 'https://www.halkbank.rs'),
    ('160', 'Banca Intesa a.d.', 'Beograd', 'https://www.bancaintesa.rs'),
    ('165', 'Addiko Bank a.d.', 'Beograd', 'https://www.addiko.rs'),
    ('170', 'UniCredit Bank Srbija a.d.', 'Beograd', 'https://www.unicreditbank.rs'),
    ('190', 'Alta banka a.d.', 'Beograd', 'https://www.altabanka.rs'),
    ('200', 'Banka Poštanska štedionica a.d.', 'Beograd', 'https://www.posted.co.rs'),
    ('205', 'NLB Komercijalna banka a.d.', 'Beograd', 'https://www.nlbkb.rs'),
    ('220', 'ProCredit Bank a.d.', 'Beograd', 'https://www.procreditbank.rs'),
    ('250', 'Eurobank Direktna a.d.', 'Beograd', 'https://www.eurobank-direktna.rs'),
    ('265', 'Raiffeisen banka a.d.', 'Beograd', 'https://www.raiffeisenbank.rs'),
    ('275', 'OTP banka Srbija a.d.', 'Novi Sad', 'https://www.otpbanka.rs'),
    ('295', 'Srpska banka a.d.', 'Beograd', 'https://www.srpskabanka.rs'),
    ('340', 'Erste Bank a.d.', 'Novi Sad', 'https://www.erstebank.rs'),
    ('360', 'MTS banka a.d.', 'Beograd', 'https://www.mtsbanka.rs'),
    ('375', 'API Bank a.d.', 'Beograd', 'https://www.apibank.rs'),
    ('380', 'Mirabank a.d.', 'Beograd', 'https://www.mirabank.rs'),
    ('385', 'Bank of China Srbija a.d.', 'Beograd', 'https://www.bankofchina.com/rs'),
    ('840', 'Uprava za trezor', 'Beograd', 'https://www.trezor.gov.rs'),
    ('908', 'Narodna banka Srbije', 'Beograd', 'https://www.nbs.rs');

-- Public revenues (economic class and revenue code) and the treasury accounts they are paid
-- into; taxes and contributions on salaries go to the one collective account.
insert into root.dabor (grupa, sifra, naziv) values
    ('711', '11', 'Porez na zarade'),
    ('711', '12', 'Porez na prihode od samostalne delat.'),
    ('711', '21', 'Porez na dobit pravnih lica'),
    ('714', '11', 'Porez na dodatu vrednost'),
    ('714', '43', 'Komunalna taksa za isticanje firme'),
    ('721', '11', 'Doprinos za penzijsko i invalidsko osig.'),
    ('721', '12', 'Doprinos za zdravstveno osiguranje'),
    ('721', '13', 'Doprinos za slučaj nezaposlenosti'),
    ('742', '21', 'Republičke administrativne takse');

insert into root.tekuci (entitet, id, tip, sifra, rn_banka, rn_racun, rn_kb, banka, csd, konto)
select 'V', r.id, '0', '001', '840', r.racun,
       funkcije.modul97('840' || lpad(r.racun, 13, '0'))::char(2), '840', 'RSD', ''
from (values ('71111', '4848'), ('72111', '4848'), ('72112', '4848'), ('72113', '4848'),
             ('71112', '711122843'), ('71121', '711211843'), ('71411', '714111843'),
             ('71443', '714431843'), ('74221', '742221843')) r (id, racun);

-- The chart of accounts: the classes, the groups and the accounts the ledger, the books and
-- the statements post to.
insert into root.ravnik (sifra, naziv, tip, entitet) values
    ('0', 'Upisani a neuplaćeni kapital i stalna imovina', 'D', 'N'),
    ('01', 'Nematerijalna imovina', 'D', 'N'),
    ('01200', 'Softver i ostala prava', 'D', 'S'),
    ('01290', 'Ispravka vrednosti nematerijalne imovine', 'P', 'S'),
    ('02', 'Nekretnine, postrojenja i oprema', 'D', 'N'),
    ('02000', 'Zemljište', 'D', 'S'),
    ('02200', 'Građevinski objekti', 'D', 'S'),
    ('02290', 'Ispravka vrednosti građevinskih objekata', 'P', 'S'),
    ('02300', 'Postrojenja i oprema', 'D', 'S'),
    ('02390', 'Ispravka vrednosti postrojenja i opreme', 'P', 'S'),
    ('02400', 'Investicione nekretnine', 'D', 'S'),
    ('02490', 'Ispravka vrednosti investicionih nekretnina', 'P', 'S'),
    ('1', 'Zalihe', 'D', 'N'),
    ('10', 'Zalihe materijala', 'D', 'N'),
    ('10100', 'Materijal na zalihi', 'D', 'M'),
    ('13', 'Roba', 'D', 'N'),
    ('13200', 'Roba u magacinu', 'D', 'M'),
    ('13400', 'Roba u prometu na malo', 'D', 'M'),
    ('13900', 'Razlika u ceni robe', 'P', 'M'),
    ('2', 'Kratkoročna potraživanja, plasmani i gotovina', 'D', 'N'),
    ('20', 'Potraživanja po osnovu prodaje', 'D', 'N'),
    ('20400', 'Kupci u zemlji', 'D', 'P'),
    ('20500', 'Kupci u inostranstvu', 'D', 'P'),
    ('24', 'Gotovinski ekvivalenti i gotovina', 'D', 'N'),
    ('24100', 'Tekući (poslovni) računi', 'D', 'T'),
    ('24300', 'Blagajna', 'D', 'L'),
    ('27', 'Porez na dodatu vrednost', 'D', 'N'),
    ('27000', 'PDV u primljenim fakturama po opštoj stopi', 'D', 'N'),
    ('27100', 'PDV u primljenim fakturama po posebnoj stopi', 'D', 'N'),
    ('3', 'Kapital', 'P', 'N'),
    ('30', 'Osnovni kapital', 'P', 'N'),
    ('30000', 'Akcijski kapital', 'P', 'N'),
    ('30200', 'Udeli društava s ograničenom odgovornošću', 'P', 'N'),
    ('34', 'Neraspoređeni dobitak', 'P', 'N'),
    ('34000', 'Neraspoređeni dobitak ranijih godina', 'P', 'N'),
    ('34100', 'Neraspoređeni dobitak tekuće godine', 'P', 'N'),
    ('4', 'Dugoročna rezervisanja i obaveze', 'P', 'N'),
    ('43', 'Obaveze iz poslovanja', 'P', 'N'),
    ('43500', 'Dobavljači u zemlji', 'P', 'P'),
    ('43600', 'Dobavljači u inostranstvu', 'P', 'P'),
    ('45', 'Obaveze za zarade i naknade zarada', 'P', 'N'),
    ('45000', 'Obaveze za neto zarade', 'P', 'R'),
    ('45100', 'Obaveze za porez na zarade na teret zaposlenog', 'P', 'V'),
    ('45200', 'Obaveze za doprinose na teret zaposlenog', 'P', 'V'),
    ('47', 'Obaveze za PDV', 'P', 'N'),
    ('47000', 'Obaveze za PDV po izdatim fakturama po opštoj stopi', 'P', 'N'),
    ('47100', 'Obaveze za PDV po izdatim fakturama po posebnoj stopi', 'P', 'N'),
    ('47900', 'Obaveze za PDV po osnovu razlike', 'P', 'N'),
    ('5', 'Rashodi', 'D', 'N'),
    ('50', 'Nabavna vrednost prodate robe', 'D', 'N'),
    ('50100', 'Nabavna vrednost prodate robe', 'D', 'N'),
    ('51', 'Troškovi materijala', 'D', 'N'),
    ('51100', 'Troškovi materijala za izradu', 'D', 'N'),
    ('52', 'Troškovi zarada i naknada zarada', 'D', 'N'),
    ('52000', 'Troškovi zarada i naknada zarada (bruto)', 'D', 'N'),
    ('52100', 'Troškovi poreza i doprinosa na teret poslodavca', 'D', 'N'),
    ('54', 'Troškovi amortizacije i rezervisanja', 'D', 'N'),
    ('54000', 'Troškovi amortizacije', 'D', 'S'),
    ('54010', 'Troškovi amortizacije opreme', 'D', 'S'),
    ('55', 'Nematerijalni troškovi', 'D', 'N'),
    ('55300', 'Troškovi platnog prometa', 'D', 'N'),
    ('6', 'Prihodi', 'P', 'N'),
    ('60', 'Prihodi od prodaje robe', 'P', 'N'),
    ('60400', 'Prihodi od prodaje robe na domaćem tržištu', 'P', 'N'),
    ('61', 'Prihodi od prodaje proizvoda i usluga', 'P', 'N'),
    ('61400', 'Prihodi od prodaje usluga na domaćem tržištu', 'P', 'N'),
    ('7', 'Otvaranje i zaključak računa stanja i uspeha', 'D', 'N'),
    ('70000', 'Otvaranje glavne knjige', 'D', 'N'),
    ('71000', 'Rashodi i prihodi', 'D', 'N'),
    ('72000', 'Račun dobitka i gubitka', 'D', 'N'),
    ('8', 'Vanbilansna evidencija', 'D', 'N'),
    ('88000', 'Vanbilansna aktiva', 'D', 'N'),
    ('89000', 'Vanbilansna pasiva', 'P', 'N'),
    ('9', 'Obračun troškova i učinaka', 'D', 'N');

-- Asset groups by the account of their assets, and the tax depreciation groups of the law.
insert into root.sredstva_grupa (sifra, naziv, kto, kto_amrt, kto_ispr) values
    ('012', 'Softver i ostala prava', '01200', '54000', '01290'),
    ('020', 'Zemljište', '02000', '', ''),
    ('022', 'Građevinski objekti', '02200', '54000', '02290'),
    ('023', 'Postrojenja i oprema', '02300', '54010', '02390'),
    ('024', 'Investicione nekretnine', '02400', '54000', '02490');

insert into root.sredstva_stope (sifra, stopa, naziv) values
    (1, 2.50, 'I grupa'),
    (2, 10.00, 'II grupa'),
    (3, 15.00, 'III grupa'),
    (4, 20.00, 'IV grupa'),
    (5, 30.00, 'V grupa');

-- Menu: "Šifarnici" with the codebook windows; the administrators see them.
insert into root.meniji (sifra, naziv, pripada, poredak, tip, lib, interfejs, plista) values
    (1000, '~Šifarnici', 0, 100, 'M', '', '', ''),
    (1001, 'Banke', 1000, 1, 'D', 'BANKE', 'BANKE', ''),
    (1002, 'Javni prihodi', 1000, 2, 'D', 'DABOR', 'DABOR', ''),
    (1003, 'Lokacije', 1000, 3, 'D', 'LOKACIJE', 'LOKACIJE', ''),
    (1004, 'Kontni plan', 1000, 4, 'D', 'RAVNIK', 'RAVNIK', ''),
    (1005, '', 1000, 5, 'S', '', '', ''),
    (1006, 'Osnovna sredstva', 1000, 6, 'D', 'SREDSTVA', 'SREDSTVA', ''),
    (1007, 'Grupe sredstava', 1000, 7, 'D', 'SREDSTVA', 'SREDSTVAGRP', ''),
    (1008, 'Poreske grupe sredstava', 1000, 8, 'D', 'SREDSTVA', 'SREDSTVAPOR', '');
insert into root.korisnik_grupa_meni (grupa, meni, status)
select '001', sifra, true from root.meniji where sifra between 1000 and 1008;
select setval('root.meniji_sifra_seq', (select max(sifra) from root.meniji));
