-- zpvdb: trigger fpromet_zaglavlje_izmena on @SHEMA.fpromet
drop trigger if exists fpromet_zaglavlje_izmena on @SHEMA.fpromet;
create trigger fpromet_zaglavlje_izmena after update on @SHEMA.fpromet referencing old table as stare new table as nove for each statement when ((not zastita.kao_vlasnik())) execute function zastita.stavke_zaglavlje();
