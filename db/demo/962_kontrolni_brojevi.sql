-- The checks of db/server/960_kontrolni_brojevi.sql, in a demo database once its firms' tax
-- numbers (502_pib_demo.sql) and its accounts' control digits (880_prenix.sql) are right.
alter table root.klijenti add constraint klijenti_pib_kontrola
    check (btrim(coalesce(pib, '')) = '' or funkcije.pib_ispravan(pib)) not valid;
alter table root.tekuci add constraint tekuci_rn_kb_kontrola
    check (funkcije.tekuci_kontrola(entitet, rn_banka, rn_racun, rn_kb)) not valid;
