-- zpvdb: superuser
-- No session acts on another. Every workstation is one role, and a role may signal its own
-- sessions: one connection, logged in or not, ended or cancelled every other workstation's.
-- Session-level advisory locks outlive the transaction, so one connection that took the
-- numbering keys froze new documents for as long as it lived. The program takes its locks
-- with the transaction-level forms inside its triggers and statements, which end with the
-- transaction; releasing stays allowed (a session releases only its own locks).
do $$
declare
    f text;
begin
    foreach f in array array['pg_catalog.pg_terminate_backend(integer, bigint)',
                             'pg_catalog.pg_cancel_backend(integer)',
                             'pg_catalog.pg_advisory_lock(bigint)',
                             'pg_catalog.pg_advisory_lock(integer, integer)',
                             'pg_catalog.pg_advisory_lock_shared(bigint)',
                             'pg_catalog.pg_advisory_lock_shared(integer, integer)',
                             'pg_catalog.pg_try_advisory_lock(bigint)',
                             'pg_catalog.pg_try_advisory_lock(integer, integer)',
                             'pg_catalog.pg_try_advisory_lock_shared(bigint)',
                             'pg_catalog.pg_try_advisory_lock_shared(integer, integer)'] loop
        execute pg_catalog.format('revoke execute on function %s from public', f);
    end loop;
end
$$;
