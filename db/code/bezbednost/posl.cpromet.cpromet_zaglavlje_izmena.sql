-- zpvdb: trigger cpromet_zaglavlje_izmena on @SHEMA.cpromet
drop trigger if exists cpromet_zaglavlje_izmena on @SHEMA.cpromet;
create trigger cpromet_zaglavlje_izmena after update on @SHEMA.cpromet referencing old table as stare new table as nove for each statement when ((not zastita.kao_vlasnik())) execute function zastita.stavke_zaglavlje('objekat');
