-- zpvdb: function zastita.knjige_pusti()
-- The outermost posting gives the transaction's mark back once it has written its documents'
-- books, so a later ledger write of the transaction writes its own books again.
create or replace function zastita.knjige_pusti()
 returns void
 language sql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
    delete from zastita.knjige_odlozene where xid = pg_catalog.pg_current_xact_id();
$function$;
revoke all on function zastita.knjige_pusti() from public;
