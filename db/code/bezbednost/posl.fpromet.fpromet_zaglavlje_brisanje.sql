-- zpvdb: trigger fpromet_zaglavlje_brisanje on @SHEMA.fpromet
drop trigger if exists fpromet_zaglavlje_brisanje on @SHEMA.fpromet;
create trigger fpromet_zaglavlje_brisanje after delete on @SHEMA.fpromet referencing old table as stare for each statement when ((not zastita.kao_vlasnik())) execute function zastita.stavke_zaglavlje();
