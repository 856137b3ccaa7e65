-- zpvdb: function funkcije.trebovanje_statistika()
-- The work rows are written and read in one run: the run refreshes their statistics between
-- the two, or every statement after the insert is planned for the one row of an empty table.
-- The plans ask only how many rows one firm, run and user have and how they match the
-- catalogue: a sample of 3,000 rows tells that as well as 30,000, in a fraction of the time.
-- Only the owner may analyze the table.
create or replace function funkcije.trebovanje_statistika()
 returns void
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
 set default_statistics_target to '10'
as $function$
begin
    analyze root.trebovanje;
end;
$function$;
revoke all on function funkcije.trebovanje_statistika() from public;
grant execute on function funkcije.trebovanje_statistika() to @ULOGA;
comment on function funkcije.trebovanje_statistika() is 'Statistics of the requisition''s work rows, refreshed between their insert and their reads.';
