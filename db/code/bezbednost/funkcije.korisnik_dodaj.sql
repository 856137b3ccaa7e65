-- zpvdb: function funkcije.korisnik_dodaj(text,text,text)
-- A new user's code, group and login name are written only here (the workstation role may
-- not write those columns), by an administrator's session; korisnik_lozinka sets the password.
create or replace function funkcije.korisnik_dodaj(p_sifra text, p_grupa text, p_username text)
 returns void
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
begin
    perform zastita.samo_administrator_sesija('Korisnika da upiše');
    insert into root.korisnik (sifra, grupa, username)
    values (p_sifra, nullif(p_grupa, ''), p_username);
end;
$function$;
