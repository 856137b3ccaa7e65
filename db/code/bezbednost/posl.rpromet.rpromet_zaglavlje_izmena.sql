-- zpvdb: trigger rpromet_zaglavlje_izmena on @SHEMA.rpromet
drop trigger if exists rpromet_zaglavlje_izmena on @SHEMA.rpromet;
create trigger rpromet_zaglavlje_izmena after update on @SHEMA.rpromet referencing old table as stare new table as nove for each statement when ((not zastita.kao_vlasnik())) execute function zastita.stavke_zaglavlje('magacin');
