-- Demo contracts and deductions (most of them of the firm '001'): the contracts get their codebook choices, one
-- employee an annex and another a contract of her own; deductions to a partner and a bank.

update root.radnici_ugovori
set zas_ugovor_tip = 'N', zas_stupa = zas_datum, zas_osnov = '01', zas_zprm = '11002', zas_sprm = '6',
    zas_ang = 100, zas_uang = 100, mr_zas_god = 4, mr_zas_mes = 2, mr_zas_dan = 11,
    mod_koef = '03', mod_karnet = '001', mod_obracun = '01', mod_primaoc = '01', mod_prihod = '101',
    mod_olaksica = '00', mod_benef = '0', fix_neto_vid = 'C'
where klijent = '001' and radnik = '00001';

update root.radnici_ugovori
set zas_ugovor_tip = 'O', zas_stupa = zas_datum, zas_osnov = '01', zas_zprm = '41001', zas_sprm = '4',
    zas_ang = 100, zas_uang = 100, mr_zas_god = 1, mr_zas_mes = 0, mr_zas_dan = 0,
    mod_koef = '01', mod_karnet = '001', mod_obracun = '01', mod_primaoc = '01', mod_prihod = '101',
    mod_olaksica = '00', mod_benef = '0', fix_neto_vid = 'T', ras_datum = '2023-05-31', ras_osnov = '01',
    mr_ras_god = 1, mr_ras_mes = 11, mr_ras_dan = 30
where klijent = '001' and radnik = '00002';

update root.radnici_ugovori
set zas_ugovor_tip = 'O', zas_stupa = zas_datum, zas_osnov = '01', zas_zprm = '51001', zas_sprm = '3',
    zas_ang = 100, zas_uang = 100, mr_zas_god = 0, mr_zas_mes = 0, mr_zas_dan = 0,
    mr_ras_god = 4, mr_ras_mes = 11, mr_ras_dan = 16,
    mod_koef = '01', mod_karnet = '002', mod_obracun = '01', mod_primaoc = '01', mod_prihod = '101',
    mod_olaksica = '00', mod_benef = '0', fix_neto_vid = 'C'
where klijent = '001' and radnik = '00005';

insert into root.radnici_ugovori (klijent, radnik, datum, zas_ugovor, zas_ugovor_tip, zas_datum, zas_stupa,
                                  zas_osnov, zas_zprm, zas_sprm, zas_cas, zas_ang, zas_vpos, zas_uang,
                                  mr_zas_god, mr_zas_mes, mr_zas_dan, mod_koef, mod_karnet, mod_obracun,
                                  mod_primaoc, mod_prihod, mod_olaksica, mod_benef, fix_neto_tip,
                                  fix_neto_vid, fix_neto_csd, fix_neto_iznos, info) values
    ('001', '00002', '2023-06-01', '001', 'N', '2023-06-01', '2023-06-01', '01', '11002', '6', 40, 100,
     false, 100, 1, 11, 30, '02', '001', '01', '01', '101', '00', '0', 'M', 'T', 'RSD', 98000,
     'Rukovodilac prodaje od juna 2023.'),
    ('001', '00004', '2024-02-01', '002', 'O', '2024-02-01', '2024-02-05', '01', '31001', '4', 20, 50,
     true, 100, 0, 6, 0, '01', '001', '01', '01', '101', '01', '0', 'C', 'C', 'RSD', 520, 'Pola radnog vremena');
update root.radnici_ugovori set ras_datum = '2025-01-31'
where klijent = '001' and radnik = '00004';

insert into root.radnici_obustave (klijent, radnik, datum, naziv, tip, izraz, iznos, vrsta, ent_klasa, ent_sifra,
                                   konto, rac_broj, rac_datum, rac_poziv, tekuci, period_od, period_do,
                                   anuitet, info, status) values
    ('001', '00001', '2024-01-10', 'Kredit za nameštaj', 'F', '', 60000, 'E', 'P', '00101', '46900',
     'UG-2024/15', '2024-01-10', '97 1234567', '001', '2024-01-01', '2024-12-31', 5000,
     'Administrativna zabrana', true),
    ('001', '00001', '2023-03-01', 'Sindikalna članarina', 'O', '1%', 0, 'I', 'N', '', '46900',
     '', '2023-03-01', '', null, '2023-03-01', null, 0, '', true),
    ('002', '00001', '2024-09-01', 'Alimentacija', 'F', '', 0, 'E', 'N', '', '46900',
     '', '2024-09-01', '', null, '2024-09-01', null, 12000, 'Po rešenju suda', true),
    ('001', '00002', '2024-04-15', 'Rate za telefon', 'V', '', 36000, 'E', 'P', '00102', '46900',
     'R-778/24', '2024-04-15', '', '001', '2024-05-01', '2025-04-30', 3000, '', false);
