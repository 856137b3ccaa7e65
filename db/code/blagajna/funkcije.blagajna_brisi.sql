-- zpvdb: function funkcije.blagajna_brisi(text,text)
-- The delete of a receipt on the caller's year: the definer function checks that it is a
-- receipt of his firm and takes it with its document.
create or replace function funkcije.blagajna_brisi(p_klijent text, p_dokid text)
 returns void
 language sql
as $function$
    select zastita.blagajna_brisi(pg_catalog.to_regclass('dokument'), p_klijent, p_dokid);
$function$;
