-- zpvdb: trigger cpromet_zaglavlje_unos on @SHEMA.cpromet
drop trigger if exists cpromet_zaglavlje_unos on @SHEMA.cpromet;
create trigger cpromet_zaglavlje_unos after insert on @SHEMA.cpromet referencing new table as nove for each statement when ((not zastita.kao_vlasnik())) execute function zastita.stavke_zaglavlje('objekat');
