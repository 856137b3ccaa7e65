-- An item's texts row and packaging levels are only ever found by the item's key (catalogue and
-- item code, six digits each), never listed in the language's order. Under the database's
-- collation every key comparison converts both sides, and an import writes both tables for
-- each item it adds: their keys compare bytewise instead. Digits compare alike under both
-- collations, and a join with the items' own key compares under "C" too, so it still finds
-- the row through the key's index.
alter table root.artikli_inf
    alter column maska type char(6) collate "C",
    alter column sifra type char(6) collate "C";
alter table root.artikli_pak
    alter column maska type char(6) collate "C",
    alter column sifra type char(6) collate "C";
