-- zpvdb: function funkcije.sredstva_sifra()
-- An asset stored without a code gets its firm's next six-digit one under a lock, so two
-- workstations never take the same code.
create or replace function funkcije.sredstva_sifra()
 returns trigger
 language plpgsql
as $function$
begin
    if new.sifra is null or btrim(new.sifra) = '' then
        perform pg_advisory_xact_lock(hashtext('sredstva:' || new.klijent));
        new.sifra := funkcije.sledeca_sifra('sredstva ' || new.klijent,
            (select max(sifra) from root.sredstva
             where klijent = new.klijent and sifra ~ '^[0-9]{6}$'), 6);
    end if;
    return new;
end
$function$;
