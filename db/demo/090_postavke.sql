-- Demo rows of the settings codebooks: exchange rates of the last days, transport lines with
-- their routes, the work-place codebook and the demo firm's work places.

insert into root.kurs (sifra, datum, kurs)
select v.sifra, current_date - d.n, round(v.kurs * (1 + d.n * 0.0007), 4)
from (values ('EUR', 117.1523), ('USD', 100.4871), ('CHF', 125.6312), ('GBP', 135.9024),
             ('BAM', 59.8996), ('HUF', 0.2951)) v (sifra, kurs)
cross join (values (0), (1), (2), (3)) d (n)
where not (v.sifra = 'HUF' and d.n = 0);

insert into root.oj (entitet, id, sifra, naziv, nadredjena, tip, adresa, mesto) values
    ('I', '001', '000', 'Prva firma d.o.o.', '', 'FR', 'Kralja Petra 12', 'Čačak'),
    ('P', '00001', '001', 'Centrala', '', 'OJ', 'Knez Mihailova 1', 'Beograd'),
    ('P', '00001', '002', 'Magacin Zemun', '', 'OJ', 'Batajnički drum 5', 'Zemun'),
    ('P', '00003', '001', 'Pekara Centar', '', 'OJ', 'Gradsko šetalište 3', 'Čačak');

insert into root.trans_linije (klijent, sifra, naziv, vozilo, vozac, isprava) values
    ('001', '001', 'Beograd - Zemun', 'BG-123-AA', 'Petar Petrović', 'PL-001'),
    ('001', '002', 'Čačak - centar', 'ČA-456-BB', 'Jovan Jovanović', 'PL-002'),
    ('002', '001', 'Novi Sad - Futog', 'NS-789-CC', 'Ivan Ivić', 'PL-101');

insert into root.trans_rute (klijent, linija, id, oj, poredak) values
    ('001', '001', '00001', '001', 10),
    ('001', '001', '00001', '002', 20),
    ('001', '002', '00003', '001', 10);

insert into root.rad_mesta_grupe (sifra, naziv) values
    ('01', 'Administracija'),
    ('02', 'Proizvodnja'),
    ('03', 'Prodaja');

insert into root.rad_mesta_vrste (grupa, sifra, naziv) values
    ('01', '01', 'Rukovodioci'),
    ('01', '02', 'Službenici'),
    ('02', '01', 'Radnici u proizvodnji'),
    ('03', '01', 'Prodavci');

insert into root.rad_mesta (sifra, naziv, grupa, vrsta) values
    ('011001', 'Direktor', '01', '01'),
    ('012001', 'Knjigovođa', '01', '02'),
    ('012002', 'Referent nabavke', '01', '02'),
    ('021001', 'Pekar', '02', '01'),
    ('031001', 'Prodavac', '03', '01');

insert into root.klijenti_rad_mesta (klijent, radmesto, broj) values
    ('001', '011001', 1),
    ('001', '012001', 2),
    ('002', '031001', 4);
