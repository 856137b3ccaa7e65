-- The item browser's name search compares the ASCII form of the name under "C": under the
-- database's collation every compared name was converted for it (10,000 hits: about 25 ms).
create index artikli_naziv_trgm_c on root.artikli
    using gin ((to_ascii(naziv) collate "C") public.gin_trgm_ops);
