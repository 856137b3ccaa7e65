-- zpvdb: trigger fpromet_zaglavlje_unos on @SHEMA.fpromet
drop trigger if exists fpromet_zaglavlje_unos on @SHEMA.fpromet;
create trigger fpromet_zaglavlje_unos after insert on @SHEMA.fpromet referencing new table as nove for each statement when ((not zastita.kao_vlasnik())) execute function zastita.stavke_zaglavlje();
