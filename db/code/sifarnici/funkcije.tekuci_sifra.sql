-- zpvdb: function funkcije.tekuci_sifra()
-- An account stored without a code gets its owner's next three-digit one under a lock, so two
-- workstations never take the same code.
create or replace function funkcije.tekuci_sifra()
 returns trigger
 language plpgsql
as $function$
begin
    if new.sifra is null or btrim(new.sifra) = '' then
        perform pg_advisory_xact_lock(hashtext('tekuci:' || new.entitet || ':' || new.id));
        new.sifra := funkcije.sledeca_sifra('tekuci ' || new.entitet || ' ' || new.id,
            (select max(sifra) from root.tekuci
             where entitet = new.entitet and id = new.id and sifra ~ '^[0-9]{3}$'), 3);
    end if;
    return new;
end
$function$;
