-- Payment orders of the demo firm's documents in every state: to suppliers (one whose account
-- is missing), an employee and a public revenue; one order of nothing, which is never listed.

insert into posl2025.virmani (kid, dokid, entitet, par_sifra, par_tekuci, kli_tekuci, stt, sttu_owner,
                              sttu_stamp, sttp_owner, sttp_stamp, sttz_owner, sttz_stamp, rac_broj,
                              rac_datum, rac_valuta, rac_iznos, rac_poziv, dok_poziv, pla_sifra, pla_svrha)
select '001', o.dokid, o.entitet, o.sifra,
       (select min(t.sifra) from root.tekuci t
        where t.entitet = o.entitet and t.aktivan
          and t.id = case o.entitet when 'R' then '001:' || o.sifra else o.sifra end),
       case when o.stt <> 'U' then '001' end, o.stt, '01', timestamp '2025-03-01 09:00',
       case when o.stt <> 'U' then '01' end, case when o.stt <> 'U' then timestamp '2025-03-02 10:00' end,
       case when o.stt = 'Z' then '01' end, case when o.stt = 'Z' then timestamp '2025-03-03 11:00' end,
       o.rac_broj, o.rac_datum, o.rac_valuta, o.iznos, rpad(o.poziv, 20), o.dok_poziv, o.pla, o.svrha
from (values
    ('001100000001', 'P', '00001', 'P', 'F-0125/25', date '2025-01-14', date '2025-01-29', 59000.00, 'F-0125/25',
     '', '221', 'Plaćanje robe po računu F-0125/25'),
    ('002262000001', 'P', '00101', 'P', '2025-0341', date '2025-02-10', date '2025-03-12', 48000.50, '2025-0341',
     '', '221', 'Plaćanje robe po računu 2025-0341'),
    ('001261000001', 'P', '00103', 'U', '77/2025', date '2025-02-12', date '2025-03-14', 12480.00, '77/2025',
     '', '221', 'Mleko i mlečni proizvodi'),
    ('001261000001', 'P', '00103', 'Z', '61/2025', date '2025-02-01', date '2025-02-16', 8300.00, '61/2025',
     '', '221', 'Mleko i mlečni proizvodi'),
    ('001100000003', 'R', '00002', 'P', 'Putni nalog 4', date '2025-03-10', date '2025-03-15', 3250.00, '',
     '', '240', 'Naknada putnih troškova'),
    ('000120000001', 'V', '84011', 'P', 'R-55/2025', date '2025-01-31', date '2025-02-15', 5400.00,
     '97 1120250131', '', '254', 'Porez na prihod od zakupa'),
    ('002262000001', 'P', '00101', 'P', 'Knjižno odobrenje', date '2025-02-10', date '2025-03-12', 0, '',
     '', '221', 'Ništa za plaćanje'))
    o (dokid, entitet, sifra, stt, rac_broj, rac_datum, rac_valuta, iznos, poziv, dok_poziv, pla, svrha);
