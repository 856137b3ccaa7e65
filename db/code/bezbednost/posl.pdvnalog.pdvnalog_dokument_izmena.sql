-- zpvdb: trigger pdvnalog_dokument_izmena on @SHEMA.pdvnalog
drop trigger if exists pdvnalog_dokument_izmena on @SHEMA.pdvnalog;
create trigger pdvnalog_dokument_izmena after update on @SHEMA.pdvnalog referencing old table as stare new table as nove for each statement when ((not zastita.kao_vlasnik())) execute function zastita.stavke_zaglavlje();
