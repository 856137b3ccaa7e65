-- Demo rows of users, groups and rights: a sales group that sees only the first firm, its units,
-- a few document kinds and the first menu; one user in it (KOMERC, password KOMERC).

-- The firms' root units ('000') come with the settings codebooks' demo rows.
insert into root.oj (entitet, id, sifra, naziv, nadredjena, tip, adresa, mesto) values
    ('I', '001', '001', 'Veleprodaja', '000', 'OJ', 'Kralja Petra 12', 'Čačak'),
    ('I', '001', '002', 'Maloprodaja centar', '000', 'OJ', 'Gospodar Jovanova 3', 'Čačak');

insert into root.vd (sifra, naziv, mbroj, klasa) values
    ('101', 'Ulazna faktura', 'O', 'R'),
    ('201', 'Izlazna faktura', 'O', 'R'),
    ('301', 'Kalkulacija', 'M', 'R'),
    ('401', 'Nalog za knjiženje', 'F', 'F');

insert into root.korisnik_grupa (sifra, naziv, status) values ('002', 'Komercijala', true);

insert into root.korisnik (sifra, grupa, username, ime, prezime, pol, rodjenje, funkcija, tel,
                           acc_server, acc_mail, acc_user, acc_pass, acc_ssl, acc_port, status)
values ('02', '002', 'KOMERC', 'Milica', 'Petrović', 'Z', '1988-04-12', 'Komercijalista',
        '032/111-223', 'smtp.primer.rs', 'milica@primer.rs', 'milica', 'demo-posta', true, 465,
        true);
select funkcije.korisnik_lozinka('02', 'komerc');

insert into root.korisnik_grupa_klijent (grupa, klijent, status) values
    ('002', '001', true), ('002', '002', false);
insert into root.korisnik_grupa_oj (grupa, klijent, oj, status) values
    ('002', '001', '001', true), ('002', '001', '002', true);
insert into root.korisnik_grupa_mbroj (grupa, klijent, tip, mbroj, status) values
    ('002', '001', 'O', '001', true), ('002', '001', 'O', '002', false);
insert into root.korisnik_grupa_vd (grupa, vd, ievent, uevent, devent, status) values
    ('002', '*', '', '', '', false),
    ('002', '201', 'U,N', 'UU,UN,NN,NK', 'U,N', true),
    ('002', '301', 'U', 'UU', '', true);
-- The sales group keeps only the first menu of the bar.
insert into root.korisnik_grupa_meni (grupa, meni, status)
select '002', sifra, false from root.meniji where pripada = 0 and sifra <> 1;

insert into root.korisnik_identitet (korisnik, klijent, acc_server, acc_mail, acc_user, acc_pass,
                                     acc_port, acc_ssl)
values ('02', '001', 'smtp.prvafirma.rs', 'prodaja@prvafirma.rs', 'prodaja', 'demo-identitet',
        587, true);
