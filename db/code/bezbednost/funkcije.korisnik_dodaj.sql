-- zpvdb: function funkcije.korisnik_dodaj(text,text,text)
-- A new user's code, group and login name are written only here (the workstation role may
-- not write those columns), by an administrator's session; korisnik_lozinka sets the password.
-- An empty code is the server's to give (the code trigger of korisnik); the stored code comes
-- back.
create or replace function funkcije.korisnik_dodaj(p_sifra text, p_grupa text, p_username text)
 returns text
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    v_sifra text;
begin
    perform zastita.samo_administrator_sesija('Korisnika da upiše');
    insert into root.korisnik (sifra, grupa, username)
    values (nullif(btrim(p_sifra), ''), nullif(p_grupa, ''), p_username)
    returning sifra into v_sifra;
    return v_sifra;
end;
$function$;
