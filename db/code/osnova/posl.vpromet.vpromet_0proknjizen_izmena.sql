-- zpvdb: trigger vpromet_0proknjizen_izmena on @SHEMA.vpromet
-- A posted document's lines keep the columns named (what was typed); the status stamp and
-- what posting computes may change. "0" in the name runs this first of its statement triggers.
drop trigger if exists vpromet_0proknjizen_izmena on @SHEMA.vpromet;
create trigger vpromet_0proknjizen_izmena after update on @SHEMA.vpromet referencing old table as stare new table as nove for each statement when ((not zastita.kao_vlasnik())) execute function funkcije.stavke_proknjizenog('kid', 'dokid', 'dokstav');
