-- What the books' rules (funkcije.knjige_redovi) take, filled by posting one document and by
-- the mass posting from their own sources: the documents with their kind, and their amounts,
-- each one of a shop's goods per object and item type (izvor 'ROBA', objekat empty for goods
-- outside a shop), a price change in a shop ('CENA'), a VAT row ('PDV') or a ledger row
-- ('KONTO').
create type funkcije.knjige_dokument as (kid bpchar, dokid bpchar, klasa bpchar, tip bpchar,
    vrsta bpchar, entitet bpchar, objekat bpchar);
create type funkcije.knjige_iznos as (kid bpchar, dokid bpchar, izvor text, objekat bpchar,
    atip text, konto text, stopa numeric, vrednost numeric, porez numeric, nabavna numeric,
    promet numeric, priznat numeric, dug numeric, pot numeric);
