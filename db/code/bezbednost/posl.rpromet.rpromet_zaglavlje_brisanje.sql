-- zpvdb: trigger rpromet_zaglavlje_brisanje on @SHEMA.rpromet
drop trigger if exists rpromet_zaglavlje_brisanje on @SHEMA.rpromet;
create trigger rpromet_zaglavlje_brisanje after delete on @SHEMA.rpromet referencing old table as stare for each statement when ((not zastita.kao_vlasnik())) execute function zastita.stavke_zaglavlje('magacin');
