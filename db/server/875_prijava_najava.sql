-- A wrong guess is counted before its answer is known. The count used to be written by the
-- check's own transaction and the wait came after it, so a statement time-out during the wait,
-- a rollback or a failing statement after the login in the same query took the count back: a
-- name never locked. Now a login is two statements: funkcije.prijava_najava(name) counts the
-- attempt and commits, and login() checks the password only for the attempt this connection
-- counted last, once. The attempt's ticket is a number of the sequence below: login() spends it
-- with nextval(), which no rollback undoes, and it refuses a transaction that has written
-- anything (the count of its own transaction could still be taken back).

create table zastita.prijava_najava (
    pid      int primary key,          -- the connection that counted the attempt
    pocetak  timestamptz not null,     -- its backend_start, to tell it from a later one of that pid
    korisnik text not null,            -- the login name as the login compares it
    karta    bigint not null           -- the attempt's ticket
);
select zastita.samo_vlasniku('zastita.prijava_najava');

create sequence zastita.prijava_karta;
do $$
begin
    execute pg_catalog.format('revoke all on sequence zastita.prijava_karta from %I',
                              pg_catalog.current_setting('zpvdb.role'));
end
$$;
