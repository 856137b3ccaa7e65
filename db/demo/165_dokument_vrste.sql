-- Definitions of the demo's own document kinds, so every seeded kind can be posted: the kinds
-- of the rights demo and the price-list receipt and delivery of the partner demo.
insert into root.vd (sifra, naziv, mbroj, klasa) values
    ('261', 'Prijem po cenovniku', 'M', 'R'),
    ('262', 'Otpremnica po cenovniku', 'M', 'R')
on conflict (sifra) do nothing;

insert into root.vd_vid (sifra, vid, naziv, mbroj, klasa, tip, vrsta, osnov, konto, entitet,
                         placanje, prevoz, valuta, config, model) values
    ('101', '0', 'Ulazna faktura', 'O', 'R', 'U', 'R', 'Nabavka robe', '13200', 'P', '02', '', '15', '', 'R'),
    ('201', '0', 'Izlazna faktura', 'O', 'R', 'I', 'R', 'Prodaja robe', '61200', 'P', '02', '', '15', '', 'R'),
    ('301', '0', 'Kalkulacija', 'M', 'R', 'U', 'R', 'Nabavka robe', '13200', 'P', '02', '', '15', '', 'R'),
    ('401', '0', 'Nalog za knjiženje', 'F', 'F', 'N', 'B', 'Nalog', null, 'N', '', '', '', '', 'F'),
    ('261', '0', 'Prijem po cenovniku', 'M', 'R', 'U', 'R', 'Nabavka robe', '13200', 'P', '02', '', '30', '', 'R'),
    ('262', '0', 'Otpremnica po cenovniku', 'M', 'R', 'I', 'R', 'Prodaja robe', '61200', 'P', '02', '', '15', '', 'R')
on conflict (sifra, vid) do nothing;
