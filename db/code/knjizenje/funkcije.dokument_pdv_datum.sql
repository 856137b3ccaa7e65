-- zpvdb: function funkcije.dokument_pdv_datum(text,text)
-- The VAT date of a document, the day its VAT book files it (funkcije.pdv_datum): a line
-- takes the rate in force on it, the rate its supplier charged.
create or replace function funkcije.dokument_pdv_datum(p_kid text, p_dokid text)
 returns date
 language sql
 stable
as $function$
    select funkcije.pdv_datum(d.rac_datum, d.datum)
      from dokument d
     where d.kid = p_kid::bpchar and d.dokid = p_dokid::bpchar;
$function$;
