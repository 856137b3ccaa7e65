-- zpvdb: trigger fpromet_0proknjizen_unos on @SHEMA.fpromet
-- No line joins a posted document but by the owner's steps (posting, status step, reversal).
-- "0" in the name runs this first of the table's statement triggers (they fire in name order).
drop trigger if exists fpromet_0proknjizen_unos on @SHEMA.fpromet;
create trigger fpromet_0proknjizen_unos after insert on @SHEMA.fpromet referencing new table as nove for each statement when ((not zastita.kao_vlasnik())) execute function funkcije.stavke_proknjizenog();
