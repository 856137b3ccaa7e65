-- zpvdb: trigger vpromet_zaglavlje_unos on @SHEMA.vpromet
drop trigger if exists vpromet_zaglavlje_unos on @SHEMA.vpromet;
create trigger vpromet_zaglavlje_unos after insert on @SHEMA.vpromet referencing new table as nove for each statement when ((not zastita.kao_vlasnik())) execute function zastita.stavke_zaglavlje();
