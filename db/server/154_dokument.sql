-- The document window opens with the first and last invoice date of its kind: without an
-- index that read every document of the kind.
select funkcije.ddl_sve_godine($ddl$
create index if not exists dokument_rac_datum on @SHEMA.dokument (kid, objekat, vd, rac_datum);
$ddl$);
