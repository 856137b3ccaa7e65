-- zpvdb: trigger artikli_proizvodjac on root.artikli
-- Runs only for a producer code the function would change (blank, or with spaces around it).
drop trigger if exists artikli_proizvodjac on root.artikli;
create trigger artikli_proizvodjac before insert or update of proizvodjac on root.artikli for each row when (new.proizvodjac is distinct from nullif(btrim(new.proizvodjac), '')) execute function funkcije.artikli_proizvodjac();
