-- zpvdb: function funkcije.kontiranje_vise(text,text[])
-- Posting many documents at once (the window's mass re-post): the same rows as
-- funkcije.kontiranje per document, written by the same body (zastita.kontiranje_vise_opste)
-- in a few statements over all of them, with the messages posting each alone gives. Any fault
-- raises, so the call posts all of the documents or none.
create or replace function funkcije.kontiranje_vise(p_klijent text, p_dokids text[])
 returns table(dokid text, knjizen boolean)
 language sql
as $function$
    select k.dokid, k.knjizen
    from zastita.kontiranje_vise(pg_catalog.to_regclass('dokument'), p_klijent, p_dokids) k;
$function$;
