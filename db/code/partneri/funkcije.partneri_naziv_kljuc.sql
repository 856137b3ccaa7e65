-- zpvdb: function funkcije.partneri_naziv_kljuc()
-- The partner's name's sort key kept beside it (funkcije.sr_kljuc), so the register sorts by an
-- index of bytes instead of comparing every name under the collation.
create or replace function funkcije.partneri_naziv_kljuc()
 returns trigger
 language plpgsql
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
begin
    new.naziv_kljuc := funkcije.sr_kljuc(new.naziv);
    return new;
end;
$function$;
