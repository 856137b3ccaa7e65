-- The stock-level requisition finds an item's work row through the block range index by firm
-- and work key (a list has few of them): the b-tree by firm, work key and item made every
-- weekly run's insert of its 20,000 rows a fifth of a second slower.
drop index if exists root.trebovanje_artikal;
