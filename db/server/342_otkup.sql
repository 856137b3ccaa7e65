-- The producer's ledger card names him in its page header, where no row is current: his name
-- comes from a dataset of its own.
update root.vd_report
   set sadrzaj = replace(replace(sadrzaj,
       '"expr": "\"Kartica proizvođača \" + Row:par_naziv"',
       '"expr": "\"Kartica proizvođača \" + Ds:partner:naziv"'),
       '{"name": "firma", "sql": "select coalesce(nullif(btrim(naziv1), ''''), btrim(naziv)) as naziv from klijenti where sifra=$KLIJENT"}',
       '{"name": "firma", "sql": "select coalesce(nullif(btrim(naziv1), ''''), btrim(naziv)) as naziv from klijenti where sifra=$KLIJENT"},'
       || E'\n  ' || '{"name": "partner", "sql": "select coalesce(btrim(naziv), '''') as naziv from partneri where sifra=$SIFRA"}')
 where sifra = 'OTKUP_KARTICA';
