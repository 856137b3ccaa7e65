-- The partner list is ordered by the names' Serbian sort key. Computing the key for every hit
-- of a search cost more than the search itself (10,000 hits: about 90 ms), so each name keeps
-- its key, made again whenever the name is written. A trigger rather than a generated column,
-- so the name's type can still be altered. The column is filled as a generated one first.
alter table root.partneri add column naziv_kljuc text collate "C"
    generated always as (funkcije.sr_kljuc(naziv)) stored;
alter table root.partneri alter column naziv_kljuc drop expression;

create function funkcije.partneri_naziv_kljuc() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
    new.naziv_kljuc := funkcije.sr_kljuc(new.naziv);
    return new;
end;
$$;

-- Every write (no column list: a trigger naming the column would forbid altering its type).
create trigger partneri_naziv_kljuc before insert or update on root.partneri
    for each row execute function funkcije.partneri_naziv_kljuc();

-- The register's search compares the ASCII form of the name under "C": under the database's
-- collation every compared name was converted for it (10,000 hits: about 25 ms).
create index partneri_naziv_trgm_c on root.partneri
    using gin ((to_ascii(naziv) collate "C") public.gin_trgm_ops);
