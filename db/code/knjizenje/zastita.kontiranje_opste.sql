-- zpvdb: function zastita.kontiranje_opste(text,text)
-- Posts a document of the year on the search path: its ledger and VAT rows are written anew
-- from its lines, by the class of its kind. A document being entered ("U") has none. Any
-- fault raises, so a statement posting many documents posts all of them or none. Every row
-- it reads or writes is one document's, found by key, with plans made once (the costs that
-- forbidding a scan puts on a plan would otherwise have it planned anew, even compiled, on
-- every call).
create or replace function zastita.kontiranje_opste(p_klijent text, p_dokid text)
 returns boolean
 language plpgsql
 set enable_seqscan to 'off'
 set jit to 'off'
 set plan_cache_mode to 'force_generic_plan'
as $function$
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
    vl date[] := '{}';   -- a money line's own due date (rows past the lines take the document's)
    rb text[] := '{}';   -- and the invoice it settles, with its date (a journal line's own)
    rd date[] := '{}';
    dg numeric[] := '{}';
    pt numeric[] := '{}';
    -- the VAT rows, one per tariff
    tarife int[] := '{}';
    stope numeric[] := '{}';
    osnovice numeric[] := '{}';
    porezi numeric[] := '{}';
    priznati numeric[] := '{}';
    i int;
    v_c numeric := 0;   -- cost of the goods the lines move
    v_kol numeric;
    v_d int;
    v_greska bool := false;
    v_izn numeric;
    v_por numeric;
    st record;
    v_racd date;   -- the invoice date of every row
    v_racv date;   -- the due date of rows without their own
begin
    select * into d from dokument where kid = p_klijent::bpchar and dokid = p_dokid::bpchar;
    if not found then
        raise exception 'Dokument % ne postoji.', p_dokid;
    end if;
    delete from gknjiga where kid = d.kid and dokid = d.dokid;
    delete from pdvnalog where kid = d.kid and dokid = d.dokid;
    if d.stt = 'U' then
        for st in delete from cpromet_stanje x using cpromet p
                   where x.kid = d.kid and x.dokid = d.dokid and p.kid = x.kid and p.dokid = x.dokid
                     and p.dokstav = x.dokstav
                   returning p.objekat, p.sifra loop
            perform funkcije.lager_iznos(d.kid, st.objekat, st.sifra, null, null);
        end loop;
        update dokument set dug = 0, pot = 0, saldo = 0
         where kid = d.kid and dokid = d.dokid and (dug, pot, saldo) is distinct from (0, 0, 0);
        return false;
    end if;
    select * into v from root.vd_vid where sifra = d.vd and vid = d.vid;
    if not found then
        raise exception 'Dokument %: vrsta %/% nije definisana.', p_dokid, d.vd, d.vid;
    end if;
    -- an empty or non-finite amount is never read as nothing (a sum of the amounts is empty,
    -- NaN or infinite when one of them is)
    if v.klasa = 'R' then
        select r.dokstav,
               case when r.ulaz is null or r.ulaz in ('NaN', 'Infinity', '-Infinity') then 'ulaz'
                    when r.izlaz is null or r.izlaz in ('NaN', 'Infinity', '-Infinity') then 'izlaz'
                    when r.ncena is null or r.ncena in ('NaN', 'Infinity', '-Infinity') then 'ncena'
                    when r.rabizn is null or r.rabizn in ('NaN', 'Infinity', '-Infinity') then 'rabizn'
                    when r.osnovica is null or r.osnovica in ('NaN', 'Infinity', '-Infinity') then 'osnovica'
                    when r.porez is null or r.porez in ('NaN', 'Infinity', '-Infinity') then 'porez'
                    when r.pcena is null or r.pcena in ('NaN', 'Infinity', '-Infinity') then 'pcena'
                    when r.stopa is null or r.stopa in ('NaN', 'Infinity', '-Infinity') then 'stopa'
                    else 'lager_cena' end as kolona
          into st
          from rpromet r
         where r.kid = d.kid and r.dokid = d.dokid
           and coalesce(r.ulaz + r.izlaz + r.ncena + r.rabizn + r.osnovica + r.porez + r.pcena
                        + r.stopa + r.lager_cena, 'NaN') in ('NaN', 'Infinity', '-Infinity')
         order by r.dokstav limit 1;
        v_greska := found;
    elsif v.klasa = 'F' then
        select f.dokstav,
               case when f.dug is null or f.dug in ('NaN', 'Infinity', '-Infinity') then 'dug'
                    when f.pdv is null or f.pdv in ('NaN', 'Infinity', '-Infinity') then 'pdv'
                    when f.priznat is null or f.priznat in ('NaN', 'Infinity', '-Infinity') then 'priznat'
                    when f.osnovica is null or f.osnovica in ('NaN', 'Infinity', '-Infinity') then 'osnovica'
                    else 'stopa' end as kolona
          into st
          from fpromet f
         where f.kid = d.kid and f.dokid = d.dokid
           and coalesce(f.dug + f.pdv + f.priznat + f.osnovica + f.stopa, 'NaN') in ('NaN', 'Infinity', '-Infinity')
         order by f.dokstav limit 1;
        v_greska := found;
    elsif v.klasa = 'C' then
        select p.dokstav,
               case when p.trzisna is null or p.trzisna in ('NaN', 'Infinity', '-Infinity') then 'trzisna'
                    else 'planska' end as kolona
          into st
          from cpromet p
         where p.kid = d.kid and p.dokid = d.dokid
           and coalesce(p.trzisna + p.planska, 'NaN') in ('NaN', 'Infinity', '-Infinity')
         order by p.dokstav limit 1;
        v_greska := found;
    end if;
    if v_greska then
        raise exception 'Dokument %, stavka %: iznos % je prazan ili nije broj.', p_dokid, st.dokstav, st.kolona;
    end if;
    v_zona := coalesce(nullif(btrim(d.dok_zona), ''), '0');
    v_racd := coalesce(d.rac_datum, d.datum);
    v_racv := coalesce(d.rac_valuta, v_racd);
    v_ulaz := v.tip = 'U';
    kto_vd := nullif(btrim(v.konto), '');
    if v.klasa = 'R' then
        protiv := funkcije.ktomodel_konto(d.entitet, v_zona, v.tip, v.vrsta);
        kto_pdv := funkcije.ktomodel_konto('F', v_zona, v.tip, 'R');
        -- per tariff, from its total: receipts at the purchase value (no VAT on stock without
        -- a counterpart), issues at the selling base and its VAT
        for l in
            select t.tarifa, t.stopa, t.osnovica, t.porez
            from zastita.pdv_robe(p_klijent, array[p_dokid]) t
            order by t.tarifa, t.stopa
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
        -- the stock of each object the lines move, at cost, or in a retail object at the
        -- selling price with its price difference and the VAT it includes; what leaves at
        -- cost is the cost of goods sold
        for l in
            select a.magacin, x.mp,
                   coalesce(nullif(btrim(m.konto), ''), case when v_ulaz then kto_vd end,
                            (select nullif(btrim(km.konto), '') from root.ktomodel km
                             where km.entitet = 'M' and km.zona = x.zona and km.tip = 'U' and km.vrsta = 'R')) as k_zaliha,
                   case when x.mp then coalesce(nullif(btrim(m.kto_razlike), ''),
                                                (select nullif(btrim(km.konto), '') from root.ktomodel km
                             where km.entitet = 'M' and km.zona = '1' and km.tip = 'U' and km.vrsta = 'C')) end as k_razlika,
                   case when x.mp then coalesce(nullif(btrim(m.kto_poreza), ''),
                                                (select nullif(btrim(km.konto), '') from root.ktomodel km
                             where km.entitet = 'M' and km.zona = '1' and km.tip = 'U' and km.vrsta = 'P')) end as k_porez,
                   case when v.tip = 'I' then coalesce(nullif(btrim(m.kto_rashoda), ''),
                                                       (select nullif(btrim(km.konto), '') from root.ktomodel km
                             where km.entitet = 'M' and km.zona = x.zona and km.tip = 'I' and km.vrsta = 'R')) end as k_rashod,
                   a.c, a.rv, a.p
            from (select r.magacin,
                         sum(round(r.ulaz * r.lager_cena, 2) - round(r.izlaz * r.lager_cena, 2)) as c,
                         sum(round(r.ulaz * r.pcena, 2) - round(r.izlaz * r.pcena, 2)) as rv,
                         sum(round((round(r.ulaz * r.pcena, 2) - round(r.izlaz * r.pcena, 2)) * r.stopa
                                   / (100 + r.stopa), 2)) as p
                  from rpromet r
                  where r.kid = d.kid and r.dokid = d.dokid and r.magacin is not null
                  group by r.magacin) a
            left join root.magacini m on m.klijent = d.kid and m.sifra = a.magacin
            cross join lateral (select coalesce(m.vrsta = '1', false) as mp,
                                       case when m.vrsta = '1' then '1' else '0' end as zona) x
            order by a.magacin
        loop
            v_c := v_c + l.c;
            -- each row on its own side (a reversal writes the same sides negated): stock comes
            -- in on the debit in receipts and in the object a transfer sends to
            if v_ulaz or v.tip = 'N' and l.magacin <> d.objekat then
                v_d := 1;
            else
                v_d := 0;
            end if;
            if l.mp then
                k := k || l.k_zaliha || l.k_razlika || l.k_porez;
                dg := dg || (v_d * l.rv) || (-(1 - v_d) * (l.rv - l.p - l.c)) || (-(1 - v_d) * l.p);
                pt := pt || (-(1 - v_d) * l.rv) || (v_d * (l.rv - l.p - l.c)) || (v_d * l.p);
                e := e || ''::text || ''::text || ''::text;
                s := s || ''::text || ''::text || ''::text;
            else
                k := k || l.k_zaliha;
                dg := dg || (v_d * l.c);
                pt := pt || (-(1 - v_d) * l.c);
                e := e || ''::text;
                s := s || ''::text;
            end if;
            if v.tip = 'I' then
                k := k || l.k_rashod;
                dg := dg || -l.c;
                pt := pt || 0::numeric;
                e := e || ''::text;
                s := s || ''::text;
            end if;
        end loop;
        if v_ulaz then
            -- the VAT per tariff, its tariff the analytic
            k := k || array_fill(kto_pdv, array[cardinality(tarife)]);
            e := e || array(select case when t is null then '' else 'F' end from unnest(tarife) t);
            s := s || array(select coalesce(t::text, '') from unnest(tarife) t);
            dg := dg || porezi;
            pt := pt || array_fill(0::numeric, array[cardinality(tarife)]);
            k := k || protiv;
            dg := dg || 0::numeric;
            pt := pt || (v_c + v_pdv);
            e := e || d.entitet::text;
            s := s || d.sifra::text;
        elsif v.tip = 'N' then
            -- a transfer moves cost between objects; only what does not arrive is spent
            k := k || (select coalesce(nullif(btrim(m.kto_rashoda), ''),
                                       funkcije.ktomodel_tacno('M', case when m.vrsta = '1' then '1' else '0' end, 'I', 'R'),
                                       funkcije.ktomodel_tacno('M', '0', 'I', 'R'))
                       from (select 1) one
                       left join root.magacini m on m.klijent = d.kid and m.sifra = d.objekat);
            dg := dg || -v_c;
            pt := pt || 0::numeric;
            e := e || ''::text;
            s := s || ''::text;
        else
            -- goods sold: the revenue account of the object the document is numbered at, else
            -- the kind's
            k := k || protiv || coalesce((select nullif(btrim(m.kto_prihoda), '') from root.magacini m
                                          where v.mbroj = 'M' and m.klijent = d.kid and m.sifra = d.objekat),
                                         kto_vd);
            dg := dg || (v_osn + v_pdv) || 0::numeric;
            pt := pt || 0::numeric || v_osn;
            e := e || d.entitet::text || ''::text;
            s := s || d.sifra::text || ''::text;
            k := k || array_fill(kto_pdv, array[cardinality(tarife)]);
            e := e || array(select case when t is null then '' else 'F' end from unnest(tarife) t);
            s := s || array(select coalesce(t::text, '') from unnest(tarife) t);
            dg := dg || array_fill(0::numeric, array[cardinality(tarife)]);
            pt := pt || porezi;
        end if;
    elsif v.klasa = 'F' and v.vrsta in ('B', 'G') then
        -- money: each line on its own account, the kind's (bank or cash) account against them
        for l in
            select coalesce(nullif(btrim(f.konto), ''), kto_vd) as konto,
                   coalesce(nullif(f.entitet, ''), d.entitet) as entitet,
                   coalesce(nullif(btrim(f.sifra), ''), d.sifra) as sifra, round(f.dug, 2) as iznos,
                   f.rac_valuta, nullif(btrim(f.rac_broj), '') as rac_broj, f.rac_datum
            from fpromet f where f.kid = d.kid and f.dokid = d.dokid order by f.dokstav
        loop
            k := k || l.konto::text;
            vl := vl || l.rac_valuta;
            rb := rb || l.rac_broj;
            rd := rd || case when l.rac_broj is not null then l.rac_datum end;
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
    elsif v.klasa = 'F' and v.vrsta = 'N' then
        -- a journal entry: each line is one ledger row as it was typed, nothing against them;
        -- a reversal's lines (form "S", amounts negated) stay on the original's sides
        v_d := case when d.oblik = 'S' then -1 else 1 end;
        for l in
            select f.dokstav, nullif(btrim(f.konto), '') as konto, coalesce(f.entitet, '') as entitet,
                   coalesce(btrim(f.sifra), '') as sifra, round(f.dug, 2) as iznos,
                   nullif(btrim(f.rac_broj), '') as rac_broj, f.rac_datum, f.rac_valuta
            from fpromet f where f.kid = d.kid and f.dokid = d.dokid order by f.dokstav
        loop
            if l.konto is null and l.iznos <> 0 then
                raise exception 'Dokument %, stavka %: konto nije upisan.', p_dokid, l.dokstav;
            end if;
            k := k || l.konto::text;
            e := e || case when l.entitet = 'N' then '' else l.entitet::text end;
            s := s || l.sifra::text;
            dg := dg || case when v_d * l.iznos > 0 then l.iznos else 0 end;
            pt := pt || case when v_d * l.iznos < 0 then -l.iznos else 0 end;
            vl := vl || coalesce(l.rac_valuta, l.rac_datum);
            rb := rb || l.rac_broj;
            rd := rd || l.rac_datum;
        end loop;
    elsif v.klasa = 'F' then
        -- invoices, costs and advances: the base on the lines' accounts (cost kinds always on
        -- the kind's), the VAT per tariff from its total on the direction's account, the whole
        -- against the counterpart; the lines share the VAT out (zastita.pdv_usluga)
        protiv := funkcije.ktomodel_konto(d.entitet, v_zona, v.tip, v.vrsta);
        kto_pdv := funkcije.ktomodel_konto('F', v_zona, v.tip, 'R');
        for l in
            select case when v.vrsta = 'T' then kto_vd else coalesce(t.konto, kto_vd) end as konto,
                   sum(t.iznos - t.porez) as osnovica
            from zastita.pdv_usluga(p_klijent, array[p_dokid]) t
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
            select t.tarifa, t.stopa, sum(t.iznos - t.porez) as osnovica, sum(t.porez) as porez,
                   sum(t.priznat) as priznat
            from zastita.pdv_usluga(p_klijent, array[p_dokid]) t
            group by t.tarifa, t.stopa order by t.tarifa, t.stopa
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
        k := k || array_fill(kto_pdv, array[cardinality(tarife)]);
        e := e || array(select case when t is null then '' else 'F' end from unnest(tarife) t);
        s := s || array(select coalesce(t::text, '') from unnest(tarife) t);
        dg := dg || case when v_ulaz then porezi else array_fill(0::numeric, array[cardinality(tarife)]) end;
        pt := pt || case when v_ulaz then array_fill(0::numeric, array[cardinality(tarife)]) else porezi end;
        k := k || protiv;
        e := e || d.entitet::text;
        s := s || d.sifra::text;
        if v_ulaz then
            dg := dg || 0::numeric;
            pt := pt || (v_osn + v_pdv);
        else
            dg := dg || (v_osn + v_pdv);
            pt := pt || 0::numeric;
        end if;
    elsif v.klasa = 'C' then
        -- a price change: the stock the object held of each item on the change's date, kept
        -- from the first posting on; in a retail object its value at the difference of the
        -- prices goes to the stock against the price difference and the VAT it includes
        for l in
            select c.dokstav, c.objekat, c.sifra, c.trzisna - c.planska as razlika,
                   cs.kolicina as sacuvano,
                   (select coalesce(sum(r.ulaz - r.izlaz), 0) from rpromet r
                    join dokument x on x.kid = r.kid and x.dokid = r.dokid
                    where r.kid = c.kid and r.magacin = c.objekat and r.sifra = c.sifra
                      and x.stt in ('N', 'K') and x.datum <= d.datum) as drzi,
                   coalesce(cs.stopa, funkcije.nivelacija_stopa(c.kid, c.objekat, c.sifra, d.datum)) as stopa
            from cpromet c
            left join cpromet_stanje cs on cs.kid = c.kid and cs.dokid = c.dokid and cs.dokstav = c.dokstav
            where c.kid = d.kid and c.dokid = d.dokid and c.objekat is not null and c.sifra is not null
            order by c.dokstav
        loop
            v_kol := coalesce(l.sacuvano, l.drzi);
            v_izn := round(v_kol * l.razlika, 2);
            v_por := round(v_izn * l.stopa / (100 + l.stopa), 2);
            insert into cpromet_stanje as x (kid, dokid, dokstav, kolicina, iznos, porez, stopa)
            values (d.kid, d.dokid, l.dokstav, v_kol, v_izn, v_por, l.stopa)
            on conflict (kid, dokid, dokstav) do update
                set iznos = excluded.iznos, porez = excluded.porez, stopa = excluded.stopa
            where (x.iznos, x.porez, x.stopa) is distinct from (excluded.iznos, excluded.porez, excluded.stopa);
            if funkcije.objekat_maloprodaja(d.kid, l.objekat) then
                select coalesce(nullif(btrim(m.konto), ''), kto_vd,
                                funkcije.ktomodel_tacno('M', '1', 'U', 'R')),
                       coalesce(nullif(btrim(m.kto_razlike), ''), funkcije.ktomodel_tacno('M', '1', 'U', 'C')),
                       coalesce(nullif(btrim(m.kto_poreza), ''), funkcije.ktomodel_tacno('M', '1', 'U', 'P'))
                  into kto_vd, protiv, kto_pdv
                  from (select 1) one
                  left join root.magacini m on m.klijent = d.kid and m.sifra = l.objekat;
                k := k || kto_vd || protiv || kto_pdv;
                dg := dg || v_izn || 0::numeric || 0::numeric;
                pt := pt || 0::numeric || (v_izn - v_por) || v_por;
                e := e || ''::text || ''::text || ''::text;
                s := s || ''::text || ''::text || ''::text;
            end if;
            perform funkcije.lager_iznos(d.kid, l.objekat, l.sifra, null, null);
        end loop;
        kto_pdv := null;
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
           nullif(u.ent, ''), nullif(btrim(u.sif), ''), coalesce(u.broj, d.rac_broj), coalesce(u.rdatum, v_racd),
           coalesce(u.valuta, v_racv), d.rac_poziv, u.dug, u.pot, coalesce(d.csd, 'RSD'), d.stt
    from unnest(k, e, s, dg, pt, vl, rb, rd) with ordinality u (konto, ent, sif, dug, pot, valuta, broj, rdatum, n)
    where u.dug <> 0 or u.pot <> 0;
    perform zastita.analitika_proveri(p_klijent, array[p_dokid]);
    insert into pdvnalog (kid, dokid, oj, mbroj, objekat, datum, rac_datum, rac_broj, entitet,
                          sifra, vd, vid, tip, zona, obveznik, vrsta, osnov, tarifa, stopa, konto,
                          osnovica, porez, priznat, stt)
    select d.kid, d.dokid, d.oj, v.mbroj, d.objekat, d.datum, funkcije.pdv_datum(d.rac_datum, d.datum),
           d.rac_broj, d.entitet, d.sifra, d.vd, d.vid, v.tip, v_zona, coalesce(d.dok_obv, '1'),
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
$function$;
revoke all on function zastita.kontiranje_opste(text,text) from public;
