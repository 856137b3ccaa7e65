-- zpvdb: trigger artikli_pre_upisa on root.artikli
-- Runs only for a row it would change: one without a code, or whose org_grp and org_sif are not
-- those of its orgsifra (an import gives them itself, so its rows pass without the function).
drop trigger if exists artikli_pre_upisa on root.artikli;
create trigger artikli_pre_upisa before insert or update of orgsifra on root.artikli for each row when (coalesce(btrim(new.sifra), '') = '' or (new.orgsifra is not null and (new.org_grp is distinct from substr(new.orgsifra, 1, 2) or new.org_sif is distinct from substr(new.orgsifra, 3, 4)))) execute function funkcije.artikli_pre_upisa();
