-- Posting documents to the ledger (gknjiga) and the VAT records (pdvnalog), reversing and
-- cloning them, and the rows the database keeps from the lines: stock (lager), price history
-- (cpromet) and the writer of a row. The model is described in docs/POSTING.md.

-- Accounts the model takes from ktomodel besides the counterparts' own: input and output VAT
-- (entity "F", the tax tariffs), the opening balance of stock without a counterpart, the money
-- of the shop's day reports and the price differences of a price change.
insert into root.ktomodel (entitet, zona, tip, vrsta, konto) values
    ('F', '0', 'U', 'R', '27000'),
    ('F', '0', 'I', 'R', '47000'),
    ('N', '0', 'U', 'R', '30900'),
    ('N', '0', 'I', 'M', '24300'),
    ('N', '0', 'N', 'C', '13290')
on conflict (entitet, zona, tip, vrsta) do nothing;

-- The account of a model row: the kind's own `vrsta` first, else the general 'R' row.
create or replace function funkcije.ktomodel_konto(p_entitet text, p_zona text, p_tip text,
                                                   p_vrsta text)
returns text
language sql stable as $$
    select nullif(btrim(m.konto), '')
    from root.ktomodel m
    where m.entitet = p_entitet and m.zona = coalesce(nullif(btrim(p_zona), ''), '0')
      and m.tip = p_tip and m.vrsta in (p_vrsta, 'R')
    order by m.vrsta = p_vrsta desc
    limit 1;
$$;

-- Posts a document of the year on the search path: its ledger and VAT rows are written anew
-- from its lines, by the class of its kind. A document being entered ("U") has none. Any
-- fault raises, so a statement posting many documents posts all of them or none. Every row
-- it reads or writes is one document's, found by key: a mass re-post into a ledger that was
-- nearly empty when last analysed must not scan it once per document.
create or replace function funkcije.kontiranje(p_klijent text, p_dokid text)
returns bool
language plpgsql volatile
set enable_seqscan = off as $$
declare
    d record;
    v root.vd_vid;
    l record;
    v_zona text;
    protiv text;   -- the counterpart's account
    kto_pdv text;  -- the VAT account of the direction
    kto_vd text;   -- the kind's account
    v_ulaz bool;
    v_osn numeric := 0;
    v_pdv numeric := 0;
    k text[] := '{}';
    e text[] := '{}';
    s text[] := '{}';
    dg numeric[] := '{}';
    pt numeric[] := '{}';
    -- the VAT rows, one per tariff
    tarife int[] := '{}';
    stope numeric[] := '{}';
    osnovice numeric[] := '{}';
    porezi numeric[] := '{}';
    priznati numeric[] := '{}';
    i int;
begin
    select * into d from dokument where kid = p_klijent::bpchar and dokid = p_dokid::bpchar;
    if not found then
        raise exception 'Dokument % ne postoji.', p_dokid;
    end if;
    delete from gknjiga where kid = d.kid and dokid = d.dokid;
    delete from pdvnalog where kid = d.kid and dokid = d.dokid;
    if d.stt = 'U' then
        update dokument set dug = 0, pot = 0, saldo = 0
         where kid = d.kid and dokid = d.dokid and (dug, pot, saldo) is distinct from (0, 0, 0);
        return false;
    end if;
    select * into v from root.vd_vid where sifra = d.vd and vid = d.vid;
    if not found then
        raise exception 'Dokument %: vrsta %/% nije definisana.', p_dokid, d.vd, d.vid;
    end if;
    v_zona := coalesce(nullif(btrim(d.dok_zona), ''), '0');
    v_ulaz := v.tip = 'U';
    kto_vd := nullif(btrim(v.konto), '');
    if v.klasa = 'R' then
        if v_ulaz then
            select coalesce(nullif(btrim(m.konto), ''), kto_vd) into kto_vd
              from (select 1) one
              left join root.magacini m on m.klijent = d.kid and m.sifra = d.objekat;
        end if;
        protiv := funkcije.ktomodel_konto(d.entitet, v_zona, v.tip, v.vrsta);
        kto_pdv := funkcije.ktomodel_konto('F', v_zona, v.tip, 'R');
        -- per tariff: receipts at the purchase value (no VAT on stock without a counterpart),
        -- issues at the selling base and its VAT
        for l in
            select r.tarifa, r.stopa,
                   case when v_ulaz then round(sum(r.ulaz * (r.ncena - r.rabizn)), 2)
                        else round(sum(r.izlaz * r.osnovica), 2) end as osnovica,
                   case when v_ulaz and d.entitet = 'N' then 0
                        when v_ulaz then round(sum(r.ulaz * (r.ncena - r.rabizn)) * coalesce(r.stopa, 0) / 100, 2)
                        else round(sum(r.izlaz * r.porez), 2) end as porez
            from rpromet r where r.kid = d.kid and r.dokid = d.dokid
            group by r.tarifa, r.stopa order by r.tarifa, r.stopa
        loop
            v_osn := v_osn + l.osnovica;
            v_pdv := v_pdv + l.porez;
            if l.porez <> 0 or (d.entitet <> 'N' or not v_ulaz) and l.osnovica <> 0 then
                tarife := tarife || l.tarifa;
                stope := stope || l.stopa;
                osnovice := osnovice || l.osnovica;
                porezi := porezi || l.porez;
                priznati := priznati || l.porez;
            end if;
        end loop;
        if v_ulaz then
            k := array[kto_vd, kto_pdv, protiv];
            dg := array[v_osn, v_pdv, 0];
            pt := array[0, 0, v_osn + v_pdv];
        else
            k := array[protiv, kto_vd, kto_pdv];
            dg := array[v_osn + v_pdv, 0, 0];
            pt := array[0, v_osn, v_pdv];
        end if;
        e := array['', '', d.entitet::text];
        s := array['', '', d.sifra::text];
        if not v_ulaz then
            e := array[d.entitet::text, '', ''];
            s := array[d.sifra::text, '', ''];
        end if;
    elsif v.klasa = 'F' and v.vrsta in ('B', 'G') then
        -- money: each line on its own account, the kind's (bank or cash) account against them
        for l in
            select coalesce(nullif(btrim(f.konto), ''), kto_vd) as konto,
                   coalesce(nullif(f.entitet, ''), d.entitet) as entitet,
                   coalesce(nullif(btrim(f.sifra), ''), d.sifra) as sifra, round(f.dug, 2) as iznos
            from fpromet f where f.kid = d.kid and f.dokid = d.dokid order by f.dokstav
        loop
            k := k || l.konto::text;
            e := e || l.entitet::text;
            s := s || l.sifra::text;
            dg := dg || greatest(l.iznos, 0);
            pt := pt || greatest(-l.iznos, 0);
            v_osn := v_osn + l.iznos;
        end loop;
        k := k || kto_vd::text;
        e := e || ''::text;
        s := s || ''::text;
        dg := dg || greatest(-v_osn, 0);
        pt := pt || greatest(v_osn, 0);
    elsif v.klasa = 'F' then
        -- invoices, costs and advances: the base on the lines' accounts (cost kinds always on
        -- the kind's), the VAT on the direction's account, the whole against the counterpart
        protiv := funkcije.ktomodel_konto(d.entitet, v_zona, v.tip, v.vrsta);
        kto_pdv := funkcije.ktomodel_konto('F', v_zona, v.tip, 'R');
        for l in
            select case when v.vrsta = 'T' then kto_vd
                        else coalesce(nullif(btrim(f.konto), ''), kto_vd) end as konto,
                   sum(round(f.dug, 2) - round(f.pdv, 2)) as osnovica
            from fpromet f where f.kid = d.kid and f.dokid = d.dokid
            group by 1 order by 1
        loop
            k := k || l.konto::text;
            dg := dg || case when v_ulaz then l.osnovica else 0 end;
            pt := pt || case when v_ulaz then 0 else l.osnovica end;
            e := e || ''::text;
            s := s || ''::text;
            v_osn := v_osn + l.osnovica;
        end loop;
        for l in
            select f.tarifa, f.stopa, sum(round(f.dug, 2) - round(f.pdv, 2)) as osnovica,
                   sum(round(f.pdv, 2)) as porez, sum(round(f.priznat, 2)) as priznat
            from fpromet f where f.kid = d.kid and f.dokid = d.dokid
            group by f.tarifa, f.stopa order by f.tarifa, f.stopa
        loop
            v_pdv := v_pdv + l.porez;
            if l.osnovica <> 0 or l.porez <> 0 then
                tarife := tarife || l.tarifa;
                stope := stope || l.stopa;
                osnovice := osnovice || l.osnovica;
                porezi := porezi || l.porez;
                priznati := priznati || l.priznat;
            end if;
        end loop;
        k := k || kto_pdv || protiv;
        e := e || ''::text || d.entitet::text;
        s := s || ''::text || d.sifra;
        if v_ulaz then
            dg := dg || v_pdv || 0::numeric;
            pt := pt || 0::numeric || (v_osn + v_pdv);
        else
            dg := dg || 0::numeric || (v_osn + v_pdv);
            pt := pt || v_pdv || 0::numeric;
        end if;
    elsif v.klasa = 'C' then
        -- a price change: the stock the object holds now, at the difference of the prices, on
        -- the object's stock and price-difference accounts
        select coalesce(round(sum(coalesce(g.stanje, 0) * (c.trzisna - c.planska)), 2), 0) into v_osn
          from cpromet c
          left join lager g on g.kid = c.kid and g.magacin = c.objekat and g.sifra = c.sifra
         where c.kid = d.kid and c.dokid = d.dokid;
        select coalesce(nullif(btrim(m.konto), ''), kto_vd), nullif(btrim(m.kto_razlike), '')
          into kto_vd, protiv
          from (select 1) one
          left join root.magacini m on m.klijent = d.kid and m.sifra = d.objekat;
        k := array[kto_vd, coalesce(protiv, funkcije.ktomodel_konto('N', v_zona, v.tip, v.vrsta))];
        e := array['', ''];
        s := array['', ''];
        dg := array[v_osn, 0];
        pt := array[0, v_osn];
    else
        raise exception 'Dokument %: klasa vrste <%> se ne knjiži.', p_dokid, v.klasa;
    end if;

    for i in 1 .. coalesce(array_length(k, 1), 0) loop
        if k[i] is null and (dg[i] <> 0 or pt[i] <> 0) then
            raise exception 'Dokument %: nije određen konto za iznos % (vrsta %/%, model %/%/%/%).',
                p_dokid, dg[i] + pt[i], d.vd, d.vid, d.entitet, v_zona, v.tip, v.vrsta;
        end if;
    end loop;
    insert into gknjiga (kid, dokid, dokstav, datum, vd, vid, oj, konto, entitet, sifra,
                         rac_broj, rac_datum, rac_valuta, rac_poziv, dug, pot, csd, stt)
    select d.kid, d.dokid, row_number() over (order by u.n), d.datum, d.vd, d.vid, d.oj, u.konto,
           nullif(u.ent, ''), nullif(btrim(u.sif), ''), d.rac_broj, d.rac_datum, d.rac_valuta,
           d.rac_poziv, u.dug, u.pot, coalesce(d.csd, 'RSD'), d.stt
    from unnest(k, e, s, dg, pt) with ordinality u (konto, ent, sif, dug, pot, n)
    where u.dug <> 0 or u.pot <> 0;
    insert into pdvnalog (kid, dokid, oj, mbroj, objekat, datum, rac_datum, rac_broj, entitet,
                          sifra, vd, vid, tip, zona, obveznik, vrsta, osnov, tarifa, stopa, konto,
                          osnovica, porez, priznat, stt)
    select d.kid, d.dokid, d.oj, v.mbroj, d.objekat, d.datum, d.rac_datum, d.rac_broj, d.entitet,
           d.sifra, d.vd, d.vid, v.tip, v_zona, coalesce(d.dok_obv, '1'),
           coalesce(d.dok_vrsta, v.vrsta), coalesce(d.dok_osnov, v.osnov), u.tarifa, u.stopa,
           kto_pdv, u.osnovica, u.porez, u.priznat, d.stt
    from unnest(tarife, stope, osnovice, porezi, priznati) u (tarifa, stopa, osnovica, porez, priznat);
    select coalesce(sum(g.dug), 0), coalesce(sum(g.pot), 0) into v_osn, v_pdv
      from gknjiga g where g.kid = d.kid and g.dokid = d.dokid;
    if v_osn <> v_pdv then
        raise exception 'Dokument %: duguje % i potražuje % se ne slažu.', p_dokid, v_osn, v_pdv;
    end if;
    update dokument set dug = v_osn, pot = v_pdv, saldo = v_osn - v_pdv
     where kid = d.kid and dokid = d.dokid and (dug, pot, saldo) is distinct from (v_osn, v_pdv, v_osn - v_pdv);
    return true;
end;
$$;

-- Copies the lines of one document to another in the year on the search path: every column
-- but the row id and the writer; `p_izrazi` gives a column its own expression over the source
-- line `s` (all texts come from this file).
create or replace function funkcije.dokument_stavke_kopiraj(p_tabela text, p_klijent text,
                                                           p_od text, p_do text, p_stt text,
                                                           p_izrazi jsonb)
returns void
language plpgsql volatile as $$
declare
    t regclass := to_regclass(p_tabela);
    kolone text;
    izrazi text;
begin
    if t is null then
        return;
    end if;
    select string_agg(quote_ident(a.attname), ', ' order by a.attnum),
           string_agg(case when a.attname = 'dokid' then quote_literal(p_do)
                           when a.attname = 'stt' then quote_literal(p_stt)
                           when p_izrazi ? a.attname then p_izrazi ->> a.attname::text
                           else 's.' || quote_ident(a.attname) end, ', ' order by a.attnum)
      into kolone, izrazi
      from pg_attribute a
     where a.attrelid = t and a.attnum > 0 and not a.attisdropped
       and a.attname not in ('oid', 'owner_id', 'owner_stamp');
    execute format('insert into %s (%s) select %s from %s s where s.kid = $1::bpchar and s.dokid = $2::bpchar '
                   'order by s.dokstav on conflict do nothing', t, kolone, izrazi, t)
        using p_klijent, p_od;
end;
$$;

-- A new header copied from `p_od` with a number of the database's numbering; the fields in
-- `p_izmene` (column: expression over the source header `s`) differ from the source.
create or replace function funkcije.dokument_zaglavlje_kopiraj(p_klijent text, p_od text,
                                                              p_izmene jsonb)
returns text
language plpgsql volatile as $$
declare
    kolone text;
    izrazi text;
    novi text;
begin
    select string_agg(quote_ident(a.attname), ', ' order by a.attnum),
           string_agg(case when a.attname in ('broj', 'dokid') then quote_literal('')
                           when p_izmene ? a.attname then p_izmene ->> a.attname::text
                           else 's.' || quote_ident(a.attname) end, ', ' order by a.attnum)
      into kolone, izrazi
      from pg_attribute a
     where a.attrelid = 'dokument'::regclass and a.attnum > 0 and not a.attisdropped
       and a.attname not in ('oid', 'owner_id', 'owner_stamp');
    execute format('insert into dokument (%s) select %s from dokument s '
                   'where s.kid = $1::bpchar and s.dokid = $2::bpchar returning dokid', kolone, izrazi)
        into novi using p_klijent, p_od;
    return novi;
end;
$$;

-- Reverses a posted document: a new document of form "S" linked to the original, with the
-- quantities and amounts negated (a price change gets its prices back), posted at once.
-- Answers the new id, or '' when the document is missing, not posted or already reversed.
-- The third argument is the new document's note (NULL: "Storno dokumenta <id>").
create or replace function funkcije.dokument_storno(p_klijent text, p_dokid text, p_opis text)
returns text
language plpgsql volatile as $$
declare
    d record;
    novi text;
begin
    select * into d from dokument where kid = p_klijent::bpchar and dokid = p_dokid::bpchar for update;
    if not found or d.stt <> 'K' or d.storniran then
        return '';
    end if;
    novi := funkcije.dokument_zaglavlje_kopiraj(p_klijent, p_dokid, jsonb_build_object(
        'stt', quote_literal('K'), 'oblik', quote_literal('S'),
        'lnk_dokid', quote_literal(p_dokid), 'ispravljen', 'false', 'storniran', 'false',
        'dug', '0', 'pot', '0', 'saldo', '0',
        'info', quote_literal(coalesce(p_opis, 'Storno dokumenta ' || substr(d.dokid, 1, 3) || '-'
                                               || substr(d.dokid, 4, 3) || '-' || substr(d.dokid, 7)))));
    perform funkcije.dokument_stavke_kopiraj('rpromet', p_klijent, p_dokid, novi, 'K',
        '{"ulaz": "-s.ulaz", "izlaz": "-s.izlaz"}');
    perform funkcije.dokument_stavke_kopiraj('fpromet', p_klijent, p_dokid, novi, 'K',
        '{"osnovica": "-s.osnovica", "pdv": "-s.pdv", "priznat": "-s.priznat", "dug": "-s.dug"}');
    perform funkcije.dokument_stavke_kopiraj('cpromet', p_klijent, p_dokid, novi, 'K',
        '{"trzisna": "s.planska", "planska": "s.trzisna"}');
    perform funkcije.dokument_stavke_kopiraj('kpromet', p_klijent, p_dokid, novi, 'K', '{}');
    perform funkcije.dokument_stavke_kopiraj('vpromet', p_klijent, p_dokid, novi, 'K', '{}');
    update dokument set storniran = true where kid = p_klijent::bpchar and dokid = p_dokid::bpchar;
    perform funkcije.kontiranje(p_klijent, novi);
    return novi;
end;
$$;

-- Copies a document in any status: a new number, status "U", form "O", the lines as they are.
-- The copy keeps the original's own link (it is not linked to the original). The third
-- argument, when given, is the copy's note. Answers the new id, '' for a missing document.
create or replace function funkcije.dokument_klon(p_klijent text, p_dokid text, p_opis text)
returns text
language plpgsql volatile as $$
declare
    novi text;
    t text;
begin
    perform 1 from dokument where kid = p_klijent::bpchar and dokid = p_dokid::bpchar;
    if not found then
        return '';
    end if;
    novi := funkcije.dokument_zaglavlje_kopiraj(p_klijent, p_dokid, jsonb_build_object(
        'stt', quote_literal('U'), 'oblik', quote_literal('O'), 'ispravljen', 'false',
        'storniran', 'false', 'dug', '0', 'pot', '0', 'saldo', '0',
        'info', case when p_opis is null then 's.info' else quote_literal(p_opis) end));
    foreach t in array array['rpromet', 'fpromet', 'cpromet', 'kpromet', 'vpromet'] loop
        perform funkcije.dokument_stavke_kopiraj(t, p_klijent, p_dokid, novi, 'U', '{}');
    end loop;
    return novi;
end;
$$;

-- The writer and time of a row inserted with them left empty.
create or replace function funkcije.vlasnik() returns trigger
language plpgsql as $$
begin
    new.owner_id := coalesce(new.owner_id, funkcije.log());
    new.owner_stamp := coalesce(new.owner_stamp, now());
    return new;
end;
$$;

-- A line written without a status carries its document's.
create or replace function funkcije.stavka_stt() returns trigger
language plpgsql as $$
begin
    if new.stt is not null then
        return new;
    end if;
    execute format('select stt from %I.dokument where kid = $1 and dokid = $2', tg_table_schema)
        into new.stt using new.kid, new.dokid;
    return new;
end;
$$;

-- A status step reaches the lines, which move the stock from unbooked to booked.
create or replace function funkcije.dokument_stt_stavke() returns trigger
language plpgsql as $$
begin
    execute format('update %I.rpromet set stt = $3 where kid = $1 and dokid = $2', tg_table_schema)
        using new.kid, new.dokid, new.stt;
    execute format('update %I.cpromet set stt = $3 where kid = $1 and dokid = $2', tg_table_schema)
        using new.kid, new.dokid, new.stt;
    return null;
end;
$$;

-- The stock rows of the goods lines a statement wrote: quantities of posted documents are
-- booked, of the others unbooked; a receipt's purchase price becomes the object's, and its
-- selling price goes to the price history beside the price it replaces.
create or replace function funkcije.rpromet_lager() returns trigger
language plpgsql as $$
declare
    izvor text := case tg_op
        when 'INSERT' then 'select *, 1 as znak from nova'
        when 'DELETE' then 'select *, -1 as znak from stara'
        else 'select *, 1 as znak from nova union all select *, -1 from stara' end;
begin
    execute format($q$
        insert into %1$I.lager as g (kid, magacin, sifra, knj_ulaz, knj_izlaz, knj_stanje,
                                    rez_ulaz, rez_izlaz, rez_stanje, stanje, nabavna, iznos,
                                    knj_ulaz_stamp, knj_izlaz_stamp, rez_ulaz_stamp, rez_izlaz_stamp)
        select kid, magacin, sifra, ku, ki, ku - ki, ru, ri, ru - ri, ku - ki + ru - ri, nab,
               round((ku - ki + ru - ri) * coalesce(nab, 0), 2),
               case when ku > 0 then now() end, case when ki > 0 then now() end,
               case when ru > 0 then now() end, case when ri > 0 then now() end
        from (select x.kid, x.magacin, x.sifra,
                     sum(case when x.stt = 'K' then x.znak * coalesce(x.ulaz, 0) else 0 end) as ku,
                     sum(case when x.stt = 'K' then x.znak * coalesce(x.izlaz, 0) else 0 end) as ki,
                     sum(case when x.stt = 'K' then 0 else x.znak * coalesce(x.ulaz, 0) end) as ru,
                     sum(case when x.stt = 'K' then 0 else x.znak * coalesce(x.izlaz, 0) end) as ri,
                     (array_agg(round(x.ncena - coalesce(x.rabizn, 0), 2) order by x.dokid desc, x.dokstav desc)
                          filter (where x.znak > 0 and x.tip = 'U' and x.ncena > 0))[1] as nab
              from (%2$s) x
              where x.magacin is not null and x.sifra is not null
              group by x.kid, x.magacin, x.sifra) p
        on conflict (kid, magacin, sifra) do update set
            knj_ulaz = coalesce(g.knj_ulaz, 0) + excluded.knj_ulaz,
            knj_izlaz = coalesce(g.knj_izlaz, 0) + excluded.knj_izlaz,
            knj_stanje = coalesce(g.knj_stanje, 0) + excluded.knj_stanje,
            rez_ulaz = coalesce(g.rez_ulaz, 0) + excluded.rez_ulaz,
            rez_izlaz = coalesce(g.rez_izlaz, 0) + excluded.rez_izlaz,
            rez_stanje = coalesce(g.rez_stanje, 0) + excluded.rez_stanje,
            stanje = coalesce(g.stanje, 0) + excluded.stanje,
            nabavna = coalesce(excluded.nabavna, g.nabavna),
            iznos = round((coalesce(g.stanje, 0) + excluded.stanje)
                          * coalesce(excluded.nabavna, g.nabavna, 0), 2),
            knj_ulaz_stamp = coalesce(excluded.knj_ulaz_stamp, g.knj_ulaz_stamp),
            knj_izlaz_stamp = coalesce(excluded.knj_izlaz_stamp, g.knj_izlaz_stamp),
            rez_ulaz_stamp = coalesce(excluded.rez_ulaz_stamp, g.rez_ulaz_stamp),
            rez_izlaz_stamp = coalesce(excluded.rez_izlaz_stamp, g.rez_izlaz_stamp)
    $q$, tg_table_schema, izvor);
    if tg_op = 'DELETE' then
        execute format($q$
            delete from %1$I.cpromet c using stara s
            where c.kid = s.kid and c.dokid = s.dokid and c.dokstav = s.dokstav and c.tip = 'R'
        $q$, tg_table_schema);
    else
        -- a receipt line's price that differs from the object's is a new price
        execute format($q$
            insert into %1$I.cpromet as c (kid, dokid, dokstav, tip, entitet, id, objekat, sifra,
                                          stt, trzisna, planska, rabat)
            select n.kid, n.dokid, n.dokstav, 'R', 'M', n.magacin, n.magacin, n.sifra, n.stt,
                   n.pcena, coalesce(g.cena, 0), coalesce(n.rabprc, 0)
            from nova n
            left join %1$I.lager g on g.kid = n.kid and g.magacin = n.magacin and g.sifra = n.sifra
            where n.tip = 'U' and n.pcena > 0 and n.magacin is not null and n.sifra is not null
              and n.pcena is distinct from g.cena
            on conflict (kid, dokid, dokstav) do update set sifra = excluded.sifra,
                stt = excluded.stt, trzisna = excluded.trzisna, rabat = excluded.rabat
        $q$, tg_table_schema);
    end if;
    return null;
end;
$$;

-- A price row takes effect in the object's stock row when its document is posted.
create or replace function funkcije.cpromet_cena() returns trigger
language plpgsql as $$
begin
    if new.stt = 'K' and (tg_op = 'INSERT' or old.stt is distinct from 'K')
       and new.objekat is not null and new.sifra is not null then
        execute format('insert into %I.lager as g (kid, magacin, sifra, cena) values ($1, $2, $3, $4) '
                       'on conflict (kid, magacin, sifra) do update set cena = excluded.cena',
                       tg_table_schema)
            using new.kid, new.objekat, new.sifra, new.trzisna;
    end if;
    return null;
end;
$$;

select funkcije.ddl_sve_godine($ddl$
create trigger dokument_vlasnik before insert on @SHEMA.dokument
    for each row execute function funkcije.vlasnik();
create trigger cpromet_vlasnik before insert on @SHEMA.cpromet
    for each row execute function funkcije.vlasnik();
create trigger dokument_stt_stavke after update of stt on @SHEMA.dokument
    for each row when (old.stt is distinct from new.stt)
    execute function funkcije.dokument_stt_stavke();
create trigger rpromet_stt before insert on @SHEMA.rpromet
    for each row execute function funkcije.stavka_stt();
create trigger cpromet_stt before insert on @SHEMA.cpromet
    for each row execute function funkcije.stavka_stt();
create trigger rpromet_lager_unos after insert on @SHEMA.rpromet
    referencing new table as nova
    for each statement execute function funkcije.rpromet_lager();
create trigger rpromet_lager_izmena after update on @SHEMA.rpromet
    referencing old table as stara new table as nova
    for each statement execute function funkcije.rpromet_lager();
create trigger rpromet_lager_brisanje after delete on @SHEMA.rpromet
    referencing old table as stara
    for each statement execute function funkcije.rpromet_lager();
create trigger cpromet_cena after insert or update of stt on @SHEMA.cpromet
    for each row execute function funkcije.cpromet_cena();
$ddl$);
