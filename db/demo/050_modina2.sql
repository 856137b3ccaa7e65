-- Sample codebook rows of the demo firm '001' (and a second firm '002').

insert into root.adr_mesta (drzava, sifra, naziv, opstina, postbroj) values
    ('688', '11000', 'Beograd', '70106', '11000'),
    ('688', '32000', 'Čačak', '70149', '32000'),
    ('688', '21000', 'Novi Sad', '80284', '21000');

insert into root.banke (sifra, naziv, adresa, mesto) values
    ('160', 'Banka Intesa', 'Milentija Popovića 7b', 'Beograd'),
    ('205', 'Komercijalna banka', 'Svetog Save 14', 'Beograd'),
    ('265', 'Raiffeisen banka', 'Đorđa Stanojevića 16', 'Beograd');

insert into root.dabor (grupa, sifra, naziv) values
    ('840', '11', 'Porez na dohodak građana'),
    ('840', '12', 'Porez na imovinu'),
    ('843', '01', 'Doprinos za PIO');

insert into root.tarife (sifra, naziv, stopa, obveznik) values
    (0, 'Oslobođeno PDV', 0, 'D'),
    (1, 'Opšta stopa', 20, 'D'),
    (2, 'Posebna stopa', 10, 'D');

insert into root.partneri (sifra, naziv, pib, mb, adresa, mesto, rb, sd, web) values
    ('00001', 'Alfa d.o.o.', '100000001', '20000001', 'Knez Mihailova 1', 'Beograd', '1', '46190', 'alfa.rs'),
    ('00002', 'Alfa Promet', '100000002', '20000002', 'Bulevar 12', 'Novi Sad', '2', '46190', ''),
    ('00003', 'Čačanska pekara', '100000003', '20000003', 'Gradsko šetalište 3', 'Čačak', '3', '10710', ''),
    ('00012', 'Beta 100% d.o.o.', '12', '20000012', 'Kralja Petra 5', 'Beograd', '12', '47110', ''),
    ('00013', 'O''Brien trade', '100000013', '20000013', 'Vojvode Stepe 9', 'Beograd', '13', '47110', ''),
    ('00014', 'Mali_Bar', '100000014', '20000014', 'Njegoševa 2', 'Niš', '14', '56300', ''),
    ('00015', 'MaliXBar', '100000015', '20000015', 'Njegoševa 4', 'Niš', '15', '56300', ''),
    ('00016', 'Đurđevak', '100000016', '20000016', 'Cara Dušana 7', 'Zemun', '16', '01190', '');

insert into root.magacini (klijent, sifra, naziv, adresa, mesto, vrsta) values
    ('001', '001', 'Centralni magacin', 'Industrijska 1', 'Beograd', '2'),
    ('001', '002', 'Prodavnica Centar', 'Terazije 3', 'Beograd', '1'),
    ('002', '001', 'Magacin druge firme', 'Put 1', 'Niš', '2');

insert into root.komitenti (klijent, sifra, pib, naziv, tip, drzava, mesto) values
    ('001', '1', '0101990710001', 'Petrović Marko', 'F', '688', '11000'),
    ('001', '2', '0202985715002', 'Jovanović Ana', 'F', '688', '32000');

insert into root.radnici (klijent, sifra, ime, prezime, jmbg, pol, status) values
    ('001', '00001', 'Milan', 'Marković', '0101980710011', 'M', true),
    ('001', '00002', 'Jelena', 'Šarić', '0202985715022', 'Z', true);

insert into root.mp_grupe (klijent, sifra, naziv) values
    ('001', '12', 'Maloprodaja grad'),
    ('001', '20', 'Kiosci');

insert into root.mp (klijent, sifra, naziv, grupa) values
    ('001', '1', 'Radnja Centar', '12'),
    ('001', '2', 'Radnja Dorćol', '12'),
    ('001', '3', 'Kiosk Slavija', '20');

insert into root.tekuci (entitet, id, tip, sifra, naziv, rn_banka, rn_racun, rn_kb, banka, konto) values
    ('I', '001', '0', '001', '', '160', '0000000012345', '67', '160', '24100'),
    ('I', '001', '0', '002', '', '205', '0000000054321', '11', '205', '24100'),
    ('I', '001', '1', '003', 'Glavna blagajna', '', '', '', '', '24300'),
    ('V', '84011', '0', '001', '', '840', '0000711111843', '21', '', '');

insert into root.sredstva_grupa (sifra, kto, kto_amrt, kto_ispr, naziv) values
    ('001', '02300', '54010', '02390', 'Oprema');

insert into root.sredstva_stope (sifra, stopa, naziv) values
    (2, 15.00, 'Druga grupa');

insert into root.sredstva (klijent, sifra, naziv, invbroj, tarifa, stopa, grupa, portar) values
    ('001', '000001', 'Računar Dell', 'INV-001', 1, 20.0000, '001', 2),
    ('001', '000002', 'Štampač', 'INV-002', 1, 20.0000, '001', 2);
