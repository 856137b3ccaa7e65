-- zpvdb: function funkcije.komitenti_trazi(text,text)
-- The customer register's search as the program calls it; the definer function does the match.
create or replace function funkcije.komitenti_trazi(p_klijent text, p_tekst text)
 returns text[]
 language sql
 stable
as $function$
    select zastita.komitenti_trazi(p_klijent, p_tekst);
$function$;
