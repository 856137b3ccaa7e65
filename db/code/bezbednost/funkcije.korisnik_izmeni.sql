-- zpvdb: function funkcije.korisnik_izmeni(text,text,text)
-- A user's group and login name change only here, by an administrator's session: a user who
-- could move himself to another group could give himself its rights.
create or replace function funkcije.korisnik_izmeni(p_sifra text, p_grupa text, p_username text)
 returns void
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
begin
    perform zastita.samo_administrator_sesija('Grupu i korisničko ime da promeni');
    update root.korisnik set grupa = nullif(p_grupa, ''), username = p_username
     where sifra = p_sifra;
    if not found then
        raise exception 'Korisnik % ne postoji.', p_sifra using errcode = 'P0002';
    end if;
end;
$function$;
