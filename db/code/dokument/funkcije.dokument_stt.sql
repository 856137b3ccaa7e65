-- zpvdb: function funkcije.dokument_stt(text,text,text)
-- One status step from the status the workstation saw: U to N, N to K. When the stored status
-- is no longer `p_od` (another workstation changed or deleted the document) nothing is written
-- and `promenjen` is false; `stt` is the stored status then ('' for a document that is gone).
create or replace function funkcije.dokument_stt(p_klijent text, p_dokid text, p_od text)
 returns table(promenjen boolean, stt character)
 language plpgsql
as $function$
declare
    novi char(1) := case p_od when 'U' then 'N' when 'N' then 'K' end;
    sad char(1);
begin
    if novi is null then
        raise exception 'Nedozvoljen prelaz iz statusa <%>.', p_od;
    end if;
    -- compared as the key's own type, so the key's index finds the row in a year of any size
    select d.stt into sad from dokument d
     where d.kid = p_klijent::bpchar and d.dokid = p_dokid::bpchar
     for update;
    if not found then
        return query select false, ''::char(1);
    elsif sad is distinct from p_od::char(1) then
        return query select false, sad;
    else
        update dokument d set stt = novi where d.kid = p_klijent::bpchar and d.dokid = p_dokid::bpchar;
        return query select true, novi;
    end if;
end;
$function$;
