-- zpvdb: function funkcije.log()
-- The logged-in user's code, as the stored texts have always asked for it: read from the
-- session's row, never from a setting the workstation could change.
create or replace function funkcije.log()
 returns character
 language sql
 stable
as $function$
    select prijava.korisnik();
$function$;
