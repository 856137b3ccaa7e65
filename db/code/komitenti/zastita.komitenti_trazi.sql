-- zpvdb: function zastita.komitenti_trazi(text,text)
-- Code, tax number or a part of the accent-free name: under the row policies a pattern reaches no
-- index, so the match runs with the owner's rights, for a firm the user may see only.
create or replace function zastita.komitenti_trazi(p_klijent text, p_tekst text)
 returns text[]
 language sql
 stable security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
    select coalesce(pg_catalog.array_agg(k.sifra), '{}'::text[])
    from root.komitenti k
    where k.klijent = p_klijent::bpchar
      and p_klijent::bpchar = any (zastita.firme())
      and (k.sifra = p_tekst or k.pib = p_tekst::bpchar
           or (pg_catalog.to_ascii(k.naziv::text) collate "C") operator(pg_catalog.~~*)
              ('%' || pg_catalog.to_ascii(pg_catalog.replace(pg_catalog.replace(pg_catalog.replace(
                   p_tekst, '\', '\\'), '%', '\%'), '_', '\_')) || '%'));
$function$;
revoke all on function zastita.komitenti_trazi(text,text) from public;
grant execute on function zastita.komitenti_trazi(text,text) to @ULOGA;
