-- zpvdb: trigger fpromet_0proknjizen_izmena on @SHEMA.fpromet
-- A posted document's lines keep the columns named (what was typed); the status stamp and
-- what posting computes may change. "0" in the name runs this first of its statement triggers.
drop trigger if exists fpromet_0proknjizen_izmena on @SHEMA.fpromet;
create trigger fpromet_0proknjizen_izmena after update on @SHEMA.fpromet referencing old table as stare new table as nove for each statement when ((not zastita.kao_vlasnik())) execute function funkcije.stavke_proknjizenog('kid', 'dokid', 'dokstav', 'datum', 'tip', 'vd', 'rac_broj', 'rac_poziv', 'rac_datum', 'rac_valuta', 'entitet', 'sifra', 'tarifa', 'stopa', 'osnovica', 'pdv', 'priznat', 'dug');
