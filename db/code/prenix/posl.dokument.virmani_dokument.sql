-- zpvdb: trigger virmani_dokument on @SHEMA.dokument
drop trigger if exists virmani_dokument on @SHEMA.dokument;
create trigger virmani_dokument after update of stt, storniran on @SHEMA.dokument for each row when (((old.stt = 'K' and new.stt <> 'K') or (new.storniran and not old.storniran))) execute function funkcije.virmani_dokument();
