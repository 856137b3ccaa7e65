-- Demo side records of the first firm's 2025 documents: notes, components, batches, and linked
-- documents both as a chain and as a ring (a data error the linked-documents tree must survive).

insert into posl2025.info (kid, dokid, dokstav, napomena) values
    ('001', '001100000001', 0, E'Roba primljena bez oštećenja.\r\nPregledao: M. Petrović'),
    ('001', '001100000001', 3, 'Rok trajanja do 30.06.2025.'),
    ('001', '001200000002', 0, 'Kupac preuzima robu u magacinu.');

insert into posl2025.dok_sastav (kid, dokid, tip, sastavni) values
    ('001', '001200000002', 'Prijemnica', '001100000002'),
    ('001', '001200000002', 'Troškovi', '000130000001'),
    ('001', '001100000001', 'Ulazni račun', '000120000001');

-- A chain: the central receipt, the shop's receipt of its goods, and the shop's day report.
update posl2025.dokument set lnk_dokid = '001100000001'
 where kid = '001' and dokid = '002100000001';
update posl2025.dokument set lnk_dokid = '002100000001'
 where kid = '001' and dokid = '002252000001';
-- A ring of three day reports, each named as the parent of the next.
update posl2025.dokument set lnk_dokid = '002253000002'
 where kid = '001' and dokid = '002252000002';
update posl2025.dokument set lnk_dokid = '002252000003'
 where kid = '001' and dokid = '002253000002';
update posl2025.dokument set lnk_dokid = '002252000002'
 where kid = '001' and dokid = '002252000003';

-- Batches of one item received in two lots and partly sold.
insert into posl2025.rpromet_sb (kid, dokid, dokstav, stav, magacin, sifra, datum, serija, ulaz,
                                 izlaz) values
    ('001', '001100000001', 1, 1, '001', '000101', '2025-01-15', 'L-2501', 300, 0),
    ('001', '001100000001', 1, 2, '001', '000101', '2025-01-15', 'L-2502', 200, 0),
    ('001', '001200000001', 1, 1, '001', '000101', '2025-01-20', 'L-2501', 0, 200);
