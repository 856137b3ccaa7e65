-- zpvdb: function zastita.korisnik_prijava_kraj()
-- A user set inactive or deleted is logged out everywhere, and no key of his continues.
create or replace function zastita.korisnik_prijava_kraj()
 returns trigger
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
begin
    if tg_op = 'DELETE' or new.status is false then
        perform zastita.prijava_kraj(old.sifra, false);
    end if;
    return null;
end;
$function$;
revoke all on function zastita.korisnik_prijava_kraj() from public;
