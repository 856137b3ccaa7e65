-- zpvdb: trigger gknjiga_0proknjizen_unos on @SHEMA.gknjiga
-- The ledger rows of a posted document are added to it by posting, or in the order window by an
-- administrator's session. "0" in the name runs this first of its statement triggers.
drop trigger if exists gknjiga_0proknjizen_unos on @SHEMA.gknjiga;
create trigger gknjiga_0proknjizen_unos after insert on @SHEMA.gknjiga referencing new table as nove for each statement when (((not zastita.kao_vlasnik()) and (not prijava.administrator()))) execute function funkcije.stavke_proknjizenog();
