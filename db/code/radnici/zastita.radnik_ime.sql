-- zpvdb: function zastita.radnik_ime(text,text)
-- An employee's name for the analytics of the documents and books, to a user of his firm also
-- when the menu does not open the employees (their register is refused to him then).
create or replace function zastita.radnik_ime(p_klijent text, p_sifra text)
 returns text
 language sql
 stable security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
    select pg_catalog.btrim(r.ime) || ' ' || pg_catalog.btrim(r.prezime)
      from root.radnici r
     where r.klijent = p_klijent and r.sifra = p_sifra
       and p_klijent::bpchar = any (zastita.firme());
$function$;
revoke all on function zastita.radnik_ime(text,text) from public;
grant execute on function zastita.radnik_ime(text,text) to @ULOGA;
