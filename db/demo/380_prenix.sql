-- The demo firm's settings for the partner DIS's documents service: the address, the
-- operation, the partner and the target namespace; the firm's access code and catalogue.

insert into root.postavke (sifra, pripada, naziv, vrednost, status, sadrzaj) values
    ('websvc', null, 'Web servisi', null, true, 'true'),
    ('websvc.dis', 'websvc', 'Web servisi DIS-a',
     array['https://dis.example.rs/racun.asmx/Racun?Dat=@DAT&Kod=@KOD', '00101'], true, 'true'),
    ('websvc.dis.001', 'websvc.dis', 'Web servisi DIS-a za Klijenta 001',
     array['DEMO12345', '000001'], true, 'true'),
    ('soapsvc', null, 'SOAP servisi', null, true, 'true'),
    ('soapsvc.dis', 'soapsvc', 'SOAP servis DIS-a',
     array['https://dis.example.rs/racun.asmx?WSDL', 'Racun', '00101', 'http://tempuri.org/'], true, 'true'),
    ('soapsvc.dis.001', 'soapsvc.dis', 'SOAP servis DIS-a za Klijenta 001',
     array['DEMO12345', '000001'], true, 'true')
on conflict (sifra) do nothing;

-- The demo group 002 sees no top-level menu it was not given, also in a demo database made
-- before this menu came.
insert into root.korisnik_grupa_meni (grupa, meni, status)
select '002', sifra, false from root.meniji where sifra = 3800
on conflict (grupa, meni) do nothing;
