-- zpvdb: trigger cpromet_zaglavlje_brisanje on @SHEMA.cpromet
drop trigger if exists cpromet_zaglavlje_brisanje on @SHEMA.cpromet;
create trigger cpromet_zaglavlje_brisanje after delete on @SHEMA.cpromet referencing old table as stare for each statement when ((not zastita.kao_vlasnik())) execute function zastita.stavke_zaglavlje('objekat');
