-- zpvdb: trigger rpromet_0proknjizen_izmena on @SHEMA.rpromet
-- A posted document's lines keep the columns named (what was typed); the status stamp and
-- what posting computes may change. "0" in the name runs this first of its statement triggers.
drop trigger if exists rpromet_0proknjizen_izmena on @SHEMA.rpromet;
create trigger rpromet_0proknjizen_izmena after update on @SHEMA.rpromet referencing old table as stare new table as nove for each statement when ((not zastita.kao_vlasnik())) execute function funkcije.stavke_proknjizenog('kid', 'dokid', 'dokstav', 'magacin', 'sifra', 'tip', 'vd', 'datum', 'tarifa', 'stopa', 'ulaz', 'izlaz', 'ncena', 'rabprc', 'rabizn', 'marprc', 'marizn', 'osnovica', 'porez', 'pcena', 'dcena', 'nab_iznos');
