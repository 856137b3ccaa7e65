-- Demo rows of the application shell: two firms and the main menu of what the program has.

insert into root.klijenti (sifra, naziv, adresa, mesto, pib, mb, tel, naziv1, naziv2)
values ('001', 'Prva firma d.o.o.', 'Kralja Petra 12', 'Čačak', '100200300', '12345678',
        '032/111-222', 'Prva firma d.o.o. za trgovinu i usluge', ''),
       ('002', 'Druga firma', 'Bulevar oslobođenja 5', 'Novi Sad', '100200400', '87654321',
        '021/333-444', 'Druga firma', '');

insert into root.meniji (sifra, naziv, pripada, poredak, tip, lib, interfejs, plista) values
    (1, '~Program', 0, 1, 'M', '', '', ''),
    (11, 'Kalkulator', 1, 1, 'B', '', 'KALKULATOR()', ''),
    (12, '', 1, 2, 'S', '', '', ''),
    (13, 'Odjava', 1, 3, 'B', '', 'SysApp:App:Izlaz()', ''),
    (2, '~Pomoć', 0, 2, 'M', '', '', ''),
    (21, 'O programu', 2, 1, 'B', '', 'MYMSGBOX(NIL, 150, "ZPV Veltana 2.0")', '');
select setval('root.meniji_sifra_seq', (select max(sifra) from root.meniji));
