-- zpvdb: trigger kpromet_zaglavlje_izmena on @SHEMA.kpromet
drop trigger if exists kpromet_zaglavlje_izmena on @SHEMA.kpromet;
create trigger kpromet_zaglavlje_izmena after update on @SHEMA.kpromet referencing old table as stare new table as nove for each statement when ((not zastita.kao_vlasnik())) execute function zastita.stavke_zaglavlje();
