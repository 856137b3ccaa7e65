-- Payroll months October and November 2025 of firm 001 for its employees with contracts: the
-- month opened for all, then in November overtime, night work and a field allowance of the
-- first employee, and his month recalculated as the employee window does it.

select funkcije.zar_karnet('001', '2025', '10', 650, 350, 400, 0);
select funkcije.zar_karnet('001', '2025', '11', 650, 350, 400, 6000);

insert into root.karnet_dok_stav (klijent, godina, mesec, radnik, sifra, karnet, tip, vp, casova, cena,
                                  stopa, iznos)
select d.klijent, d.godina, d.mesec, d.radnik, t.sifra, d.mod_karnet, 'C', '101', x.casova,
       funkcije.zar_cena_casa(d.sat_cena, t.stopa, 350), t.stopa,
       round(x.casova * funkcije.zar_cena_casa(d.sat_cena, t.stopa, 350) * t.stopa / 100, 2)
from root.karnet_dok d
join (values ('102', 12), ('103', 16)) x (sifra, casova) on true
join root.klijenti_karnet_stav t on t.klijent = 'DEF' and t.karnet = d.mod_karnet and t.sifra = x.sifra
where d.klijent = '001' and d.godina = '2025' and d.mesec = '11' and d.radnik = '00001';

insert into root.karnet_dok_dodatak (klijent, godina, mesec, radnik, sifra, karnet, tip, vp, kol, cena, iznos)
select d.klijent, d.godina, d.mesec, d.radnik, '410', d.mod_karnet, 'D', '104', 3, 1500, 4500
from root.karnet_dok d
where d.klijent = '001' and d.godina = '2025' and d.mesec = '11' and d.radnik = '00001';

select funkcije.zar_karnet_pojed('001', '2025', '11', '00001');

-- The demo group 002 sees no top-level menu it was not given, also in a demo database made
-- before this menu came.
insert into root.korisnik_grupa_meni (grupa, meni, status)
select '002', sifra, false from root.meniji where sifra = 3100
on conflict (grupa, meni) do nothing;
