-- zpvdb: needs osnova/funkcije.pib_ispravan.sql
-- zpvdb: needs osnova/funkcije.tekuci_kontrola.sql
-- The server refuses what the firm, partner and account forms refuse where the row alone shows
-- it: a firm's tax number whose check digit is wrong, and a firm's or a partner's bank account
-- whose control digits are not MOD 97 of its number. Rows stored before are judged when they
-- are written again. A demo database gets the same checks from its own file once its rows
-- carry right numbers (db/demo/962_kontrolni_brojevi.sql).

do $$
begin
    if current_setting('zpvdb.demo', true) is distinct from 'true' then
        alter table root.klijenti add constraint klijenti_pib_kontrola
            check (btrim(coalesce(pib, '')) = '' or funkcije.pib_ispravan(pib)) not valid;
        alter table root.tekuci add constraint tekuci_rn_kb_kontrola
            check (funkcije.tekuci_kontrola(entitet, rn_banka, rn_racun, rn_kb)) not valid;
    end if;
end
$$;
