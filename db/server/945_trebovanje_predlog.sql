-- The stock-level requisition writes no work row per item: its list computes each item's
-- proposal as it reads it, and a work row is written only for an item the user marks or
-- corrects (and, for the print, for the items with a proposal). Those rows are found and
-- written by the item, one per firm, work key and item.
create unique index if not exists trebovanje_artikal on root.trebovanje (kid, dokid, sifra);
