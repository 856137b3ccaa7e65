-- The register's search by part of a name (accents ignored), by code or by tax number reads
-- an index for each of the three, so a search does not scan the customers of every firm.
create index komitenti_naziv_trgm on root.komitenti using gin (to_ascii(naziv) public.gin_trgm_ops);
create index komitenti_pib on root.komitenti (klijent, pib);

-- The customer's turnover print compares the ledger's code as its own type: under the row
-- policies a cast of the column to text cannot reach an index and every row of the firm's
-- customers would be read.
update root.vd_report set sadrzaj = replace(sadrzaj, 'sifra::text=$SIFRA', 'sifra=$SIFRA::bpchar')
where sifra = 'KOM_REP_SET_02';
