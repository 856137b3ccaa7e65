-- The customers are read under the firm rule "klijent::text = any (the user's firms)": without
-- statistics of that expression the planner takes one customer in two hundred for it, and a
-- user whose rights are not the whole firm's had the register's list sorted on disk instead of
-- read in the key's order.
create statistics if not exists root.komitenti_klijent on (klijent::text) from root.komitenti;
analyze root.komitenti;
