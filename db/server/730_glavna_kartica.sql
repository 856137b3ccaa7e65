-- The card lists an analytic's lines by date, document, line and posting. With the index ending
-- in that order the server reads them in it: the sort of a large card spilled to disk. The
-- amounts stay carried for the turnover, which reads this index alone.
select funkcije.ddl_sve_godine($ddl$
drop index if exists @SHEMA.gknjiga_kartica;
create index gknjiga_kartica on @SHEMA.gknjiga
    (kid, konto, (case when entitet is null then '' else entitet end),
     (case when sifra is null then '' else sifra end), datum, dokid, dokstav, oid)
    include (dug, pot);
$ddl$);
