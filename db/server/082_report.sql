-- The print log's row number: the next one of the user, taken under a lock of that user, so two
-- workstations of one user never take the same number (the client sends none).
create function funkcije.stampa_dnevnik_broj() returns trigger
language plpgsql as $$
begin
    perform pg_advisory_xact_lock(hashtext('korisnik_act_print:' || new.korisnik));
    select coalesce(max(id), 0) + 1 into new.id
    from root.korisnik_act_print where korisnik = new.korisnik;
    return new;
end;
$$;

create trigger stampa_dnevnik_broj before insert on root.korisnik_act_print
for each row execute function funkcije.stampa_dnevnik_broj();
