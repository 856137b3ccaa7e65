-- The document kinds enabled for the typed CSV export, and the export's menu row.
create table root.vd_export (
    sifra  char(3) primary key,
    status bool not null default true
);
select zastita.administratorska('root.vd_export');

insert into root.meniji (sifra, naziv, pripada, poredak, tip, lib, interfejs, plista) values
    (3804, 'Izvoz dokumenata u CSV', 3800, 4, 'D', 'PRENIX', 'EXPKORDAN', '');
insert into root.korisnik_grupa_meni (grupa, meni, status) values ('001', 3804, true);
select setval('root.meniji_sifra_seq', greatest((select max(sifra) from root.meniji),
                                                 (select last_value from root.meniji_sifra_seq)));
