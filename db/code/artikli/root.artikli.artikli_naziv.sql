-- zpvdb: trigger artikli_naziv on root.artikli
-- Every item has a name (funkcije.naziv_zadat, made with the partners' rule). Only a blank name
-- can be refused, so only then does the function run (an import writes tens of thousands).
drop trigger if exists artikli_naziv on root.artikli;
create trigger artikli_naziv before insert or update on root.artikli for each row when (coalesce(btrim(new.naziv), '') = '') execute function funkcije.naziv_zadat('Naziv artikla nije zadat.');
