-- zpvdb: function zastita.kontiranje(regclass,text,text)
-- Posting one document: the user's rights are checked here once (a document he may not see "ne
-- postoji"), then the posting runs as the owner and no statement of it reads them again.
create or replace function zastita.kontiranje(p_dokument regclass, p_klijent text, p_dokid text)
 returns boolean
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    s text := zastita.godina_shema(p_dokument);
    v bpchar;
    o text;
begin
    perform zastita.godina_na_putu(s);
    select d.vd, d.oj into v, o from dokument d where d.kid = p_klijent::bpchar and d.dokid = p_dokid::bpchar;
    if found and (not zastita.dokumenti_dozvoljeni(p_klijent, array[v])
                  or not zastita.mesto_dozvoljeno(p_klijent, p_dokid)
                  or not zastita.oj_dozvoljena(p_klijent, o)) then
        raise exception 'Dokument % ne postoji.', p_dokid;
    end if;
    return zastita.kontiranje_dokumenta(p_klijent, p_dokid);
end;
$function$;
revoke all on function zastita.kontiranje(regclass,text,text) from public;
grant execute on function zastita.kontiranje(regclass,text,text) to @ULOGA;
