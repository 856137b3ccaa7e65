-- zpvdb: trigger cpromet_0proknjizen_izmena on @SHEMA.cpromet
-- A posted document's lines keep the columns named (what was typed); the status stamp and
-- what posting computes may change. "0" in the name runs this first of its statement triggers.
drop trigger if exists cpromet_0proknjizen_izmena on @SHEMA.cpromet;
create trigger cpromet_0proknjizen_izmena after update on @SHEMA.cpromet referencing old table as stare new table as nove for each statement when ((not zastita.kao_vlasnik())) execute function funkcije.stavke_proknjizenog('kid', 'dokid', 'dokstav', 'tip', 'entitet', 'id', 'objekat', 'sifra', 'trzisna', 'planska', 'rabat');
