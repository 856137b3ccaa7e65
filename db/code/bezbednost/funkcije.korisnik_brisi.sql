-- zpvdb: function funkcije.korisnik_brisi(text)
-- Users are removed only here: the workstation role may not delete them, and an
-- administrator's session alone may call it.
create or replace function funkcije.korisnik_brisi(p_sifra text)
 returns void
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
begin
    perform zastita.samo_administrator_sesija('Korisnika da obriše');
    delete from root.korisnik where sifra = p_sifra;
end;
$function$;
