-- The work rows' ids from a sequence of their own, taken a thousand at a time by a session:
-- the common id sequence gives one number per call, its page locked and changed for each of a
-- run's rows (200,000 for a large catalogue). The ids only tell the work rows apart (the list's
-- cursor reads its pages and writes marks and quantities by them); the new numbers start above
-- every id the common sequence has given, so they never meet a row's id already there.
create sequence root.trebovanje_oid_seq cache 1000 owned by root.trebovanje.oid;
select setval('root.trebovanje_oid_seq', (select last_value from public.oid_seq) + 1);
alter table root.trebovanje alter column oid set default nextval('root.trebovanje_oid_seq');
