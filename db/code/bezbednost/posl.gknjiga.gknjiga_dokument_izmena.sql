-- zpvdb: trigger gknjiga_dokument_izmena on @SHEMA.gknjiga
drop trigger if exists gknjiga_dokument_izmena on @SHEMA.gknjiga;
create trigger gknjiga_dokument_izmena after update on @SHEMA.gknjiga referencing old table as stare new table as nove for each statement when ((not zastita.kao_vlasnik())) execute function zastita.stavke_zaglavlje();
