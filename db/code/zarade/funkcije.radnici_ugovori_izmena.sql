-- zpvdb: function funkcije.radnici_ugovori_izmena()
-- A contract a payroll month was computed under keeps its firm, employee and number: the month
-- finds it by them, and a recalculation under another employee's or a missing contract fails.
create or replace function funkcije.radnici_ugovori_izmena()
 returns trigger
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    m record;
begin
    if (new.klijent, new.radnik, new.broj) is not distinct from (old.klijent, old.radnik, old.broj) then
        return new;
    end if;
    select k.godina, k.mesec into m from root.karnet_dok k
    where k.klijent = old.klijent and k.radnik = old.radnik
      and (k.ugovor = old.broj or pg_catalog.btrim(old.broj) = any (k.ugovori))
    order by k.godina, k.mesec limit 1;
    if found then
        raise exception 'Ugovoru [%] radnika [%] se ne mogu menjati firma, radnik ni broj: po njemu je obračunata zarada za %/%.',
            pg_catalog.btrim(old.broj), old.radnik, m.godina, m.mesec
            using errcode = 'foreign_key_violation';
    end if;
    return new;
end;
$function$;
