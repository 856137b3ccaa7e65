-- zpvdb: trigger kpromet_zaglavlje_brisanje on @SHEMA.kpromet
drop trigger if exists kpromet_zaglavlje_brisanje on @SHEMA.kpromet;
create trigger kpromet_zaglavlje_brisanje after delete on @SHEMA.kpromet referencing old table as stare for each statement when ((not zastita.kao_vlasnik())) execute function zastita.stavke_zaglavlje();
