-- The firm and kind rules of the row policies are read once per query by initplans in the
-- leading process, which hands their values to the parallel workers: marked parallel
-- restricted (they read the session's login), a query over a large year's ledger may scan it
-- in parallel instead of in one process.
alter function zastita.firme() parallel restricted;
alter function zastita.vrste_izuzete() parallel restricted;
alter function zastita.vrste_sve() parallel restricted;
