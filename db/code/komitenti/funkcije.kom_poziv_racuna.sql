-- zpvdb: function funkcije.kom_poziv_racuna(character,text)
-- The reference a bill carries in the ledger for the reference printed on it: the same one, or
-- for a slip printed in the older shape "MM-YY-<object>-<customer>" the one the upgrade gave the
-- bill, with the customer's delivery place of that object (the lowest code a ledger row of the
-- year carries). A reference the ledger does not hold comes back as it was given.
create or replace function funkcije.kom_poziv_racuna(p_klijent character, p_poziv text)
 returns text
 language sql
 stable
as $function$
    select coalesce(
        (select pg_catalog.min(g.poziv::text) from gknjiga g
          where g.kid = p_klijent and g.entitet = 'K'
            and g.poziv = any (array(
                select p_poziv
                union all
                select p_poziv || '-' || pg_catalog.btrim(f.sifra)
                from root.komitenti_fakture f
                where p_poziv ~ '^[0-9]{2}-[0-9]{2}-[^-]+-[^-]+$' and f.klijent = p_klijent
                  and pg_catalog.btrim(f.mbroj) = pg_catalog.split_part(p_poziv, '-', 3)
                  and pg_catalog.lpad(pg_catalog.btrim(f.komitent), 6, '0')
                      = pg_catalog.split_part(p_poziv, '-', 4)))),
        p_poziv);
$function$;
