-- zpvdb: trigger zastita_redovi on @SHEMA.kasa_stav
drop trigger if exists zastita_redovi on @SHEMA.kasa_stav;
create trigger zastita_redovi before insert or delete or update on @SHEMA.kasa_stav for each row execute function zastita.pisanje_redova();
