-- A ledger row written with its line number (posting numbers its rows) skips the numbering
-- trigger: it ran for every row a posting wrote only to return at once.
select funkcije.ddl_sve_godine($ddl$
drop trigger if exists gknjiga_stav_nalog on @SHEMA.gknjiga;
create trigger gknjiga_stav_nalog before insert on @SHEMA.gknjiga
    for each row when (new.dokstav is null) execute function funkcije.promet_stav();
$ddl$);
