-- zpvdb: trigger pdvnalog_dokument_unos on @SHEMA.pdvnalog
drop trigger if exists pdvnalog_dokument_unos on @SHEMA.pdvnalog;
create trigger pdvnalog_dokument_unos after insert on @SHEMA.pdvnalog referencing new table as nove for each statement when ((not zastita.kao_vlasnik())) execute function zastita.stavke_zaglavlje();
