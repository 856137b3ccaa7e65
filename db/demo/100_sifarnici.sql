-- Demo rows of the reference codebooks: municipalities of the demo places, their local
-- communities and streets, accounts of banks.

insert into root.adr_opstine (drzava, sifra, naziv, spp) values
    ('688', '70106', 'Stari grad', '013'),
    ('688', '70149', 'Čačak', '064'),
    ('688', '80284', 'Novi Sad', '128');

insert into root.adr_mz (drzava, mesto, sifra, naziv) values
    ('688', '32000', '001', 'Centar'),
    ('688', '32000', '002', 'Ljubić'),
    ('688', '32000', '007', 'Atenica'),
    ('688', '11000', '001', 'Kosančićev venac');

insert into root.adr_ulice (drzava, mesto, sifra, naziv) values
    ('688', '32000', '00001', 'Gradsko šetalište'),
    ('688', '32000', '00002', 'Kralja Petra I'),
    ('688', '32000', '00003', 'Cara Dušana'),
    ('688', '11000', '00001', 'Knez Mihailova'),
    ('688', '11000', '00002', 'Terazije');

insert into root.tekuci (entitet, id, tip, rn_banka, rn_racun, rn_kb, banka, csd, dkonto, pkonto)
select 'B', b, '0', b, r, funkcije.modul97(b || lpad(r, 13, '0'))::char(2), b, 'RSD', '24100', ''
from (values ('160', '100000000001'), ('160', '100000000002'), ('840', '4848')) x (b, r);
