-- zpvdb: function funkcije.dokument_klon(text,text,text)
-- Copies a document in any status: a new number, status "U", form "O", the lines as they are
-- (a price change's old prices those of the stock).
-- The copy keeps the original's own link (it is not linked to the original). The third
-- argument, when given, is the copy's note. Answers the new id, '' for a missing document.
create or replace function funkcije.dokument_klon(p_klijent text, p_dokid text, p_opis text)
 returns text
 language plpgsql
as $function$
declare
    novi text;
    t text;
begin
    perform 1 from dokument where kid = p_klijent::bpchar and dokid = p_dokid::bpchar;
    if not found then
        return '';
    end if;
    novi := funkcije.dokument_zaglavlje_kopiraj(p_klijent, p_dokid, jsonb_build_object(
        'stt', quote_literal('U'), 'oblik', quote_literal('O'), 'ispravljen', 'false',
        'storniran', 'false', 'dug', '0', 'pot', '0', 'saldo', '0',
        'info', case when p_opis is null then 's.info' else quote_literal(p_opis) end));
    -- a copied price change moves the stock from the price it stands at on the copy's date
    foreach t in array array['rpromet', 'fpromet', 'cpromet', 'kpromet', 'vpromet'] loop
        perform funkcije.dokument_stavke_kopiraj(t, p_klijent, p_dokid, novi, 'U',
            case when t = 'cpromet' then jsonb_build_object('planska', format(
                'case when s.tip = ''N'' then coalesce(funkcije.cena_zalihe(s.kid, s.objekat, s.sifra, '
                '(select d.datum from dokument d where d.kid = s.kid and d.dokid = %1$L), %1$L), s.planska) '
                'else s.planska end', novi)) else '{}' end);
    end loop;
    return novi;
end;
$function$;
