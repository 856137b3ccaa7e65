-- zpvdb: trigger rpromet_nab_iznos on @SHEMA.rpromet
drop trigger if exists rpromet_nab_iznos on @SHEMA.rpromet;
create trigger rpromet_nab_iznos before update on @SHEMA.rpromet for each row when (old.nab_iznos is not null and new.nab_iznos is not distinct from old.nab_iznos and (old.ulaz, old.ncena, old.prenet, old.dcena) is distinct from (new.ulaz, new.ncena, new.prenet, new.dcena)) execute function funkcije.rpromet_nab_iznos();
