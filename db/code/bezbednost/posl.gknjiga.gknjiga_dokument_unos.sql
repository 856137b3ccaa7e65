-- zpvdb: trigger gknjiga_dokument_unos on @SHEMA.gknjiga
drop trigger if exists gknjiga_dokument_unos on @SHEMA.gknjiga;
create trigger gknjiga_dokument_unos after insert on @SHEMA.gknjiga referencing new table as nove for each statement when ((not zastita.kao_vlasnik())) execute function zastita.stavke_zaglavlje();
