-- zpvdb: function funkcije.meni_vidljiv(integer,boolean)
-- Whether one menu row shows for the logged-in user. The menu view no longer asks it row by row
-- (it reads the forbidden rows once per statement); it stays for stored texts that may.
create or replace function funkcije.meni_vidljiv(p_meni integer, p_status boolean)
 returns boolean
 language sql
 stable
as $function$
    select coalesce(p_status, false) and not exists (
        select 1
        from root.korisnik_grupa_meni r
        join root.korisnik k on k.grupa = r.grupa
        where k.sifra = funkcije.log() and r.meni = p_meni and r.status = false)
$function$;
