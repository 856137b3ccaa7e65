-- The demo group 002 sees no top-level menu it was not given, also in a demo database made
-- before this menu came.
insert into root.korisnik_grupa_meni (grupa, meni, status)
select '002', sifra, false from root.meniji where sifra = 2700
on conflict (grupa, meni) do nothing;
