-- zpvdb: function funkcije.izvod_knjizi(text,text)
-- Posts a matched statement as the bank-statement document of the same id: a line per item
-- on its ledger account and counterpart (with the proposed invoice's number and date), the bank
-- account against them. Every item must carry its ledger account; a document of that id must
-- not exist yet. Answers the document's id.
create or replace function funkcije.izvod_knjizi(p_kid text, p_dokid text)
 returns text
 language plpgsql
as $function$
declare
    h record;
    s record;
    vv record;
begin
    select * into h from inp_izvod where kid = p_kid and dokid = p_dokid for update;
    if not found then
        raise exception 'Izvod % ne postoji.', p_dokid;
    end if;
    select dokstav into s from inp_izvod_stav
    where kid = p_kid and dokid = p_dokid and coalesce(btrim(ent_konto), '') = ''
    order by dokstav limit 1;
    if found then
        raise exception 'Stavka % izvoda % nema konto: izvod nije proknjižen.', s.dokstav, h.broj;
    end if;
    if not exists (select 1 from inp_izvod_stav where kid = p_kid and dokid = p_dokid) then
        raise exception 'Izvod % nema stavki.', h.broj;
    end if;
    if exists (select 1 from dokument d where d.kid = p_kid and d.dokid = p_dokid) then
        raise exception 'Dokument %-%-% već postoji: izvod nije proknjižen.',
            h.objekat, h.vd, h.broj;
    end if;
    select * into vv from root.vd_vid where sifra = h.vd and vid = '0';
    insert into dokument (kid, objekat, vd, vid, broj, dokid, oj, datum, entitet, sifra,
                          rac_broj, rac_datum, stt, csd, info)
    select p_kid, h.objekat, h.vd, '0', h.broj, h.dokid,
           coalesce((select m.oj from funkcije.mbroj(p_kid) m
                     where m.tip = vv.mbroj and m.vid = '0' and m.sifra = h.objekat), '000'),
           coalesce(h.datum, current_date), '', '', ltrim(h.broj, '0'), h.datum, 'U', 'RSD',
           'Izvod br. ' || ltrim(h.broj, '0') || ' (' || coalesce(h.sema, '') || ')';
    insert into fpromet (kid, dokid, dokstav, datum, tip, vd, rac_broj, rac_poziv, rac_datum,
                         konto, entitet, sifra, tarifa, stopa, dug)
    select i.kid, i.dokid, i.dokstav, coalesce(i.datum, h.datum), vv.tip, h.vd,
           coalesce(r.rac_broj, ''), btrim(coalesce(i.sifra_odobrenja, '')),
           coalesce(x.rac_datum, x.datum, i.datum, h.datum),
           i.ent_konto, i.entitet, btrim(i.ent_sifra), 0, 0,
           case when btrim(i.strana) = 'debit' then i.iznos else -i.iznos end
    from inp_izvod_stav i
    left join inp_izvod_racun r on r.kid = i.kid and r.dokid = i.dokid and r.dokstav = i.dokstav
    left join dokument x on x.kid = r.kid and x.dokid = r.rac_dokid
    where i.kid = p_kid and i.dokid = p_dokid
    order by i.dokstav;
    -- the status step is the user's, held to his group's rights like any other
    perform funkcije.dokument_stt(p_kid, p_dokid, 'U');
    perform funkcije.kontiranje(p_kid, p_dokid);
    return p_dokid;
end;
$function$;
