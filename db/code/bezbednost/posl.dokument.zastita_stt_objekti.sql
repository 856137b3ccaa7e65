-- zpvdb: trigger zastita_stt_objekti on @SHEMA.dokument
drop trigger if exists zastita_stt_objekti on @SHEMA.dokument;
create trigger zastita_stt_objekti before update of stt on @SHEMA.dokument for each row when (((old.stt is distinct from new.stt) and (not zastita.kao_vlasnik()))) execute function zastita.dokument_objekti();
