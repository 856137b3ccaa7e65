-- The demo group 002 sees no top-level menu it was not given: the ledger menu too, also in a
-- demo database made before the ledger came.
insert into root.korisnik_grupa_meni (grupa, meni, status)
select '002', sifra, false from root.meniji where sifra = 2200
on conflict (grupa, meni) do nothing;
