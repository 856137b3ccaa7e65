-- zpvdb: trigger zastita_redovi on root.tekuci
drop trigger if exists zastita_redovi on root.tekuci;
create trigger zastita_redovi before insert or delete or update on root.tekuci for each row execute function zastita.pisanje_redova();
