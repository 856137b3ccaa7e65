-- Demo advances and dependent costs of the first firm: two advance invoices issued to Beta
-- 100% (one half used by an earlier invoice), a new invoice to Beta they can be applied to,
-- and two free cost documents (transport and customs), posted on account 13090, for the
-- February goods receipt.

insert into posl2025.dokument (kid, objekat, vd, vid, broj, dokid, oj, datum, entitet, sifra,
                               rac_broj, rac_datum, rac_valuta, otp_datum, stt, csd, placanje,
                               prevoz, valuta, lnk_dokid, info) values
    ('001', '000', '226', '0', '000002', '000226000002', '000', '2025-01-05', 'P', '00012', 'AV-2/25', '2025-01-05', '2025-01-05', null, 'K', 'RSD', '02', '', '00', '', 'Avansni račun po ugovoru 7/25'),
    ('001', '000', '226', '0', '000003', '000226000003', '000', '2025-02-01', 'P', '00012', 'AV-9/25', '2025-02-01', '2025-02-01', null, 'K', 'RSD', '02', '', '00', '', 'Avansni račun za mart'),
    ('001', '001', '200', '2', '000004', '001200000004', '000', '2025-03-20', 'P', '00012', '000004', '2025-03-20', '2025-04-04', '2025-03-20', 'N', 'RSD', '05', '01', '15', '', 'Isporuka po ugovoru 7/25'),
    ('001', '000', '130', '0', '000002', '000130000002', '000', '2025-02-03', 'P', '00013', 'TR-40/25', '2025-02-03', '2025-02-18', null, 'K', 'RSD', '02', '', '15', '', 'Prevoz robe iz Novog Sada, februar'),
    ('001', '000', '131', '0', '000002', '000131000002', '000', '2025-02-04', 'P', '00016', 'C-2025-31', '2025-02-04', '2025-02-19', null, 'K', 'RSD', '02', '', '15', '', 'Carinske dažbine, februar');

update posl2025.dokument d set oj = m.oj
from root.vd_vid v, funkcije.mbroj('001') m
where d.kid = '001' and d.dokid in ('000226000002', '000226000003', '001200000004', '000130000002', '000131000002')
  and v.sifra = d.vd and v.vid = d.vid and m.tip = v.mbroj and m.vid = d.vid
  and m.sifra = d.objekat and d.oj is distinct from m.oj;

-- The invoice's lines at a price without VAT.
insert into posl2025.rpromet (kid, dokid, dokstav, magacin, sifra, ent_klasa, ent_sifra, tip,
                              stt, vd, datum, tarifa, stopa, izlaz, rabprc, osnovica, porez, pcena)
select d.kid, d.dokid, l.n, d.objekat, l.sifra, d.entitet, left(d.sifra, 5), 'I', d.stt, d.vd,
       d.datum, l.tarifa, t.stopa, l.kol, 0, l.cena, round(l.cena * t.stopa / 100, 6),
       round(l.cena * (100 + t.stopa) / 100, 2)
from (values
    ('001200000004', 1, '000101', 1, 100, 130.00),
    ('001200000004', 2, '000201', 2, 200, 60.00))
    l (dokid, n, sifra, tarifa, kol, cena)
join posl2025.dokument d on d.kid = '001' and d.dokid = l.dokid
join root.tarife t on t.sifra = l.tarifa;

-- Advance invoices and cost documents: amounts with VAT split into base and tax.
insert into posl2025.fpromet (kid, dokid, dokstav, datum, tip, vd, rac_broj, rac_datum,
                              rac_valuta, konto, entitet, sifra, tarifa, stopa, osnovica, pdv,
                              priznat, dug)
select d.kid, d.dokid, l.n, d.datum, d.dok_tip, d.vd, l.opis, d.rac_datum, d.rac_valuta, l.konto,
       d.entitet, d.sifra, l.tarifa, t.stopa, round(l.iznos * 100 / (100 + t.stopa), 2),
       round(l.iznos - l.iznos * 100 / (100 + t.stopa), 2),
       round(l.iznos - l.iznos * 100 / (100 + t.stopa), 2), l.iznos
from (values
    ('000226000002', 1, '43000', 'Avans za robu po opštoj stopi', 1, 24000.00),
    ('000226000002', 2, '43000', 'Avans za robu po posebnoj stopi', 2, 6000.00),
    ('000226000003', 1, '43000', 'Avans za martovsku isporuku', 1, 12000.00),
    ('000130000002', 1, '13090', 'Prevoz Novi Sad - Beograd', 1, 4800.00),
    ('000131000002', 1, '13090', 'Carinske dažbine', 0, 3150.50))
    l (dokid, n, konto, opis, tarifa, iznos)
join posl2025.dokument d on d.kid = '001' and d.dokid = l.dokid
join root.tarife t on t.sifra = l.tarifa;

-- The cost documents' postings: their amount as a debit on 13090 against the supplier.
insert into posl2025.gknjiga (kid, dokid, dokstav, datum, vd, vid, oj, konto, entitet, sifra,
                              rac_broj, rac_datum, rac_valuta, dug, pot, stt)
select d.kid, d.dokid, g.n, d.datum, d.vd, d.vid, d.oj, g.konto, d.entitet, d.sifra, d.rac_broj,
       d.rac_datum, d.rac_valuta, g.dug, g.pot, d.stt
from (values
    ('000130000002', 1, '13090', 4800.00, 0),
    ('000130000002', 2, '43500', 0, 4800.00),
    ('000131000002', 1, '13090', 3150.50, 0),
    ('000131000002', 2, '43500', 0, 3150.50))
    g (dokid, n, konto, dug, pot)
join posl2025.dokument d on d.kid = '001' and d.dokid = g.dokid;

-- The advance records: the invoices by tariff, and the first invoice's use of half of the
-- first advance (12,000 at the general rate and 3,000 at the special rate).
insert into public.avans (klijent, partner, tip, vrsta, godina, dokid, rac_broj, rac_datum,
                          tarifa, izn_av, osn_av, pdv_av, izn_ko, lnk_godina, lnk_dokid, lnk_avans) values
    ('001', '00012', 'I', 'R', '2025', '000226000002', 'AV-2/25', '2025-01-05', 1, 24000.00, 20000.00, 4000.00, 0, '', '', ''),
    ('001', '00012', 'I', 'R', '2025', '000226000002', 'AV-2/25', '2025-01-05', 2, 6000.00, 5454.55, 545.45, 0, '', '', ''),
    ('001', '00012', 'I', 'R', '2025', '000226000003', 'AV-9/25', '2025-02-01', 1, 12000.00, 10000.00, 2000.00, 0, '', '', ''),
    ('001', '00012', 'I', 'I', '2025', '000226000002', '000001', '2025-01-20', 1, 0, 0, 0, 12000.00, '2025', '001200000001', '000226000001'),
    ('001', '00012', 'I', 'I', '2025', '000226000002', '000001', '2025-01-20', 2, 0, 0, 0, 3000.00, '2025', '001200000001', '000226000001');
