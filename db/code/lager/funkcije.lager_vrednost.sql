-- zpvdb: function funkcije.lager_vrednost(character,character,character,date)
-- What an issue takes beyond the stock held is a shortfall: it leaves at the last average
-- only until a receipt covers it (oldest shortfall first), and then costs what covered it.
-- Otherwise as in 166_lager.sql. A valuation that starts while the stock is negative starts
-- from the item's first line, since shortfalls before the date may wait for receipts after it.
-- The stock row keeps the state before the item's last date (quantity, value, last cost): a
-- valuation from that date on starts from it and reads only the lines from it, found by the
-- lines' document date; a change before it (see lager_stavke, dokument_datum_kartica) drops it.
-- Returns the documents to post again: those with a line whose value in cents changed, and
-- the transfers whose costs changed (their receiving objects are valued next).
create or replace function funkcije.lager_vrednost(p_kid character, p_magacin character, p_sifra character, p_od date)
 returns text[]
 language plpgsql
as $function$
declare
    od date := p_od;
    q numeric := 0;
    v numeric := 0;
    prosek numeric := 0;
    cena numeric;
    l record;
    ids bigint[] := '{}';
    cene numeric[] := '{}';
    bile numeric[] := '{}';
    n int := 0;
    i int;
    -- pending shortfalls: the line, its quantity, the value covered so far, what is still
    -- missing and the cost it left at
    p_mesto int[] := '{}';
    p_izlaz numeric[] := '{}';
    p_vrednost numeric[] := '{}';
    p_manjak numeric[] := '{}';
    p_cena numeric[] := '{}';
    np int := 0;
    prvi int := 1;
    k int;
    t numeric;
    ostatak numeric;
    manjak numeric := 0;
    nova numeric;
    izmenjeni text[] := '{}';
    menjani bigint[] := '{}';
    -- per line: its quantities and whether it moves stock between objects
    ulazi numeric[] := '{}';
    izlazi numeric[] := '{}';
    prenosi boolean[] := '{}';
    -- the lines whose posted value changes
    knjizeni bigint[] := '{}';
    b int := 0;
    novecene numeric[] := '{}';
    m int := 0;
    -- the state kept, and the one to keep: before the date, with nothing short
    c_datum date;
    c_q numeric;
    c_v numeric;
    c_cena numeric;
    k_datum date;
    k_q numeric;
    k_v numeric;
    k_cena numeric;
    -- the last of them with nothing short: a receipt that covers shortfalls changes the lines
    -- before a later one
    kc_datum date;
    kc_q numeric;
    kc_v numeric;
    kc_cena numeric;
    dan date; -- the date of the line before
    -- since the last state with nothing short, only issues: nothing before can change
    cisto boolean := true;
begin
    select g.obr_datum, g.obr_kolicina, g.obr_vrednost, g.obr_cena into c_datum, c_q, c_v, c_cena
      from lager g where g.kid = p_kid and g.magacin = p_magacin and g.sifra = p_sifra;
    if c_datum <= od then
        select coalesce(sum(r.ulaz - r.izlaz), 0) + c_q,
               coalesce(sum(round(r.ulaz * r.lager_cena, 2) - round(r.izlaz * r.lager_cena, 2)), 0)
               + c_v
          into q, v
          from rpromet r join dokument d on d.kid = r.kid and d.dokid = r.dokid
         where r.kid = p_kid and r.magacin = p_magacin and r.sifra = p_sifra
           and r.dok_datum >= c_datum and r.dok_datum < od
           and d.stt in ('N', 'K') and d.datum >= c_datum and d.datum < od;
    else
        c_datum := null;
        select coalesce(sum(r.ulaz - r.izlaz), 0),
               coalesce(sum(round(r.ulaz * r.lager_cena, 2) - round(r.izlaz * r.lager_cena, 2)), 0)
          into q, v
          from rpromet r join dokument d on d.kid = r.kid and d.dokid = r.dokid
         where r.kid = p_kid and r.magacin = p_magacin and r.sifra = p_sifra
           and r.dok_datum < od and d.stt in ('N', 'K') and d.datum < od;
    end if;
    -- Short at the date, after a kept state from which on the item only went out: no receipt
    -- can cover the shortfalls before the date, so they stay as they are and the valuation
    -- need not start from the item's first line.
    if q < 0 and (c_datum is null or exists (
            select 1 from rpromet r join dokument d on d.kid = r.kid and d.dokid = r.dokid
             where r.kid = p_kid and r.magacin = p_magacin and r.sifra = p_sifra
               and r.dok_datum >= c_datum and d.stt in ('N', 'K') and d.datum >= c_datum
               and not (r.ulaz = 0 and r.izlaz > 0
                        and not coalesce(d.oblik = 'S' and d.lnk_dokid <> '', false)))) then
        od := '-infinity';
        q := 0;
        v := 0;
    elsif q > 0 then
        prosek := round(v / q, 6);
    else
        -- the last line's cost
        if c_datum is null then
            select r.lager_cena into prosek
              from rpromet r join dokument d on d.kid = r.kid and d.dokid = r.dokid
             where r.kid = p_kid and r.magacin = p_magacin and r.sifra = p_sifra
               and r.dok_datum < od and d.stt in ('N', 'K') and d.datum < od
             order by d.datum desc, r.dokid desc, r.dokstav desc limit 1;
        else
            select r.lager_cena into prosek
              from rpromet r join dokument d on d.kid = r.kid and d.dokid = r.dokid
             where r.kid = p_kid and r.magacin = p_magacin and r.sifra = p_sifra
               and r.dok_datum >= c_datum and r.dok_datum < od
               and d.stt in ('N', 'K') and d.datum >= c_datum and d.datum < od
             order by d.datum desc, r.dokid desc, r.dokstav desc limit 1;
            if not found then
                prosek := c_cena;
            end if;
        end if;
        prosek := coalesce(prosek, 0);
    end if;
    if od > '-infinity' then
        k_datum := od;
        k_q := q;
        k_v := v;
        k_cena := prosek;
        if q >= 0 then
            kc_datum := od;
            kc_q := q;
            kc_v := v;
            kc_cena := prosek;
        end if;
    end if;
    for l in
        select r.oid, r.dokid, d.datum, r.ulaz, r.izlaz,
               -- a line that carries its own stock value (a purchase from a farmer) comes in at it
               case when r.nab_iznos is not null and r.ulaz <> 0 then round(r.nab_iznos / r.ulaz, 20)
                    else r.ncena - r.rabizn end as nabavna, r.lager_cena,
               vv.tip as smer, o.oid as izvor, o.lager_cena as izvor_cena, p.lager_cena as slanje,
               r.ulaz = 0 and r.izlaz > 0
                   and not coalesce(d.oblik = 'S' and d.lnk_dokid <> '', false) as izdavanje
        from rpromet r
        join dokument d on d.kid = r.kid and d.dokid = r.dokid
        left join root.vd_vid vv on vv.sifra = d.vd and vv.vid = d.vid
        left join rpromet o on d.oblik = 'S' and d.lnk_dokid <> '' and o.kid = r.kid
                           and o.dokid = d.lnk_dokid and o.dokstav = r.dokstav
        left join lateral (select x.lager_cena from rpromet x
                           where vv.tip = 'N' and r.ulaz <> 0 and x.kid = r.kid
                             and x.dokid = r.dokid and x.sifra = r.sifra and x.izlaz <> 0
                           order by x.dokstav limit 1) p on true
        where r.kid = p_kid and r.magacin = p_magacin and r.sifra = p_sifra
          and r.dok_datum >= od and d.stt in ('N', 'K') and d.datum >= od
        order by d.datum, r.dokid, r.dokstav
    loop
        -- the state before a date's first line is final while nothing is short, or while only
        -- issues followed the last state that had nothing short
        if (dan is null or l.datum > dan) and (cisto or manjak = 0 and q >= 0) then
            k_datum := l.datum;
            k_q := q;
            k_v := v;
            k_cena := prosek;
            if manjak = 0 and q >= 0 then
                kc_datum := l.datum;
                kc_q := q;
                kc_v := v;
                kc_cena := prosek;
            end if;
        end if;
        if not l.izdavanje and not (manjak = 0 and q >= 0) then
            k_datum := kc_datum;
            k_q := kc_q;
            k_v := kc_v;
            k_cena := kc_cena;
        end if;
        dan := l.datum;
        cisto := cisto and l.izdavanje;
        n := n + 1;
        ids[n] := l.oid;   -- assigned in place: appending would copy the array each time
        bile[n] := l.lager_cena;
        ulazi[n] := l.ulaz;
        izlazi[n] := l.izlaz;
        prenosi[n] := l.smer = 'N';
        if l.izvor is not null then
            i := array_position(ids, l.izvor);
            cena := case when i is null then l.izvor_cena else cene[i] end;
            -- a reversed shortfall is no longer covered by later receipts
            if i is not null then
                for k in prvi .. np loop
                    if p_mesto[k] = i and p_manjak[k] > 0 then
                        p_vrednost[k] := p_vrednost[k] + p_manjak[k] * p_cena[k];
                        manjak := manjak - p_manjak[k];
                        p_manjak[k] := 0;
                    end if;
                end loop;
            end if;
        elsif l.izlaz <> 0 then
            cena := case when q > 0 then round(v / q, 6) else prosek end;
            if l.izlaz > 0 and q - l.izlaz < 0 then
                np := np + 1;
                p_mesto[np] := n;
                p_izlaz[np] := l.izlaz;
                p_vrednost[np] := greatest(q, 0) * cena;
                p_manjak[np] := l.izlaz - greatest(q, 0);
                p_cena[np] := cena;
                manjak := manjak + p_manjak[np];
            end if;
        elsif l.smer = 'N' then
            cena := coalesce(l.slanje, prosek);
        else
            cena := l.nabavna;
        end if;
        cene[n] := cena;
        v := v + round(l.ulaz * cena, 2) - round(l.izlaz * cena, 2);
        q := q + l.ulaz - l.izlaz;
        -- a receipt covers the oldest shortfalls at its own cost
        if l.izvor is null and l.ulaz > 0 and manjak > 0 then
            ostatak := l.ulaz;
            k := prvi;
            while ostatak > 0 and k <= np loop
                if p_manjak[k] > 0 then
                    t := least(ostatak, p_manjak[k]);
                    p_vrednost[k] := p_vrednost[k] + t * cena;
                    p_manjak[k] := p_manjak[k] - t;
                    manjak := manjak - t;
                    ostatak := ostatak - t;
                    i := p_mesto[k];
                    nova := round((p_vrednost[k] + p_manjak[k] * p_cena[k]) / p_izlaz[k], 6);
                    v := v - (round(p_izlaz[k] * nova, 2) - round(p_izlaz[k] * cene[i], 2));
                    cene[i] := nova;
                end if;
                k := k + 1;
            end loop;
        end if;
        -- what the stock no longer lacks (a return, a reversal) stays at the cost it left at
        if manjak > greatest(-q, 0) then
            t := manjak - greatest(-q, 0);
            k := np;
            while t > 0 and k >= prvi loop
                if p_manjak[k] > 0 then
                    ostatak := least(t, p_manjak[k]);
                    p_vrednost[k] := p_vrednost[k] + ostatak * p_cena[k];
                    p_manjak[k] := p_manjak[k] - ostatak;
                    manjak := manjak - ostatak;
                    t := t - ostatak;
                end if;
                k := k - 1;
            end loop;
        end if;
        while prvi <= np and p_manjak[prvi] = 0 loop
            prvi := prvi + 1;
        end loop;
        prosek := case when q > 0 then round(v / q, 6) else cena end;
        cisto := cisto or manjak = 0 and q >= 0;
    end loop;
    for k in 1 .. n loop
        if bile[k] is distinct from cene[k] then
            m := m + 1;
            menjani[m] := ids[k];
            novecene[m] := cene[k];
            -- The posting reads a line's value in cents, so a cost that moved only in its
            -- decimals leaves the document's posting as it is; a transfer is followed anyway.
            if prenosi[k] or round(ulazi[k] * bile[k], 2) - round(izlazi[k] * bile[k], 2)
                    is distinct from round(ulazi[k] * cene[k], 2) - round(izlazi[k] * cene[k], 2) then
                b := b + 1;
                knjizeni[b] := ids[k];
            end if;
        end if;
    end loop;
    if m > 0 then
        -- the costs are the stock's own: the triggers on lines leave this statement alone
        perform set_config('zpv.lager_cena', 'da', true);
        update rpromet r set lager_cena = u.cena
          from unnest(menjani, novecene) u (id, cena) where r.oid = u.id;
        perform set_config('zpv.lager_cena', '', true);
        izmenjeni := array(select distinct r.dokid::text from rpromet r
                           where r.oid in (select unnest(knjizeni)));
    end if;
    perform funkcije.lager_iznos(p_kid, p_magacin, p_sifra, q, v);
    update lager g set obr_datum = k_datum, obr_kolicina = k_q, obr_vrednost = k_v, obr_cena = k_cena
     where g.kid = p_kid and g.magacin = p_magacin and g.sifra = p_sifra
       and (g.obr_datum, g.obr_kolicina, g.obr_vrednost, g.obr_cena)
           is distinct from (k_datum, k_q, k_v, k_cena);
    return izmenjeni;
end;
$function$;
