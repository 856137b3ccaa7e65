-- The customer's turnover print compares the ledger's code as its own type: under the row
-- policies a cast of the column to text cannot reach an index, and every ledger row of the
-- firm's customers would be read.
update root.vd_report set sadrzaj = replace(sadrzaj, 'sifra::text=$SIFRA', 'sifra=$SIFRA::bpchar')
where sifra = 'KOM_REP_SET_02';
