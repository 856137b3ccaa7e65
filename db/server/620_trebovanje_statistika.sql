-- The requisition's work rows are read under the row rule "right(dokid, 6) = the user's code":
-- without statistics of that expression the planner takes 1 row in 200 for it, so a list of
-- 200,000 rows was planned for a thousand (item by item through the catalogue's key, the sort
-- spilled to disk). The run's analyze fills these statistics with the columns'.
create statistics if not exists root.trebovanje_korisnik on (right(dokid::text, 6)) from root.trebovanje;

-- Each run deletes the user's rows of the last run and writes them anew: 200,000 dead rows a
-- run. Vacuumed as soon as they are dead, the next run writes into free pages instead of
-- after them (a run after several runs' dead rows took twice as long).
alter table root.trebovanje set (autovacuum_vacuum_scale_factor = 0, autovacuum_vacuum_threshold = 10000,
                                 autovacuum_vacuum_cost_delay = 0);
