-- zpvdb: trigger vpromet_0proknjizen_brisanje on @SHEMA.vpromet
-- No line leaves a posted document but by the owner's steps (posting, status step, reversal).
-- "0" in the name runs this first of the table's statement triggers (they fire in name order).
drop trigger if exists vpromet_0proknjizen_brisanje on @SHEMA.vpromet;
create trigger vpromet_0proknjizen_brisanje after delete on @SHEMA.vpromet referencing old table as stare for each statement when ((not zastita.kao_vlasnik())) execute function funkcije.stavke_proknjizenog();
