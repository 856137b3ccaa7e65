-- zpvdb: trigger vpromet_zaglavlje_brisanje on @SHEMA.vpromet
drop trigger if exists vpromet_zaglavlje_brisanje on @SHEMA.vpromet;
create trigger vpromet_zaglavlje_brisanje after delete on @SHEMA.vpromet referencing old table as stare for each statement when ((not zastita.kao_vlasnik())) execute function zastita.stavke_zaglavlje();
