-- Bank statements of the demo firm: its accounts' e-banking programs, a customer's account and
-- statement 2 of the first account as imported from FX Client (not yet matched or posted;
-- statement 1 is the bank document entered by hand).

update root.tekuci set provajder = 'FxClient' where entitet = 'I' and id = '001' and sifra = '001';
update root.tekuci set provajder = 'HalCom' where entitet = 'I' and id = '001' and sifra = '002';

insert into root.tekuci (entitet, id, tip, rn_banka, rn_racun, rn_kb, banka, csd, dkonto, pkonto)
values ('P', '00012', '0', '170', '0000000005500', funkcije.modul97('1700000000005500')::char(2), '170',
        'RSD', '43500', '20400');

insert into posl2025.inp_izvod (kid, objekat, vd, broj, dokid, datum, data, sema) values
    ('001', '001', '300', '000002', '001300000002', '2025-03-05',
     '<pmtnotification><trnlist count="4">...</trnlist></pmtnotification>', 'FxClient');

insert into posl2025.inp_izvod_stav (kid, dokid, dokstav, tip, id, strana, naziv, mesto, tekuci,
                                     banka, banka_naziv, datum, iznos, sifra, svrha, valuta,
                                     mesto_transakcije, vreme_unosa, valuta_placanja,
                                     model_zaduzenja, sifra_zaduzenja, model_odobrenja,
                                     sifra_odobrenja)
select '001', '001300000002', n, rpad(tip, 22), rpad(id, 22), rpad(strana, 6), rpad(naziv, 60),
       rpad(mesto, 60), tekuci, left(tekuci, 3), rpad('', 60), '2025-03-05', iznos, sifra,
       rpad(svrha, 60), 'RSD', rpad('', 60), '2025-03-05', '2025-03-05', rpad(zm, 3), rpad(zs, 20),
       rpad(om, 3), rpad(os, 20)
from (values
    (1, 'UPLATA', '2025030500001', 'credit', 'Beta 100% d.o.o.', 'Beograd',
     '170-0000000005500-' || funkcije.modul97('1700000000005500'), 36000.00, '289',
     'Plaćanje po računu 000001', '', '', '97', '95000001'),
    (2, 'ISPLATA', '2025030500002', 'debit', 'Šumadija promet d.o.o.', 'Kragujevac',
     '160-0000000123456-' || funkcije.modul97('1600000000123456'), 48000.50, '221',
     'Roba po računu 2025-0341', '', '', '00', '2025-0341'),
    (3, 'ISPLATA', '2025030500003', 'debit', 'Porez na dodatu vrednost', 'Beograd',
     '840-0000711111843-21', 12000.00, '253', 'PDV za februar 2025.', '', '', '97', ''),
    (4, 'UPLATA', '2025030500004', 'credit', 'Nepoznati uplatilac', 'Niš',
     '205-0000000777777-10', 1500.00, '289', 'Uplata bez poziva na broj', '', '', '', ''))
    s (n, tip, id, strana, naziv, mesto, tekuci, iznos, sifra, svrha, zm, zs, om, os);

-- The demo group 002 sees no top-level menu it was not given, also in a demo database made
-- before this menu came.
insert into root.korisnik_grupa_meni (grupa, meni, status)
select '002', sifra, false from root.meniji where sifra = 3600
on conflict (grupa, meni) do nothing;
