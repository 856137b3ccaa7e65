-- zpvdb: function zastita.dokument_storno(regclass,text,text,text)
-- The reversal's gate: a year's dokument, and a document of a kind, place and unit the user may
-- see (any other is not there, and nothing is reversed); the reversal runs as the owner.
create or replace function zastita.dokument_storno(p_dokument regclass, p_klijent text, p_dokid text, p_opis text)
 returns text
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    s text := zastita.godina_shema(p_dokument);
    v bpchar;
    o text;
begin
    perform pg_catalog.set_config('search_path',
        pg_catalog.format('pg_catalog, %I, public, root, funkcije, pg_temp', s), true);
    select d.vd, d.oj into v, o from dokument d where d.kid = p_klijent::bpchar and d.dokid = p_dokid::bpchar;
    if not found or not zastita.dokumenti_dozvoljeni(p_klijent, array[v])
       or not zastita.mesto_dozvoljeno(p_klijent, p_dokid)
       or not zastita.oj_dozvoljena(p_klijent, o) then
        return '';
    end if;
    return zastita.dokument_storno_dokumenta(p_klijent, p_dokid, p_opis);
end;
$function$;
revoke all on function zastita.dokument_storno(regclass,text,text,text) from public;
grant execute on function zastita.dokument_storno(regclass,text,text,text) to @ULOGA;
