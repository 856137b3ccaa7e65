-- The texts row and the unit packaging level of new items, written for all the rows of one
-- statement together: an import adds tens of thousands of items in a few statements, and a
-- trigger per row ran two inserts for each.
create function funkcije.artikli_posle_unosa_skup() returns trigger
language plpgsql as $$
begin
    insert into root.artikli_inf (maska, sifra)
    select n.maska, n.sifra from novi n
        on conflict do nothing;
    insert into root.artikli_pak (maska, sifra, pakovanje, jm, komada, tez_bruto, tez_neto,
                                  zap_x_dim, zap_y_dim, zap_z_dim, zap_vred)
    select n.maska, n.sifra, 'JP', n.jm, 1, n.tez_bruto, n.tez_neto,
           n.zap_x_dim, n.zap_y_dim, n.zap_z_dim, n.zap_vred
    from novi n
        on conflict do nothing;
    return null;
end
$$;

drop trigger artikli_posle_unosa on root.artikli;
create trigger artikli_posle_unosa after insert on root.artikli
    referencing new table as novi
    for each statement execute function funkcije.artikli_posle_unosa_skup();

-- The greatest item number of a catalogue, read under the lock the numbering trigger takes:
-- an import numbers all its rows after it at once instead of one search per row. The lock
-- holds to the end of the caller's transaction.
create function funkcije.artikli_zadnja_sifra(p_maska text) returns int
language plpgsql volatile as $$
begin
    perform pg_advisory_xact_lock(hashtext('root.artikli.sifra'), hashtext(rtrim(p_maska)));
    return (select coalesce(max(a.sifra)::int, 0) from root.artikli a where a.maska = p_maska);
end
$$;
