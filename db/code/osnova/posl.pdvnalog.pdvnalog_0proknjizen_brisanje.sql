-- zpvdb: trigger pdvnalog_0proknjizen_brisanje on @SHEMA.pdvnalog
-- The VAT rows of a posted document leave it by posting, or in the order window by an
-- administrator's session. "0" in the name runs this first of its statement triggers.
drop trigger if exists pdvnalog_0proknjizen_brisanje on @SHEMA.pdvnalog;
create trigger pdvnalog_0proknjizen_brisanje after delete on @SHEMA.pdvnalog referencing old table as stare for each statement when (((not zastita.kao_vlasnik()) and (not prijava.administrator()))) execute function funkcije.stavke_proknjizenog();
