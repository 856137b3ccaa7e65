-- The stock's valuation reads an item's lines from a date on, and starts from the state it kept
-- at the item's last date: a line carries its document's date (kept by the line and document
-- triggers), indexed beside the item, and the stock row keeps the valuation's quantity, value
-- and last cost before its date. A status step of a document dated after an item's other lines
-- then reads only what it changes, not the item's whole year.
select funkcije.ddl_sve_godine($ddl$
alter table @SHEMA.rpromet add column if not exists dok_datum date;
alter table @SHEMA.lager add column if not exists obr_datum date,
    add column if not exists obr_kolicina numeric,
    add column if not exists obr_vrednost numeric,
    add column if not exists obr_cena numeric;
-- the stock's own write: the line triggers leave it alone
select pg_catalog.set_config('zpv.lager_cena', 'da', true);
update @SHEMA.rpromet r set dok_datum = d.datum from @SHEMA.dokument d
 where d.kid = r.kid and d.dokid = r.dokid and r.dok_datum is distinct from d.datum;
select pg_catalog.set_config('zpv.lager_cena', '', true);
create index if not exists rpromet_lager_red on @SHEMA.rpromet (kid, magacin, sifra, dok_datum);
$ddl$);
