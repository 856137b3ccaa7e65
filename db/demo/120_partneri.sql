-- Demo partners with their contacts, accounts, units, sales conditions, mass services and
-- price rows in the demo firm '001'; tax and registration numbers carry valid check digits.

insert into root.partneri_tip (sifra, naziv, opseg_od, opseg_do) values
    ('P', 'Pravno lice / Preduzetnik', '01', '49'),
    ('F', 'Fizičko lice', '50', '69'),
    ('R', 'Poljoprivredni proizvođač', '70', '89'),
    ('O', 'Otkupno mesto', '90', '99');

insert into root.valute (sifra, naziv, status) values
    ('EUR', 'Evro', true),
    ('USD', 'Američki dolar', true)
on conflict do nothing;

-- Stari grad (013), Čačak (064) and Novi Sad (128) come with the codebooks' demo.
insert into root.adr_opstine (drzava, sifra, naziv, spp) values
    ('688', '70734', 'Niš (Medijana)', '124'),
    ('688', '70882', 'Kragujevac', '119')
on conflict do nothing;

insert into root.partneri (sifra, naziv, duginaziv, vlasnik, zemlja, opstina, mesto, pttbroj,
                           adresa, mb, rb, sd, pib, pdv_zona, pdv_obv, tel, fax, mail, web, tip,
                           status) values
    ('00101', 'Šumadija promet', 'Šumadija promet d.o.o. Kragujevac', 'Dragan Živković', 'Srbija',
     '119', 'Kragujevac', '34000', 'Kralja Aleksandra 21', '35308290', '1234567', '46390',
     '534640971', '0', 'D', '034/300-100', '034/300-101', 'office@sumadija-promet.rs',
     'https://www.sumadija-promet.rs', 'P', true),
    ('00102', 'Đerdap trgovina', 'Đerdap trgovina d.o.o.', 'Jelena Đorđević', 'Srbija', '013',
     'Beograd', '11000', 'Cara Lazara 9', '18101119', '2345678', '47110', '629923129', '0', 'D',
     '011/222-333', '', 'prodaja@djerdap.rs', 'http://djerdap.rs', 'P', true),
    ('00103', 'Mlekara Čačak', 'Mlekara Čačak a.d.', 'Milorad Čolić', 'Srbija', '064', 'Čačak',
     '32000', 'Ljubićska 4', '99906082', '3456789', '10510', '197222337', '0', 'D',
     '032/555-010', '032/555-011', 'info@mlekara-cacak.rs', 'https://mlekara-cacak.rs', 'P',
     true),
    ('00104', 'Vojvođanska žitnica', 'Vojvođanska žitnica d.o.o. Novi Sad', 'Ištvan Horvat',
     'Srbija', '128', 'Novi Sad', '21000', 'Bulevar oslobođenja 77', '71352414', '4567890',
     '46210', '226339202', '1', 'D', '021/444-555', '', 'zitnica@zitnica.rs', '', 'P', true),
    ('00105', 'Niška pivara', 'Niška pivara d.o.o.', 'Nenad Stojković', 'Srbija', '124', 'Niš',
     '18000', 'Vizantijski bulevar 3', '19730608', '5678901', '11050', '882204821', '0', 'N',
     '018/200-300', '', 'pivara@nis-pivo.rs', 'https://nis-pivo.rs', 'P', true),
    ('00106', 'Petar Milošević', 'Petar Milošević', '', 'Srbija', '013', 'Beograd', '11000',
     'Njegoševa 15', '', '', '', '781068716', '0', 'N', '064/111-2233', '',
     'petar.milosevic@mail.rs', '', 'F', true),
    ('00107', 'Dragica Jovanović', 'Dragica Jovanović, poljoprivrednik', '', 'Srbija', '064',
     'Čačak', '32000', 'Preljina bb', '', '', '', '150325820', '0', 'N', '065/222-3344', '', '',
     '', 'R', true),
    ('00108', 'Otkup Morava', 'Otkupno mesto Morava', 'Zoran Radić', 'Srbija', '064', 'Čačak',
     '32000', 'Moravska 2', '24419559', '', '46210', '682029388', '0', 'D', '032/700-800', '',
     'otkup@morava.rs', '', 'O', true),
    ('00109', 'Šabac elektro', 'Šabac elektro d.o.o.', 'Ljubiša Šćekić', 'Srbija', '013',
     'Šabac', '15000', 'Masarikova 8', '80157645', '6789012', '43210', '193758365', '0', 'D',
     '015/340-340', '', 'elektro@sabac.rs', 'https://sabac-elektro.rs', 'P', false),
    ('00110', 'Zlatibor tours', 'Zlatibor tours d.o.o.', 'Ana Knežević', 'Srbija', '064',
     'Čajetina', '31310', 'Zlatiborska 1', '50376551', '7890123', '79110', '221752949', '0', 'D',
     '031/841-000', '', 'info@zlatibor-tours.rs', 'https://zlatibor-tours.rs', 'P', true),
    ('00111', 'Kafe „Đule“', 'Kafe „Đule“ preduzetnik', 'Đula Kiš', 'Srbija', '128', 'Novi Sad',
     '21000', 'Zmaj Jovina 5', '81222505', '', '56300', '179336779', '0', 'N', '021/611-611', '',
     '', '', 'P', true);

update root.partneri
set pp_gazdinstvo = '704562013', pp_resenje = '320-01-455/2023', pp_datum = '2023-03-15',
    pp_brkrava = 12, pp_otkupljivac = '00108'
where sifra = '00107';

insert into root.kontakti (entitet, id, naziv, telefon, mobilni, fax, web, mail, sluzba, funkcija)
values
    ('P', '00101', 'Dragan Živković', '034/300-100', '063/100-200', '', '',
     'dragan@sumadija-promet.rs', 'Uprava', 'Direktor'),
    ('P', '00101', 'Milica Savić', '034/300-110', '064/300-400', '', '',
     'nabavka@sumadija-promet.rs', 'Nabavka', 'Referent nabavke'),
    ('P', '00101', 'Ljiljana Čabrić', '034/300-120', '', '', '',
     'racunovodstvo@sumadija-promet.rs', 'Računovodstvo', 'Šef računovodstva'),
    ('P', '00102', 'Jelena Đorđević', '011/222-333', '062/555-666', '', 'http://djerdap.rs/kontakt',
     'jelena@djerdap.rs', 'Prodaja', 'Komercijalista'),
    ('P', '00103', 'Milorad Čolić', '032/555-010', '', '', '', 'milorad@mlekara-cacak.rs',
     'Uprava', 'Vlasnik');

insert into root.tekuci (entitet, id, tip, naziv, rn_banka, rn_racun, rn_kb, banka, csd, dkonto,
                         pkonto) values
    ('P', '00101', '0', '', '160', '0000000123456', funkcije.modul97('1600000000123456')::char(2), '160',
     'RSD', '43500', '20400'),
    ('P', '00101', '0', '', '205', '0000000098765', funkcije.modul97('2050000000098765')::char(2), '205',
     'RSD', '43500', '20400'),
    ('P', '00102', '0', '', '265', '0000001000234', funkcije.modul97('2650000001000234')::char(2), '265',
     'RSD', '43500', '20400'),
    ('P', '00103', '0', '', '160', '0000000555111', funkcije.modul97('1600000000555111')::char(2), '160',
     'RSD', '43500', '20400');

insert into root.oj (entitet, id, naziv, adresa, mesto, status) values
    ('P', '00101', 'Maloprodaja Centar', 'Kralja Petra I 5', 'Kragujevac', true),
    ('P', '00101', 'Veleprodajni magacin', 'Industrijska 14', 'Kragujevac', true),
    ('P', '00102', 'Prodavnica Dorćol', 'Dubrovačka 3', 'Beograd', true);

-- A services object and an item catalogue for the demo firm.
insert into root.magacini (klijent, sifra, naziv, adresa, mesto, vrsta, maska) values
    ('001', '010', 'Usluge održavanja', 'Industrijska 1', 'Beograd', '0', '000001');
update root.magacini set maska = '000001' where klijent = '001' and maska is null;

-- The organisational groups the partners' items belong to.
insert into root.artikli_org (maska, sifra, naziv) values
    ('000001', '01', 'Mleko i mlečni proizvodi'), ('000001', '90', 'Usluge')
on conflict do nothing;

insert into root.artikli (sifra, naziv, maska, orgsifra, barkod, jm, tarifa, tip, status) values
    ('000001', 'Jogurt 1 l', '000001', '010001', '8600000000011', 'Kom', 2, 'R', true),
    ('000002', 'Mleko 2,8% 1 l', '000001', '010002', '8600000000028', 'Kom', 2, 'R', true),
    ('000003', 'Sir Zlatiborski 500 g', '000001', '010003', '8600000000035', 'Kom', 1, 'R', true),
    ('000004', 'Održavanje opreme (mesečno)', '000001', '900001', '', 'Mes', 1, 'U', true),
    ('000005', 'Servis rashladnih uređaja', '000001', '900002', '', 'Kom', 1, 'U', true);

insert into root.partneri_uslovi (klijent, partner, tip, objekat, lmt_placanje, lmt_ukupni,
                                  lmt_valuta, lmt_dana, lmt_rabat, status) values
    ('001', '00101', 'F', '002', '1', 150000, 50000, 15, 3.5, true),
    ('001', '00101', 'P', '001', '2', 900000, 300000, 30, 5, true),
    ('001', '00102', 'P', '001', '2', 250000, 0, 45, 2, true);

insert into root.partneri_usluge (klijent, partner, magacin, oj, sifra, kol, usluga_od,
                                  usluga_do, status) values
    ('001', '00101', '010', '', '000004', 1, '2025-01-01', '2025-12-31', true),
    ('001', '00101', '010', '', '000005', 2, '2025-03-01', null, true);

insert into root.cenovnik (kid, tip, vrsta, entitet, id, objekat, sifra, cena, rabat, valuta) values
    ('001', 'I', 'M', 'P', '00101', '002', '000001', 120, 10, 15),
    ('001', 'I', 'M', 'P', '00101', '002', '000002', 0, 5, 15),
    ('001', 'I', 'M', 'P', '00101', '002', '000003', 650, 0, 30),
    ('001', 'U', 'M', 'P', '00103', '001', '000001', 85, 0, 30);

insert into posl2025.lager (kid, magacin, sifra, cena) values
    ('001', '002', '000001', 135),
    ('001', '002', '000002', 110),
    ('001', '002', '000003', 720),
    ('001', '001', '000001', 90);

insert into posl2025.dokument (kid, objekat, vd, dok_tip, entitet, sifra, dokid, broj, datum, stt)
values
    ('001', '002', '262', 'I', 'P', '00101', '002262000001', '000001', '2025-02-10', 'K'),
    ('001', '001', '261', 'U', 'P', '00103', '001261000001', '000001', '2025-02-12', 'K');
