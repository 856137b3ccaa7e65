-- zpvdb: function zastita.kontiranje_vise(regclass,text,text[])
-- Posting many documents (the mass re-post): the kinds, places and units of all of them are
-- checked before anything is written, so the run is refused whole, naming the first it may not see.
create or replace function zastita.kontiranje_vise(p_dokument regclass, p_klijent text, p_dokids text[])
 returns table(dokid text, knjizen boolean)
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    s text := zastita.godina_shema(p_dokument);
    x text;
begin
    perform zastita.godina_na_putu(s);
    if not zastita.dokumenti_dozvoljeni(p_klijent, array(
           select distinct d.vd from dokument d
           where d.kid = p_klijent::bpchar and d.dokid = any (p_dokids::bpchar[])))
       -- the place is the id's first six characters: asked once per place and unit (the
       -- offset keeps the planner from asking it on every document again)
       or exists (select 1
                  from (select distinct pg_catalog.substr(d.dokid, 1, 6) as mesto, d.oj from dokument d
                        where d.kid = p_klijent::bpchar and d.dokid = any (p_dokids::bpchar[])
                        offset 0) d
                  where not zastita.mesto_dozvoljeno(p_klijent, d.mesto)
                        or not zastita.oj_dozvoljena(p_klijent, d.oj)) then
        -- the first document he may not see is named, as posting it alone names it
        select min(d.dokid) into x from dokument d
        where d.kid = p_klijent::bpchar and d.dokid = any (p_dokids::bpchar[])
          and (not zastita.dokumenti_dozvoljeni(p_klijent, array[d.vd])
               or not zastita.mesto_dozvoljeno(p_klijent, d.dokid)
               or not zastita.oj_dozvoljena(p_klijent, d.oj));
        raise exception 'Dokument % ne postoji.', x;
    end if;
    return query select k.dokid, k.knjizen
                 from zastita.kontiranje_vise_dokumenata(p_klijent, p_dokids) k;
end;
$function$;
revoke all on function zastita.kontiranje_vise(regclass,text,text[]) from public;
grant execute on function zastita.kontiranje_vise(regclass,text,text[]) to @ULOGA;
