-- zpvdb: trigger vpromet_zaglavlje_izmena on @SHEMA.vpromet
drop trigger if exists vpromet_zaglavlje_izmena on @SHEMA.vpromet;
create trigger vpromet_zaglavlje_izmena after update on @SHEMA.vpromet referencing old table as stare new table as nove for each statement when ((not zastita.kao_vlasnik())) execute function zastita.stavke_zaglavlje();
