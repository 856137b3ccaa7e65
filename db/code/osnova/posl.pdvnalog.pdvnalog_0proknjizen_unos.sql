-- zpvdb: trigger pdvnalog_0proknjizen_unos on @SHEMA.pdvnalog
-- The VAT rows of a posted document are added to it by posting, or in the order window by an
-- administrator's session. "0" in the name runs this first of its statement triggers.
drop trigger if exists pdvnalog_0proknjizen_unos on @SHEMA.pdvnalog;
create trigger pdvnalog_0proknjizen_unos after insert on @SHEMA.pdvnalog referencing new table as nove for each statement when (((not zastita.kao_vlasnik()) and (not prijava.administrator()))) execute function funkcije.stavke_proknjizenog();
