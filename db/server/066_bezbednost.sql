-- zpvdb: superuser
-- The definer functions of the login search the caller's temporary schema last. With
-- `pg_catalog` alone it is searched first for relations, so a temporary view named like a
-- catalog view (pg_roles, pg_stat_activity) answered in the catalog's place, with the
-- functions' rights. Their bodies name every project object with its schema.
alter function prijava.korisnik() set search_path = pg_catalog, pg_temp;
alter function prijava.administrator() set search_path = pg_catalog, pg_temp;
alter function funkcije.login(text, text) set search_path = pg_catalog, pg_temp;
alter function funkcije.logout() set search_path = pg_catalog, pg_temp;
alter function funkcije.sesija_kljuc() set search_path = pg_catalog, pg_temp;
alter function funkcije.sesija_nastavi(text) set search_path = pg_catalog, pg_temp;
alter function funkcije.korisnik_lozinka(text, text) set search_path = pg_catalog, pg_temp;
