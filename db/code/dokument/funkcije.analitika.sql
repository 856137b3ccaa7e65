-- zpvdb: function funkcije.analitika(text,text,text)
-- The name of an analytic of a firm by its kind letter and code; the empty text for "N", for an
-- unknown letter and for a code the register does not hold. Codes arrive blank-padded.
create or replace function funkcije.analitika(p_kid text, p_entitet text, p_sifra text)
 returns text
 language plpgsql
 stable
as $function$
declare
    k text := btrim(coalesce(p_kid, ''));
    s text := btrim(coalesce(p_sifra, ''));
    n text;
begin
    case upper(btrim(coalesce(p_entitet, '')))
    when 'I' then
        -- The own firm: its code, or the firm of the row when the code is left empty.
        select naziv into n from root.klijenti where sifra = coalesce(nullif(s, ''), k);
    when 'P' then
        select naziv into n from root.partneri where sifra = s;
    when 'K' then
        select naziv into n from root.komitenti where klijent = k and sifra = s;
    when 'R' then
        n := zastita.radnik_ime(k, s);
    when 'B' then
        select naziv into n from root.banke where sifra = s;
    when 'V' then
        select naziv into n from root.dabor where grupa || sifra = s;
    when 'M' then
        select naziv into n from root.magacini where klijent = k and sifra = s;
    when 'F' then
        select naziv into n from root.tarife where sifra::text = s;
    when 'E' then
        select naziv into n from root.mp where klijent = k and sifra = s;
    when 'T' then
        select rn_banka || '-' || rn_racun || '-' || rn_kb into n
          from root.tekuci where entitet = 'I' and id = k and sifra = s;
    when 'L' then
        select naziv into n from root.tekuci where entitet = 'I' and id = k and sifra = s;
    when 'S' then
        select naziv into n from root.sredstva where klijent = k and sifra = s;
    else
        n := null;
    end case;
    return coalesce(btrim(n), '');
end;
$function$;
