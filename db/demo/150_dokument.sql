-- Demo documents of the first firm: goods receipts with their purchase calculation, invoices,
-- incoming invoices, advances, dependent costs, shop day reports, a bank statement and a cash
-- payout in 2025, and one receipt of 2024 for the search across years. A limited group sees
-- every kind but the payouts.

insert into root.korisnik_grupa (sifra, naziv, status) values ('015', 'Prodaja', true)
on conflict (sifra) do nothing;
insert into root.korisnik_grupa_vd (grupa, vd, ievent, uevent, devent, status) values
    ('015', '*', 'U,N', 'UU,UN,NN,NK', 'U,N', true),
    ('015', '340', '', '', '', false)
on conflict (grupa, vd) do nothing;
insert into root.korisnik (sifra, grupa, username, ime, prezime, status)
values ('15', '015', 'PRODAJA', 'Milan', 'Prodavac', true)
on conflict (sifra) do nothing;
select funkcije.korisnik_lozinka('15', 'prodaja');

insert into root.postavke (sifra, naziv, sadrzaj, pripada, poredak, status)
values ('kont.vid', 'Statusi dokumenata koji se knjiže pri izlasku', 'N', null, 1, true)
on conflict (sifra) do nothing;

insert into posl2025.dokument (kid, objekat, vd, vid, broj, dokid, oj, datum, entitet, sifra,
                               rac_broj, rac_datum, rac_valuta, otp_datum, stt, csd, placanje,
                               prevoz, valuta, lnk_dokid, info) values
    ('001', '001', '001', '2', '000001', '001001000001', '000', '2025-01-02', 'N', '', '', null, null, null, 'K', 'RSD', '', '', '', '', 'Popis na dan 31.12.2024.'),
    ('001', '001', '100', '2', '000001', '001100000001', '000', '2025-01-15', 'P', '00001', 'F-0125/25', '2025-01-14', '2025-01-29', null, 'K', 'RSD', '02', '02', '15', '', 'Roba po porudžbini 12/25'),
    ('001', '001', '100', '2', '000002', '001100000002', '000', '2025-02-03', 'P', '00002', '2025-0341', '2025-02-01', '2025-02-16', null, 'N', 'RSD', '02', '02', '15', '', ''),
    ('001', '001', '100', '2', '000003', '001100000003', '000', '2025-03-10', 'P', '00003', '77/2025', '2025-03-10', '2025-03-25', null, 'U', 'RSD', '02', '01', '15', '', 'Hleb i peciva'),
    ('001', '002', '100', '1', '000001', '002100000001', '000', '2025-02-20', 'P', '00001', 'F-0311/25', '2025-02-19', '2025-03-06', null, 'N', 'RSD', '02', '02', '15', '', 'Prijem u prodavnicu'),
    ('001', '001', '200', '2', '000001', '001200000001', '000', '2025-01-20', 'P', '00012', '000001', '2025-01-20', '2025-02-04', '2025-01-20', 'K', 'RSD', '02', '01', '15', '', ''),
    ('001', '001', '200', '2', '000002', '001200000002', '000', '2025-02-11', 'P', '00013', '000002', '2025-02-11', '2025-02-26', '2025-02-11', 'N', 'RSD', '02', '03', '15', '', 'Isporuka kamionom'),
    ('001', '001', '200', '2', '000003', '001200000003', '000', '2025-03-12', 'P', '00014', '000003', '2025-03-12', '2025-03-27', '2025-03-12', 'U', 'RSD', '02', '01', '15', '', ''),
    ('001', '000', '120', '0', '000001', '000120000001', '000', '2025-01-31', 'P', '00015', 'R-55/2025', '2025-01-31', '2025-02-15', null, 'K', 'RSD', '02', '', '15', '', 'Zakup poslovnog prostora'),
    ('001', '000', '120', '0', '000002', '000120000002', '000', '2025-02-28', 'P', '00016', '2025/118', '2025-02-27', '2025-03-14', null, 'N', 'RSD', '02', '', '15', '', 'Telefon i internet'),
    ('001', '000', '126', '0', '000001', '000126000001', '000', '2025-01-10', 'P', '00001', '', '2025-01-10', '2025-01-10', null, 'K', 'RSD', '02', '', '00', '001100000001', 'Avans po predračunu 12/25'),
    ('001', '000', '226', '0', '000001', '000226000001', '000', '2025-01-18', 'P', '00012', '', '2025-01-18', '2025-01-18', null, 'K', 'RSD', '02', '', '00', '001200000001', 'Avans kupca po ponudi 3/25'),
    ('001', '000', '130', '0', '000001', '000130000001', '000', '2025-01-15', 'P', '00002', 'TR-17/25', '2025-01-15', '2025-01-30', null, 'K', 'RSD', '02', '', '15', '001100000001', 'Prevoz robe iz Novog Sada'),
    ('001', '000', '131', '0', '000001', '000131000001', '000', '2025-01-15', 'P', '00015', 'C-2025-9', '2025-01-15', '2025-01-30', null, 'K', 'RSD', '02', '', '15', '001100000001', 'Carinske dažbine'),
    ('001', '000', '132', '0', '000001', '000132000001', '000', '2025-01-16', 'P', '00016', 'O-441', '2025-01-16', '2025-01-31', null, 'N', 'RSD', '02', '', '15', '001100000001', 'Osiguranje robe u transportu'),
    ('001', '000', '133', '0', '000001', '000133000001', '000', '2025-01-16', 'P', '00013', 'S-18/25', '2025-01-16', '2025-01-31', null, 'N', 'RSD', '02', '', '15', '001100000001', 'Špediterske usluge'),
    ('001', '000', '134', '0', '000001', '000134000001', '000', '2025-01-17', 'P', '00014', 'U-3/25', '2025-01-17', '2025-02-01', null, 'U', 'RSD', '02', '', '15', '001100000001', 'Istovar i manipulacija'),
    ('001', '002', '252', '1', '000001', '002252000001', '000', '2025-03-01', 'N', '', '', '2025-03-01', null, null, 'K', 'RSD', '01', '', '00', '', 'Promet kase 1'),
    ('001', '002', '252', '1', '000002', '002252000002', '000', '2025-03-02', 'N', '', '', '2025-03-02', null, null, 'N', 'RSD', '01', '', '00', '', 'Promet kase 1'),
    ('001', '002', '252', '1', '000003', '002252000003', '000', '2025-03-03', 'N', '', '', '2025-03-03', null, null, 'U', 'RSD', '01', '', '00', '', 'Promet kase 1'),
    ('001', '002', '253', '1', '000001', '002253000001', '000', '2025-03-01', 'N', '', '', '2025-03-01', null, null, 'K', 'RSD', '03', '', '00', '', 'Platne kartice'),
    ('001', '002', '253', '1', '000002', '002253000002', '000', '2025-03-02', 'N', '', '', '2025-03-02', null, null, 'N', 'RSD', '03', '', '00', '', 'Platne kartice'),
    ('001', '001', '300', '0', '000001', '001300000001', '000', '2025-02-04', 'P', '', '1', '2025-02-04', null, null, 'N', 'RSD', '02', '', '00', '', 'Izvod br. 1, Banca Intesa'),
    ('001', '003', '340', '9', '000001', '003340000001', '000', '2025-02-05', 'P', '00003', 'Otkup', '2025-02-05', null, null, 'N', 'RSD', '01', '', '00', '', 'Isplata za otkup'),
    ('001', '002', '260', '1', '000001', '002260000001', '000', '2025-03-05', 'N', '', '', null, null, null, 'K', 'RSD', '', '', '', '', 'Nove cene dobavljača Alfa');

-- A document carries the unit of its numbering place, as the header form writes it.
update posl2025.dokument d set oj = m.oj
from root.vd_vid v, funkcije.mbroj('001') m
where d.kid = '001' and v.sifra = d.vd and v.vid = d.vid and m.tip = v.mbroj and m.vid = d.vid
  and m.sifra = d.objekat and d.oj is distinct from m.oj;

-- A price change in the shop: new and old retail price of two items.
insert into posl2025.cpromet (kid, dokid, dokstav, tip, entitet, id, objekat, sifra, stt, trzisna,
                              planska, rabat) values
    ('001', '002260000001', 1, 'N', 'M', '002', '002', '000101', 'K', 179.00, 169.00, 0),
    ('001', '002260000001', 2, 'N', 'M', '002', '002', '000201', 'K', 74.90, 79.90, 0);

-- Goods receipts: purchase price, discount and the selling price with VAT; margin and tax
-- worked out as the line form does.
insert into posl2025.rpromet (kid, dokid, dokstav, magacin, sifra, ent_klasa, ent_sifra, tip,
                              stt, vd, datum, tarifa, stopa, ulaz, ncena, rabprc, rabizn, pcena,
                              osnovica, porez, marizn, marprc, dcena)
select d.kid, d.dokid, l.n, d.objekat, l.sifra, 'P', left(d.sifra, 5), 'U', d.stt, d.vd, d.datum,
       l.tarifa, t.stopa, l.kol, l.cena, l.rab, round(l.cena * l.rab / 100.0, 6), l.pcena,
       round(l.pcena * 100 / (100 + t.stopa), 6), round(l.pcena - l.pcena * 100 / (100 + t.stopa), 6),
       round(l.pcena * 100 / (100 + t.stopa) - l.cena * (1 - l.rab / 100.0), 6),
       round((l.pcena * 100 / (100 + t.stopa) - l.cena * (1 - l.rab / 100.0)) * 100
             / (l.cena * (1 - l.rab / 100.0)), 3), l.cena
from (values
    ('001001000001', 1, '000101', 1, 120, 95.00, 0, 138.00),
    ('001001000001', 2, '000102', 1, 80, 210.00, 0, 299.00),
    ('001001000001', 3, '000201', 2, 200, 48.00, 0, 64.90),
    ('001100000001', 1, '000101', 1, 500, 96.50, 3, 139.00),
    ('001100000001', 2, '000102', 1, 250, 212.00, 3, 299.00),
    ('001100000001', 3, '000103', 1, 100, 1450.00, 5, 1999.00),
    ('001100000001', 4, '000201', 2, 300, 47.20, 0, 64.90),
    ('001100000002', 1, '000104', 1, 60, 3200.00, 2, 4490.00),
    ('001100000002', 2, '000105', 1, 40, 780.00, 0, 1090.00),
    ('001100000003', 1, '000201', 2, 150, 46.80, 0, 64.90),
    ('001100000003', 2, '000202', 2, 120, 35.00, 0, 49.90),
    ('001100000003', 3, '000203', 2, 90, 112.00, 0, 159.00),
    ('002100000001', 1, '000101', 1, 48, 139.00, 0, 169.00),
    ('002100000001', 2, '000201', 2, 60, 64.90, 0, 79.90))
    l (dokid, n, sifra, tarifa, kol, cena, rab, pcena)
join posl2025.dokument d on d.kid = '001' and d.dokid = l.dokid
join root.tarife t on t.sifra = l.tarifa;

-- Invoices and the shop's day reports: quantities out at a price without VAT (invoices) or
-- the retail price with VAT (day reports).
insert into posl2025.rpromet (kid, dokid, dokstav, magacin, sifra, ent_klasa, ent_sifra, tip,
                              stt, vd, datum, tarifa, stopa, izlaz, rabprc, osnovica, porez, pcena)
select d.kid, d.dokid, l.n, d.objekat, l.sifra, d.entitet, left(d.sifra, 5), 'I', d.stt, d.vd,
       d.datum, l.tarifa, t.stopa, l.kol, l.rab,
       case when d.vd = '200' then round(l.cena * (1 - l.rab / 100.0), 6)
            else round(l.cena * 100 / (100 + t.stopa), 6) end,
       case when d.vd = '200' then round(l.cena * (1 - l.rab / 100.0) * t.stopa / 100, 6)
            else round(l.cena - l.cena * 100 / (100 + t.stopa), 6) end,
       case when d.vd = '200' then round(l.cena * (1 - l.rab / 100.0) * (100 + t.stopa) / 100, 2)
            else l.cena end
from (values
    ('001200000001', 1, '000101', 1, 200, 125.00, 5),
    ('001200000001', 2, '000102', 1, 100, 270.00, 5),
    ('001200000001', 3, '000201', 2, 150, 59.00, 0),
    ('001200000002', 1, '000103', 1, 20, 1790.00, 3),
    ('001200000002', 2, '000104', 1, 10, 3990.00, 0),
    ('001200000003', 1, '000202', 2, 80, 45.00, 2),
    ('001200000003', 2, '000203', 2, 40, 145.00, 2),
    ('002252000001', 1, '000101', 1, 14, 169.00, 0),
    ('002252000001', 2, '000201', 2, 22, 79.90, 0),
    ('002252000002', 1, '000101', 1, 9, 169.00, 0),
    ('002252000002', 2, '000201', 2, 31, 79.90, 0),
    ('002252000003', 1, '000201', 2, 18, 79.90, 0),
    ('002253000001', 1, '000101', 1, 6, 169.00, 0),
    ('002253000002', 1, '000201', 2, 12, 79.90, 0))
    l (dokid, n, sifra, tarifa, kol, cena, rab)
join posl2025.dokument d on d.kid = '001' and d.dokid = l.dokid
join root.tarife t on t.sifra = l.tarifa;

-- Financial lines: amounts with VAT split into base and tax; advances negated; statement
-- lines as debits and credits.
insert into posl2025.fpromet (kid, dokid, dokstav, datum, tip, vd, rac_broj, rac_datum,
                              rac_valuta, konto, entitet, sifra, tarifa, stopa, osnovica, pdv,
                              priznat, dug)
select d.kid, d.dokid, l.n, d.datum, d.dok_tip, d.vd, l.opis, d.rac_datum, d.rac_valuta, l.konto,
       d.entitet, d.sifra, l.tarifa, t.stopa,
       s.znak * round(l.iznos * 100 / (100 + t.stopa), 2),
       s.znak * round(l.iznos - l.iznos * 100 / (100 + t.stopa), 2),
       s.znak * round(l.iznos - l.iznos * 100 / (100 + t.stopa), 2), s.znak * l.iznos
from (values
    ('000120000001', 1, '53300', 'Zakup za januar 2025.', 1, 60000.00),
    ('000120000002', 1, '53100', 'Fiksni telefon', 1, 4800.00),
    ('000120000002', 2, '53100', 'Internet', 1, 3600.00),
    ('000126000001', 1, '15000', 'Avans po predračunu 12/25', 1, 20000.00),
    ('000226000001', 1, '43000', 'Avans po ponudi 3/25', 1, 15000.00),
    ('000130000001', 1, '13090', 'Prevoz Novi Sad - Beograd', 1, 12000.00),
    ('000131000001', 1, '13090', 'Carina', 0, 8450.00),
    ('000132000001', 1, '13090', 'Polisa 15-2025', 0, 2100.00),
    ('000133000001', 1, '13090', 'Špedicija', 1, 6000.00),
    ('000134000001', 1, '13090', 'Istovar', 1, 3000.00),
    ('001300000001', 1, '20400', 'Uplata kupca Beta 100%', 0, -35000.00),
    ('001300000001', 2, '43500', 'Plaćanje dobavljaču Alfa', 0, 48000.00),
    ('001300000001', 3, '55300', 'Provizija banke', 0, 350.00),
    ('003340000001', 1, '43510', 'Isplata proizvođaču', 0, 12500.00))
    l (dokid, n, konto, opis, tarifa, iznos)
join posl2025.dokument d on d.kid = '001' and d.dokid = l.dokid
join root.tarife t on t.sifra = l.tarifa
cross join lateral (select case when d.vd in ('126', '226') then -1 else 1 end as znak) s;

-- Last year: one receipt, found by the search and refused by the document view.
insert into posl2024.dokument (kid, objekat, vd, vid, broj, dokid, oj, datum, entitet, sifra,
                               rac_broj, rac_datum, stt, info) values
    ('001', '001', '100', '2', '000001', '001100000001', '000', '2024-11-05', 'P', '00001',
     'F-1187/24', '2024-11-04', 'K', 'Roba po porudžbini 88/24');
update posl2024.dokument d set oj = m.oj
from funkcije.mbroj('001') m
where d.kid = '001' and m.tip = 'M' and m.vid = d.vid and m.sifra = d.objekat;
