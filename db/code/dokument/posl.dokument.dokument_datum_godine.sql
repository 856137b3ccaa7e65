-- zpvdb: trigger dokument_datum_godine on @SHEMA.dokument
drop trigger if exists dokument_datum_godine on @SHEMA.dokument;
create trigger dokument_datum_godine before insert or update of datum on @SHEMA.dokument for each row when (new.datum is not null) execute function funkcije.dokument_datum_godine();
