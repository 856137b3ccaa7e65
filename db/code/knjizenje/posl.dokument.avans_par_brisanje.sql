-- zpvdb: trigger avans_par_brisanje on @SHEMA.dokument
drop trigger if exists avans_par_brisanje on @SHEMA.dokument;
create trigger avans_par_brisanje after delete on @SHEMA.dokument referencing old table as stara for each statement execute function funkcije.avans_par_brisanje();
