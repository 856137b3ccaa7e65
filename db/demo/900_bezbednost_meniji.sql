-- The demo's limited users show what a limited user is for. The sales clerk (group 015,
-- PRODAJA) works in the first firm only, with documents, items, partners and the shops' sales:
-- no payroll, no ledger, no settings. The commercial clerk (group 002, KOMERC) has documents,
-- items, partners, the stock and purchasing. Both keep the program's own menu and "O programu";
-- the program's update is the administrators'.
delete from root.korisnik_grupa_meni where grupa in ('002', '015');
insert into root.korisnik_grupa_meni (grupa, meni, status)
select g.grupa, m.sifra, false
from root.meniji m
cross join (values ('015', array[1, 2, 1200, 1300, 1500, 2500]),
                   ('002', array[1, 2, 1200, 1300, 1500, 2000])) g (grupa, vidi)
where m.pripada = 0 and m.sifra <> all (g.vidi)
union all
select g.grupa, 22, false from (values ('015'), ('002')) g (grupa);

insert into root.korisnik_grupa_klijent (grupa, klijent, status)
select '015', k.sifra, k.sifra = '001' from root.klijenti k
on conflict (grupa, klijent) do update set status = excluded.status;
