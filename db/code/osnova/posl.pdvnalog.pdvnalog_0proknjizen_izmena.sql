-- zpvdb: trigger pdvnalog_0proknjizen_izmena on @SHEMA.pdvnalog
-- The VAT rows of a posted document change in it by posting, or in the order window by an
-- administrator's session. "0" in the name runs this first of its statement triggers.
drop trigger if exists pdvnalog_0proknjizen_izmena on @SHEMA.pdvnalog;
create trigger pdvnalog_0proknjizen_izmena after update on @SHEMA.pdvnalog referencing old table as stare new table as nove for each statement when (((not zastita.kao_vlasnik()) and (not prijava.administrator()))) execute function funkcije.stavke_proknjizenog();
