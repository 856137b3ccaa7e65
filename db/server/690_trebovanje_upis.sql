-- The requisition's work rows are rewritten whole by every run (200,000 for a large catalogue)
-- and live only until the next run or the window's close: what a run pays per row is kept to
-- what the list needs.
--
-- Not written to the log: after a crash of the server the table comes back empty, which a
-- window shows as a list not yet computed (the next search writes it again). The log was a
-- fifth of a run's insert and delete.
alter table root.trebovanje set unlogged;

-- One b-tree, by the row id the cursor writes marks and quantities by (ids only grow, so each
-- row goes to the tree's right end). The rows of one run are written together and lie
-- together, so a block range index finds a firm's and user's rows for the run's delete and the
-- list's read; a second b-tree over (kid, dokid, dokstav) cost as much as the row id's.
alter table root.trebovanje drop constraint trebovanje_pkey;
alter table root.trebovanje drop constraint trebovanje_oid_key;
alter table root.trebovanje add constraint trebovanje_pkey primary key (oid);
create index trebovanje_kljuc on root.trebovanje using brin (kid, dokid) with (autosummarize = on);

-- The numbering of a run's lines: a session takes its numbers a thousand at a time, so they
-- still follow the order of insertion within a run.
alter sequence root.trebovanje_dokstav_seq cache 1000;
