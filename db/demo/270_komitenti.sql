-- Service customers of two demo firms: a water and waste utility ('001') and a heating plant
-- ('002'), with their post offices, customer types, billing objects, services,
-- delivery places, locations and bank accounts.

insert into root.adr_poste (drzava, sifra, naziv) values
    ('688', '11000', 'Beograd'),
    ('688', '11080', 'Zemun'),
    ('688', '21000', 'Novi Sad'),
    ('688', '32000', 'Čačak'),
    ('688', '32102', 'Čačak 2')
on conflict do nothing;

insert into root.komitenti_tip (klijent, sifra, naziv) values
    ('001', 'F', 'Fizička lica'),
    ('001', 'P', 'Pravna lica'),
    ('002', 'F', 'Domaćinstva'),
    ('002', 'P', 'Privreda');

insert into root.komitenti_obelezje (klijent, sifra, naziv) values
    ('001', 'S', 'Stan'),
    ('001', 'K', 'Kuća'),
    ('001', 'L', 'Lokal'),
    ('002', 'S', 'Stan'),
    ('002', 'L', 'Poslovni prostor');

-- Receivables of the customers' types.
insert into root.ktomodel (entitet, zona, tip, vrsta, konto) values
    ('K', '0', 'F', 'R', '20400'),
    ('K', '0', 'P', 'R', '20400')
on conflict do nothing;

insert into root.artikli_msk (sifra, naziv, status) values
    ('000004', 'Komunalne usluge', true)
on conflict (sifra) do nothing;

insert into root.artikli (maska, orgsifra, naziv, jm, tarifa, tip) values
    ('000004', '400001', 'Voda domaćinstva', 'm3', 2, 'F'),
    ('000004', '400002', 'Kanalizacija domaćinstva', 'm3', 2, 'F'),
    ('000004', '400003', 'Odvoz smeća domaćinstva', 'm2', 2, 'F'),
    ('000004', '400011', 'Voda privreda', 'm3', 2, 'P'),
    ('000004', '400012', 'Odvoz smeća privreda', 'm2', 2, 'P'),
    ('000004', '400021', 'Grejanje po m2', 'm2', 2, 'F'),
    ('000004', '400022', 'Grejanje poslovni prostor', 'm2', 2, 'P');

insert into root.magacini (klijent, sifra, naziv, adresa, mesto, vrsta, maska, status) values
    ('001', '080', 'Vodovod i kanalizacija', 'Kralja Petra I 10', 'Čačak', '8', '000004', true),
    ('001', '081', 'Čistoća', 'Cara Dušana 2', 'Čačak', '8', '000004', true),
    ('002', '080', 'Toplana', 'Terazije 1', 'Beograd', '8', '000004', true)
on conflict do nothing;

update root.komitenti set drzava = '688', opstina = '70106', ulica = '00001', broj = '12',
    stan = '4', ptt_broj = '11000', telefon = '011/123-456', status = true
where klijent = '001' and sifra = '1';
update root.komitenti set drzava = '688', opstina = '70149', ulica = '00002', broj = '7',
    ptt_broj = '32000', telefon = '032/222-333', email = 'ana@example.rs', status = true
where klijent = '001' and sifra = '2';

insert into root.komitenti (klijent, sifra, tip, pib, naziv, drzava, opstina, mesto, ulica, broj,
                            stan, ptt_broj, ptt_reon, ptt_pak, telefon, email, info, status, starikod)
values
    ('001', '3', 'P', '101234567', 'Pekara Zlatni klas d.o.o.', '688', '70149', '32000', '00003',
     '5', '', '32000', '001', '320101', '032/555-111', 'klas@example.rs', 'Dva lokala', true, 'ST-0003'),
    ('002', '1', 'F', '0303975710033', 'Nikolić Dragan', '688', '70106', '11000', '00001', '20',
     '8', '11000', '', '', '011/444-555', '', '', true, ''),
    ('002', '2', 'P', '108765432', 'Kancelarija Sever d.o.o.', '688', '70106', '11000', '00002',
     '44', '', '11000', '', '', '011/600-700', 'sever@example.rs', '', true, '');

insert into root.komitenti_fakture (klijent, komitent, sifra, mbroj, drzava, opstina, mesto, ulica,
                                    broj, stan, ptt_broj, dostava, email, info, status) values
    ('001', '1', '001', '080', '688', '70106', '11000', '00001', '12', '4', '11000', 'P', '', '', true),
    ('001', '2', '001', '080', '688', '70149', '32000', '00002', '7', '', '32000', 'E',
     'ana@example.rs', 'Račun mejlom', true),
    ('001', '3', '001', '080', '688', '70149', '32000', '00003', '5', '', '32000', 'P', '', '', true),
    ('001', '3', '002', '081', '688', '70149', '32000', '00001', '1', '', '32000', 'E',
     'klas@example.rs', 'Čistoća posebno', true),
    ('002', '1', '001', '080', '688', '70106', '11000', '00001', '20', '8', '11000', 'P', '', '', true),
    ('002', '2', '001', '080', '688', '70106', '11000', '00002', '44', '', '11000', 'E',
     'sever@example.rs', '', true);

insert into root.komitenti_objekti (klijent, komitent, sifra, mfakt, naziv, obelezje, drzava,
                                    opstina, mesto, ulica, broj, stan, ptt_broj, geo_lati,
                                    geo_long, telefon, mobilni, info, status, starikod) values
    ('001', '1', '001', '001', 'Stan Knez Mihailova', 'S', '688', '70106', '11000', '00001', '12',
     '4', '11000', 44.816700, 20.460300, '011/123-456', '064/111-222', '', true, 'O-1'),
    ('001', '2', '001', '001', 'Kuća Kralja Petra', 'K', '688', '70149', '32000', '00002', '7', '',
     '32000', 43.891400, 20.349700, '', '065/333-444', '', true, ''),
    ('001', '3', '001', '001', 'Pekara centar', 'L', '688', '70149', '32000', '00003', '5', '',
     '32000', 43.892000, 20.350500, '032/555-111', '', '', true, 'O-31'),
    ('001', '3', '002', '002', 'Pekara Atenica', 'L', '688', '70149', '32000', '00001', '1', '',
     '32000', 0, 0, '', '', 'Bez koordinata', true, ''),
    ('002', '1', '001', '001', 'Stan Knez Mihailova', 'S', '688', '70106', '11000', '00001', '20', '8',
     '11000', 44.817500, 20.457800, '', '063/555-666', '', true, ''),
    ('002', '2', '001', '001', 'Kancelarija Terazije', 'L', '688', '70106', '11000', '00002', '44', '',
     '11000', 44.813000, 20.461500, '011/600-700', '', '', true, '');

insert into root.komitenti_usluge (klijent, komitent, objekat, broj, sifra, kol, period_od, period_do, info)
select v.klijent, v.komitent, v.objekat, v.broj, a.sifra, v.kol, v.pocetak::date, v.kraj::date, v.info
from (values
    ('001', '1', '001', 1, '400001', 1, '2025-01-01', null, ''),
    ('001', '1', '001', 2, '400003', 54, '2025-01-01', null, 'Površina stana'),
    ('001', '2', '001', 1, '400001', 1, '2025-03-01', null, ''),
    ('001', '2', '001', 2, '400002', 1, '2025-03-01', '2025-12-31', ''),
    ('001', '3', '001', 1, '400011', 1, '2025-01-01', null, ''),
    ('001', '3', '002', 1, '400012', 120, '2025-01-01', null, ''),
    ('002', '1', '001', 1, '400021', 62, '2025-01-01', null, ''),
    ('002', '2', '001', 1, '400022', 140, '2025-01-01', null, '')) v
    (klijent, komitent, objekat, broj, org, kol, pocetak, kraj, info)
join root.artikli a on a.maska = '000004' and a.orgsifra = v.org;

insert into root.tekuci (entitet, id, tip, rn_banka, rn_racun, rn_kb, banka, csd, dkonto, pkonto)
select 'K', x.id, '0', x.b, lpad(x.r, 13, '0'), funkcije.modul97(x.b || lpad(x.r, 13, '0'))::char(2),
       x.b, 'RSD', '', '20400'
from (values ('001:1', '160', '5500123456'), ('001:3', '205', '998877'),
             ('002:1', '265', '4455667788')) x (id, b, r);
