-- zpvdb: trigger avans_par_stt on @SHEMA.dokument
drop trigger if exists avans_par_stt on @SHEMA.dokument;
create trigger avans_par_stt after update of stt on @SHEMA.dokument for each row when (((old.stt <> 'U'::bpchar) and (new.stt = 'U'::bpchar))) execute function funkcije.avans_par_stt();
