-- The customer's turnover print compares the ledger's code as its own type: under the row
-- policies a cast of the column to text cannot reach an index, and every ledger row of the
-- firm's customers would be read.
update root.vd_report set sadrzaj = replace(sadrzaj, 'sifra::text=$SIFRA', 'sifra=$SIFRA::bpchar')
where sifra = 'KOM_REP_SET_02';

-- The searches of the register and of the collection by code, tax number or part of the name
-- (accents ignored). Under the workstation's row policies a pattern cannot reach an index (its
-- operator is not leakproof) and every customer of every firm would be read: the search runs
-- here with the owner's rights, for a firm the user may see, over the indexes below; the
-- callers compare their customers' codes with the codes it gives, which their key serves.
create index komitenti_naziv_trgm on root.komitenti
    using gin ((pg_catalog.to_ascii(naziv::text) collate "C") public.gin_trgm_ops);
create index komitenti_pib on root.komitenti (klijent, pib);

create function zastita.komitenti_trazi(p_klijent text, p_tekst text)
returns text[]
language sql stable security definer set search_path = pg_catalog, pg_temp as $$
    select coalesce(pg_catalog.array_agg(k.sifra), '{}'::text[])
    from root.komitenti k
    where k.klijent = p_klijent::bpchar
      and p_klijent::bpchar = any (zastita.firme())
      and (k.sifra = p_tekst or k.pib = p_tekst::bpchar
           or (pg_catalog.to_ascii(k.naziv::text) collate "C") operator(pg_catalog.~~*)
              ('%' || pg_catalog.to_ascii(pg_catalog.replace(pg_catalog.replace(pg_catalog.replace(
                   p_tekst, '\', '\\'), '%', '\%'), '_', '\_')) || '%'));
$$;
revoke all on function zastita.komitenti_trazi(text, text) from public;
do $$
begin
    execute pg_catalog.format('grant execute on function zastita.komitenti_trazi(text, text) to %I',
                              current_setting('zpvdb.role'));
end
$$;

create function funkcije.komitenti_trazi(p_klijent text, p_tekst text)
returns text[]
language sql stable as $$
    select zastita.komitenti_trazi(p_klijent, p_tekst);
$$;
