-- zpvdb: trigger rpromet_zaglavlje_unos on @SHEMA.rpromet
drop trigger if exists rpromet_zaglavlje_unos on @SHEMA.rpromet;
create trigger rpromet_zaglavlje_unos after insert on @SHEMA.rpromet referencing new table as nove for each statement when ((not zastita.kao_vlasnik())) execute function zastita.stavke_zaglavlje('magacin');
