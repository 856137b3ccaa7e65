-- zpvdb: function funkcije.korisnik_licno()
-- Users' personal data are not granted to the workstation role: an administrator's session
-- reads everyone's, any other user only his own.
create or replace function funkcije.korisnik_licno()
 returns table(sifra character, rodjenje date, jmbg character, lkbr character, tel character)
 language sql
 stable security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
    select k.sifra, k.rodjenje, k.jmbg, k.lkbr, k.tel
    from root.korisnik k
    where prijava.administrator() or k.sifra = prijava.korisnik();
$function$;
