-- Demo accounting office: three firms with their units, objects, fiscal registers, sales
-- places, work places, accounts, cash desks and contacts. Rows another demo file may have
-- made already (the first firm's root unit) are left as they are.

insert into root.klijenti (sifra, naziv, adresa, mesto, pib, mb, tel, naziv1, naziv2, vlasnik,
                           opstina, pdv_obv, pdv_obr, isplatilac, mail, web)
values ('003', 'Treća radnja', 'Gospodar Jovanova 8', 'Beograd', '100200500', '55667788',
        '011/555-666', 'Treća radnja Petrović', '', 'Petar Petrović', '   ', 'N', 0, '2',
        'treca@example.rs', 'https://example.rs/treca')
on conflict do nothing;
update root.klijenti set vlasnik = 'Marko Marković', pdv_obr = 1, isplatilac = '1',
    mail = 'prva@example.rs', web = 'https://example.rs/prva' where sifra = '001';
update root.klijenti set vlasnik = 'Jovana Jović', pdv_obr = 3, isplatilac = '1' where sifra = '002';

insert into root.adr_opstine (drzava, sifra, naziv, spp)
select v.* from (values
    ('688', '70106', 'Stari grad', '013'),
    ('688', '70149', 'Čačak', '064'),
    ('688', '80284', 'Novi Sad', '128')) v(drzava, sifra, naziv, spp)
where not exists (select 1 from root.adr_opstine o where o.drzava = v.drzava and o.sifra = v.sifra);
update root.klijenti set opstina = '064' where sifra = '001';
update root.klijenti set opstina = '128' where sifra = '002';
update root.klijenti set opstina = '013' where sifra = '003';

insert into root.artikli_msk (sifra, naziv, status)
select v.* from (values ('000001', 'Maloprodaja', true), ('000002', 'Veleprodaja', true))
    v(sifra, naziv, status)
where not exists (select 1 from root.artikli_msk m where m.sifra = v.sifra);

insert into root.rad_mesta (sifra, naziv)
select v.* from (values ('000001', 'Knjigovođa'), ('000002', 'Prodavac'), ('000003', 'Magacioner'))
    v(sifra, naziv)
where not exists (select 1 from root.rad_mesta r where r.sifra = v.sifra);
insert into root.klijenti_rad_mesta (klijent, radmesto)
select v.* from (values ('001', '000001'), ('001', '000002'), ('001', '000003'), ('002', '000001'))
    v(klijent, radmesto)
where not exists (select 1 from root.klijenti_rad_mesta k
                  where k.klijent = v.klijent and k.radmesto = v.radmesto);

insert into root.oj (entitet, id, sifra, naziv, nadredjena, tip, adresa, mesto) values
    ('I', '001', '000', 'Firma', '', 'FR', 'Kralja Petra 12', 'Čačak'),
    ('I', '001', '010', 'Uprava', '000', 'OJ', 'Kralja Petra 12', 'Čačak'),
    ('I', '001', '020', 'Maloprodaja', '000', 'RJ', 'Terazije 3', 'Beograd'),
    ('I', '001', '021', 'Skladište Zemun', '020', 'SK', 'Industrijska 1', 'Beograd'),
    ('I', '002', '000', 'Firma', '', 'FR', 'Bulevar oslobođenja 5', 'Novi Sad'),
    ('I', '002', '010', 'Veleprodaja', '000', 'RJ', 'Put 1', 'Niš'),
    ('I', '003', '000', 'Firma', '', 'FR', 'Gospodar Jovanova 8', 'Beograd')
on conflict do nothing;

update root.magacini set oj = '020', tip_u = 'T', konto = '13200', kto_razlike = '13290',
    kto_prihoda = '60210', kto_rashoda = '50110', maska = '000001'
where klijent = '001' and sifra = '001';
update root.magacini set oj = '020', tip_u = 'T', konto = '13400', kto_poreza = '13440',
    kto_razlike = '13490', kto_prihoda = '60200', kto_rashoda = '50100', maska = '000001'
where klijent = '001' and sifra = '002';
update root.magacini set oj = '010' where klijent = '002' and sifra = '001';

insert into root.magacini (klijent, sifra, naziv, adresa, mesto, vrsta, oj, pripada, konto,
                           kto_prihoda, maska, status) values
    ('001', '003', 'Kasa 1', 'Galeb FP-550', 'GA000101', '9', '020', '002', '13400', '60200', '', true),
    ('001', '004', 'Kasa 2', 'Datecs FP-3530', 'DT000202', '9', '020', '002', '13400', '60200', '', true),
    ('001', '005', 'Pogon Zemun', 'Industrijska 1', 'Beograd', '5', '021', '', '13500', '', '000001', true),
    ('003', '001', 'Radnja', 'Gospodar Jovanova 8', 'Beograd', '1', '000', '', '13400', '60200', '000002', true)
on conflict do nothing;

update root.mp set oj = '020' where klijent = '001';

insert into root.klijenti_rad_mesta_oj (klijent, oj, radmesto, sprema, broj) values
    ('001', '010', '000001', '6', 2),
    ('001', '020', '000002', '4', 5),
    ('002', '000', '000001', '7', 1)
on conflict do nothing;

insert into root.klijenti_rad_oper (klijent, oj, sifra, naziv) values
    ('001', '010', '01', 'Knjiženje izvoda')
on conflict do nothing;

update root.tekuci set oj = '000' where entitet = 'I' and id = '001';
insert into root.tekuci (entitet, id, tip, sifra, naziv, rn_banka, rn_racun, rn_kb, banka, konto, oj) values
    ('I', '002', '0', '001', '', '265', '0000000077777', '43', '265', '24100', '000'),
    ('I', '002', '1', '002', 'Blagajna Novi Sad', '', '', '', '', '24300', '000'),
    ('I', '003', '0', '001', '', '160', '0000000099999', '17', '160', '24100', '000')
on conflict do nothing;

insert into root.kontakti (entitet, id, sifra, naziv, telefon, mobilni, mail, sluzba, funkcija) values
    ('I', '001', '001', 'Marko Marković', '032/111-222', '064/111-222', 'marko@example.rs', 'Uprava', 'Direktor'),
    ('I', '001', '002', 'Ana Anić', '032/111-223', '', 'ana@example.rs', 'Računovodstvo', 'Knjigovođa'),
    ('I', '002', '001', 'Jovana Jović', '021/333-444', '063/333-444', 'jovana@example.rs', 'Uprava', 'Vlasnik')
on conflict do nothing;
