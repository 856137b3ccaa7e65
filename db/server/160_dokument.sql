-- Writing documents from the document window: status steps that re-check the stored status,
-- and the mass deletion that keeps posted documents.

-- One status step from the status the workstation saw: U to N, N to K. When the stored status
-- is no longer `p_od` (another workstation changed or deleted the document) nothing is written
-- and `promenjen` is false; `stt` is the stored status then ('' for a document that is gone).
create function funkcije.dokument_stt(p_klijent text, p_dokid text, p_od text)
returns table (promenjen bool, stt char(1))
language plpgsql as $$
declare
    novi char(1) := case p_od when 'U' then 'N' when 'N' then 'K' end;
    sad char(1);
begin
    if novi is null then
        raise exception 'Nedozvoljen prelaz iz statusa <%>.', p_od;
    end if;
    select d.stt into sad from dokument d
     where d.kid = p_klijent and d.dokid = p_dokid
     for update;
    if not found then
        return query select false, ''::char(1);
    elsif sad is distinct from p_od::char(1) then
        return query select false, sad;
    else
        update dokument d set stt = novi where d.kid = p_klijent and d.dokid = p_dokid;
        return query select true, novi;
    end if;
end;
$$;

-- Deletes the listed documents of one firm, object and kind that are not posted ("K"); their
-- lines, postings and VAT rows go with them. Answers how many were deleted and how many were
-- kept because they are posted.
create function funkcije.dokument_brisi(p_klijent text, p_objekat text, p_vd text,
                                        p_brojevi text[],
                                        out obrisano int, out zadrzano int)
language plpgsql as $$
begin
    select count(*) into zadrzano from dokument d
     where d.kid = p_klijent and d.objekat = p_objekat and d.vd = p_vd
       and d.broj = any(p_brojevi) and d.stt = 'K';
    delete from dokument d
     where d.kid = p_klijent and d.objekat = p_objekat and d.vd = p_vd
       and d.broj = any(p_brojevi) and d.stt <> 'K';
    get diagnostics obrisano = row_count;
end;
$$;

-- A text field is as wide as its starting value: the text classes start blank at the width of
-- what they hold, and correction pads the stored value to it, so a short or empty value can
-- still be typed over.
with w (name, sirina) as (values ('Partner', 10), ('Racun', 30), ('Veza', 12), ('Napomena', 60),
                                 ('Artikal', 6), ('Konto', 5))
update root.qklase k set init = format('Space(%s)', w.sirina)
  from w where k.class = 'str' and k.name = w.name;

with w (name, sirina) as (values ('Partner', 10), ('Racun', 30), ('Veza', 12), ('Napomena', 60),
                                 ('Artikal', 6), ('Konto', 5))
update root.qformdef f set value = format('PadR(%s, %s)', f.value, w.sirina)
  from w where f.class = 'str' and f.name = w.name and coalesce(f.value, '') <> '';
