-- zpvdb: trigger rpromet_dok_datum on @SHEMA.rpromet
drop trigger if exists rpromet_dok_datum on @SHEMA.rpromet;
create trigger rpromet_dok_datum before insert or update of kid, dokid on @SHEMA.rpromet for each row execute function funkcije.rpromet_dok_datum();
