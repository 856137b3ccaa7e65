-- zpvdb: function zastita.dokument_storno_dokumenta(text,text,text)
-- Reversal writes a posted document, its lines and the stock it was posted with: it runs as
-- the owner, for a document the user may see, with the year of the caller's path (checked)
-- after the catalog and the owner's schemas.
create or replace function zastita.dokument_storno_dokumenta(p_klijent text, p_dokid text, p_opis text)
 returns text
 language plpgsql
as $function$
declare
    d record;
    novi text;
begin
    select * into d from dokument where kid = p_klijent::bpchar and dokid = p_dokid::bpchar for update;
    if not found or d.stt <> 'K' or d.storniran then
        return '';
    end if;
    -- An advance an invoice has taken up would be left used beyond what it was.
    select string_agg(distinct x.lnk_godina || '/' || substr(x.lnk_dokid, 1, 3) || '-'
                      || substr(x.lnk_dokid, 4, 3) || '-' || substr(x.lnk_dokid, 7), ', ')
      into novi
      from public.avans x
     where x.klijent = p_klijent::bpchar and x.vrsta = 'I' and x.izn_ko <> 0
       and x.godina = substr(zastita.knjige_shema(), 5) and x.dokid = p_dokid::bpchar;
    if novi is not null then
        raise exception 'Avansni račun %-%-% je iskorišćen u dokumentu %: prvo uklonite avans iz tog dokumenta.',
            substr(d.dokid, 1, 3), substr(d.dokid, 4, 3), substr(d.dokid, 7), novi
            using errcode = 'check_violation';
    end if;
    novi := funkcije.dokument_zaglavlje_kopiraj(p_klijent, p_dokid, jsonb_build_object(
        'stt', quote_literal('K'), 'oblik', quote_literal('S'),
        'lnk_dokid', quote_literal(p_dokid), 'ispravljen', 'false', 'storniran', 'false',
        'dug', '0', 'pot', '0', 'saldo', '0',
        'info', quote_literal(coalesce(p_opis, 'Storno dokumenta ' || substr(d.dokid, 1, 3) || '-'
                                               || substr(d.dokid, 4, 3) || '-' || substr(d.dokid, 7)))));
    perform funkcije.dokument_stavke_kopiraj('rpromet', p_klijent, p_dokid, novi, 'K',
        '{"ulaz": "-s.ulaz", "izlaz": "-s.izlaz", "nab_iznos": "-s.nab_iznos"}');
    perform funkcije.dokument_stavke_kopiraj('fpromet', p_klijent, p_dokid, novi, 'K',
        '{"osnovica": "-s.osnovica", "pdv": "-s.pdv", "priznat": "-s.priznat", "dug": "-s.dug"}');
    perform funkcije.dokument_stavke_kopiraj('cpromet', p_klijent, p_dokid, novi, 'K',
        '{"trzisna": "s.planska", "planska": "s.trzisna"}');
    insert into cpromet_stanje (kid, dokid, dokstav, kolicina, iznos, porez, stopa)
    select s.kid, novi, s.dokstav, s.kolicina, -s.iznos, -s.porez, s.stopa
    from cpromet_stanje s
    where s.kid = p_klijent::bpchar and s.dokid = p_dokid::bpchar
      and exists (select 1 from cpromet c where c.kid = s.kid and c.dokid = novi and c.dokstav = s.dokstav);
    perform funkcije.dokument_stavke_kopiraj('kpromet', p_klijent, p_dokid, novi, 'K', '{}');
    perform funkcije.dokument_stavke_kopiraj('vpromet', p_klijent, p_dokid, novi, 'K', '{}');
    update dokument set storniran = true where kid = p_klijent::bpchar and dokid = p_dokid::bpchar;
    perform funkcije.kontiranje(p_klijent, novi);
    return novi;
end;
$function$;
revoke all on function zastita.dokument_storno_dokumenta(text,text,text) from public;
