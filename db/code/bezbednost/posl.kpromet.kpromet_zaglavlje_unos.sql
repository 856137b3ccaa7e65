-- zpvdb: trigger kpromet_zaglavlje_unos on @SHEMA.kpromet
drop trigger if exists kpromet_zaglavlje_unos on @SHEMA.kpromet;
create trigger kpromet_zaglavlje_unos after insert on @SHEMA.kpromet referencing new table as nove for each statement when ((not zastita.kao_vlasnik())) execute function zastita.stavke_zaglavlje();
