-- Register receipts of the shop "Prodavnica Centar" (002) from its two registers (003, 004) for
-- the days of its day reports: they add up to the day reports' selling value, cash and cards
-- apart; a stocktaking receipt ("P") counts nowhere.
insert into posl2025.kasa_dok (kid, dokid, broj, magacin, objekat, kasir, vd, tip, stt_fp, stt,
                               datum, iznos, pl_got, pl_cek, pl_kre, pl_ost, reon) values
    ('001', '003255000001', '1', '002', '003', '15', '255', 'S', true, true, '2025-03-01 08:12', 2480.00, 2480.00, 0, 0, 0, 4),
    ('001', '003255000002', '2', '002', '003', '15', '255', 'S', true, true, '2025-03-01 11:40', 1643.80, 1643.80, 0, 0, 0, 3),
    ('001', '004255000001', '1', '002', '004', '01', '255', 'S', true, true, '2025-03-01 17:05', 1014.00, 0, 0, 1014.00, 0, 2),
    ('001', '003255000003', '3', '002', '003', '15', '255', 'S', true, true, '2025-03-02 09:30', 3997.90, 3997.90, 0, 0, 0, 6),
    ('001', '004255000002', '2', '002', '004', '01', '255', 'S', true, true, '2025-03-02 16:45', 958.80, 0, 0, 958.80, 0, 2),
    ('001', '004255000003', '3', '002', '004', '01', '255', 'P', false, true, '2025-03-02 20:00', 150.00, 150.00, 0, 0, 0, 1),
    ('001', '003255000004', '4', '002', '003', '15', '255', 'S', true, true, '2025-03-03 10:15', 1438.20, 1438.20, 0, 0, 0, 3);

-- The sales group keeps only the first menu of the bar (a database made before this menu
-- existed gets its row here).
insert into root.korisnik_grupa_meni (grupa, meni, status)
select '002', 2400, false
where exists (select 1 from root.korisnik_grupa where sifra = '002')
  and not exists (select 1 from root.korisnik_grupa_meni where grupa = '002' and meni = 2400);
