-- The ledger by account compares every line's account code with the interval's bounds. Under
-- the database's collation each comparison converts both codes, which costs a year's ledger
-- about as much as reading and summing it; the codes are digits, ordered alike under "C", so
-- the interval is compared under "C" and this index serves a narrow one.
select funkcije.ddl_sve_godine($ddl$
create index if not exists gknjiga_konto_c on @SHEMA.gknjiga (kid, (konto collate "C"));
$ddl$);
