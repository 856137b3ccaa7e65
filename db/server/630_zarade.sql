-- A month computed again rewrites only the rows that changed, each in place: room left on the
-- pages lets the new row versions stay on their page (no index entries, vacuum-free reuse).
alter table root.karnet_dok set (fillfactor = 90);
alter table root.karnet_dok_stav set (fillfactor = 90);
alter table root.karnet_dok_dodatak set (fillfactor = 90);
alter table root.karnet_dok_obustave set (fillfactor = 90);
