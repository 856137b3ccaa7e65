-- The sales group of the demo keeps only the first menu of the bar: the books' menu too, also
-- in a demo database made before the books came.
insert into root.korisnik_grupa_meni (grupa, meni, status)
select '002', 2300, false
where not exists (select 1 from root.korisnik_grupa_meni where grupa = '002' and meni = 2300);
