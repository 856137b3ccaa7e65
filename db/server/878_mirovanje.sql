-- zpvdb: superuser
-- A transaction left open and idle keeps its locks (a table lock, the numbering keys' advisory
-- locks, rows) from every other workstation for as long as its session lives. The program never
-- waits inside a transaction: over the whole test suite no transaction of the workstation role
-- stayed idle for 0.2 s but those the tests open themselves (5 s at most). So the server ends a
-- session of the role that idles in a transaction for 30 s, which frees what it held.
do $$
begin
    execute pg_catalog.format('alter role %I in database %I set idle_in_transaction_session_timeout = %L',
                              pg_catalog.current_setting('zpvdb.role'), pg_catalog.current_database(), '30s');
end
$$;
