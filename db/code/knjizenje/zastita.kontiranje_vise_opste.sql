-- zpvdb: function zastita.kontiranje_vise_opste(text,text[])
-- The mass re-post as in 451_knjizenje_masovno.sql, by the same rules as the one above.
create or replace function zastita.kontiranje_vise_opste(p_klijent text, p_dokids text[])
 returns table(dokid text, knjizen boolean)
 language plpgsql
 set jit to 'off'
 set work_mem to '64MB'
 set default_statistics_target to '1'
 set enable_sort to 'on'
as $function$
#variable_conflict use_column
declare
    x text;
    g record;
    -- the model's object accounts: stock, cost of goods sold by the object's kind, a shop's
    -- price difference and included VAT
    m_zal0 text := funkcije.ktomodel_tacno('M', '0', 'U', 'R');
    m_zal1 text := funkcije.ktomodel_tacno('M', '1', 'U', 'R');
    m_ras0 text := funkcije.ktomodel_tacno('M', '0', 'I', 'R');
    m_ras1 text := funkcije.ktomodel_tacno('M', '1', 'I', 'R');
    m_raz text := funkcije.ktomodel_tacno('M', '1', 'U', 'C');
    m_por text := funkcije.ktomodel_tacno('M', '1', 'U', 'P');
    -- the firm's shops, so a line is not joined to the objects to learn whether it is a shop's
    v_mp bpchar[] := array(select m.sifra from root.magacini m
                           where m.klijent = p_klijent::bpchar and m.vrsta = '1');
begin
    drop table if exists pg_temp.kv_dok, pg_temp.kv_red, pg_temp.kv_pdv, pg_temp.kv_model, pg_temp.kv_rp,
                         pg_temp.kv_fu;
    -- the documents posted here, with their kind and the counterpart's and VAT accounts
    create temp table kv_dok on commit drop as
    select d.kid, d.dokid, d.datum, d.vd, d.vid, d.oj, d.objekat, d.entitet, d.sifra, d.rac_broj,
           d.rac_datum, d.rac_valuta, d.rac_poziv, d.csd, d.stt, d.dok_obv, d.dok_vrsta, d.dok_osnov,
           coalesce(d.rac_datum, d.datum) as racd, coalesce(d.rac_valuta, d.rac_datum, d.datum) as racv,
           v.klasa, v.tip, v.vrsta, v.mbroj, v.osnov, nullif(btrim(v.konto), '') as kto_vd,
           z.zona,
           coalesce(v.klasa = 'F' and v.vrsta in ('B', 'G'), false) as novac,
           null::text as protiv, null::text as kto_pdv
    from (select distinct u.id::bpchar as dokid from unnest(p_dokids) u (id)) u
    join dokument d on d.kid = p_klijent::bpchar and d.dokid = u.dokid
    join root.vd_vid v on v.sifra = d.vd and v.vid = d.vid
    cross join lateral (select coalesce(nullif(btrim(d.dok_zona), ''), '0') as zona) z
    -- a journal entry is posted line by line by kontiranje (few, and its rows are its lines)
    where d.stt in ('N', 'K') and v.klasa in ('R', 'F') and not (v.klasa = 'F' and v.vrsta = 'N');
    -- its statistics first, so the checks below join the documents' lines by hashing
    analyze kv_dok;
    -- the goods lines read once: their amounts per document, object, tariff and rate, and in
    -- a shop per item type, which its book keeps apart (only a shop's line looks its item up).
    -- Each amount only where it is used: the purchase value in a receipt, the base of a sale
    -- elsewhere, the selling value and its VAT in a shop; a line's two sides rounded apart
    -- only when it has both. Grouped by hashing: sorting the lines by their document's id
    -- under the collation cost more than the sums.
    perform pg_catalog.set_config('enable_sort', 'off', true);
    create temp table kv_rp on commit drop as
    select r.dokid, r.magacin, r.tarifa, r.stopa, r.mp, r.atip,
           sum(r.nabavna) as nabavna, sum(r.izl_osnovica) as izl_osnovica, sum(r.c) as c,
           sum(r.rv) as rv, sum(round(r.rv * r.stopa / (100 + r.stopa), 2)) as p,
           sum(r.bruto) as bruto, bool_or(r.los) as los
    from (select r.dokid, r.magacin, r.tarifa, r.stopa, r.mp, r.atip, r.los,
                 case when r.dtip = 'U' then round(r.ulaz * (r.ncena - r.rabizn), 2) end as nabavna,
                 case when r.dtip is distinct from 'U' then r.izlaz * r.osnovica end as izl_osnovica,
                 case when r.ulaz = 0 or r.izlaz = 0 then round((r.ulaz - r.izlaz) * r.lager_cena, 2)
                      else round(r.ulaz * r.lager_cena, 2) - round(r.izlaz * r.lager_cena, 2) end as c,
                 case when not r.mp then null
                      when r.ulaz = 0 or r.izlaz = 0 then round((r.ulaz - r.izlaz) * r.pcena, 2)
                      else round(r.ulaz * r.pcena, 2) - round(r.izlaz * r.pcena, 2) end as rv,
                 case when r.izlaz = 0 then 0.00 else round(r.izlaz * r.pcena, 2) end as bruto
          from (select r.*, d.tip as dtip, r.magacin = any (v_mp) as mp,
                       case when r.magacin = any (v_mp)
                            then (select coalesce(nullif(min(x.tip), ''), 'R')
                                  from root.magacini m join root.artikli x on x.maska = m.maska
                                  where m.klijent = d.kid and m.sifra = r.magacin and m.vrsta = '1'
                                    and x.sifra = r.sifra) end as atip,
                       -- an amount that is not a number (or none): a NULL, NaN or an infinity
                       -- carries into the sum (+inf and -inf make NaN), cheaper than comparing
                       coalesce(r.ulaz + r.izlaz + r.ncena + r.rabizn + r.osnovica + r.porez
                                + r.pcena + r.stopa + r.lager_cena, 'NaN')
                           in ('NaN', 'Infinity', '-Infinity') as los
                from kv_dok d join rpromet r on r.kid = d.kid and r.dokid = d.dokid
                where d.klasa = 'R'
                offset 0) r
          offset 0) r
    group by r.dokid, r.magacin, r.tarifa, r.stopa, r.mp, r.atip;
    perform pg_catalog.set_config('enable_sort', 'on', true);
    -- a line amount that is not a number leaves its document to kontiranje
    delete from kv_dok d
    where d.klasa = 'R'
          and exists (select 1 from kv_rp r where r.dokid = d.dokid and r.los)
       or d.klasa = 'F'
          and exists (select 1 from fpromet f where f.kid = d.kid and f.dokid = d.dokid
                        and coalesce(f.dug + f.pdv + f.priznat + f.osnovica + f.stopa, 'NaN')
                            in ('NaN', 'Infinity', '-Infinity'));
    delete from kv_rp r where r.los;
    -- the model's accounts once per combination, not per document
    create temp table kv_model on commit drop as
    select x.entitet, x.zona, x.tip, x.vrsta,
           funkcije.ktomodel_konto(x.entitet, x.zona, x.tip, x.vrsta) as protiv,
           funkcije.ktomodel_konto('F', x.zona, x.tip, 'R') as kto_pdv
    from (select distinct entitet, zona, tip, vrsta from kv_dok where not novac) x;
    if (select count(*) from kv_model) = 1 then
        update kv_dok d set protiv = k.protiv, kto_pdv = k.kto_pdv
        from kv_model k where not d.novac and (k.protiv is not null or k.kto_pdv is not null);
    else
        update kv_dok d set protiv = k.protiv, kto_pdv = k.kto_pdv
        from kv_model k
        where not d.novac and d.entitet is not distinct from k.entitet and d.zona = k.zona
          and d.tip is not distinct from k.tip and d.vrsta is not distinct from k.vrsta;
    end if;
    -- a document's id is matched, never ordered by a name: no collation to compare
    create unique index on kv_dok (dokid collate "C");
    analyze kv_dok;
    analyze kv_rp;

    -- the others one by one, first, so that their faults are told as kontiranje tells them
    for x in select u.id from unnest(p_dokids) u (id)
             where not exists (select 1 from kv_dok k where k.dokid = u.id::bpchar)
             order by u.id loop
        dokid := x;
        knjizen := funkcije.kontiranje(p_klijent, x);
        return next;
    end loop;

    -- the VAT per document and tariff by pdv_robe's rule, from the lines' sums above (not by
    -- reading the lines again); pdv tells the rows that go to pdvnalog
    create temp table kv_pdv on commit drop as
    select r.dokid, r.tarifa, r.stopa, x.osnovica, x.porez, x.porez as priznat,
           d.tip = 'U' and d.entitet = 'N' as bez_protiv, d.tip::text as tip
    from (select r.dokid, r.tarifa, r.stopa, sum(r.nabavna) as nabavna,
                 round(sum(r.izl_osnovica), 2) as neto, sum(r.bruto) as bruto
          from kv_rp r group by r.dokid, r.tarifa, r.stopa) r
    join kv_dok d on d.dokid = r.dokid
    left join root.magacini m on m.klijent = d.kid and m.sifra = d.objekat
    cross join lateral zastita.pdv_robe_iznos(d.tip, d.entitet, coalesce(m.vrsta = '1', false), r.stopa,
                                              r.nabavna, r.neto, r.bruto) x
    where d.tip <> 'N';
    -- the lines of invoices, costs and advances with their share of the VAT
    create temp table kv_fu on commit drop as
    select u.*
    from zastita.pdv_usluga(p_klijent, array(select k.dokid::text from kv_dok k
                                              where k.klasa = 'F' and not k.novac)) u;
    analyze kv_fu;
    insert into kv_pdv (dokid, tarifa, stopa, osnovica, porez, priznat, bez_protiv, tip)
    select u.dokid, u.tarifa, u.stopa, sum(u.iznos - u.porez), sum(u.porez), sum(u.priznat), false, 'F'
    from kv_fu u
    group by u.dokid, u.tarifa, u.stopa;
    analyze kv_pdv;

    -- the ledger rows in the order kontiranje writes them: blok, kljuc, stav, pod, t (the VAT
    -- rows' tariffs); valuta a money line's own due date, broj and rdatum the invoice it settles
    create temp table kv_red (dokid char(12), blok int, kljuc text, stav int, pod int, konto text,
                              ent text, sif text, dug numeric, pot numeric, c numeric,
                              t int not null default 0, valuta date, broj text, rdatum date) on commit drop;
    -- goods: the stock of each object the lines name, its cost of goods sold
    insert into kv_red
    select a.dokid, 1, a.magacin::text, 0, u.pod, u.konto, u.ent, u.sif, u.dug, u.pot,
       case when u.pod = 1 then a.c else 0 end
    from (select r.dokid, r.magacin, sum(r.c) as c, sum(r.rv) as rv, sum(r.p) as p
          from kv_rp r
          where r.magacin is not null
          group by r.dokid, r.magacin) a
    join kv_dok d on d.dokid = a.dokid
    left join root.magacini m on m.klijent = d.kid and m.sifra = a.magacin
    cross join lateral (select coalesce(m.vrsta = '1', false) as mp,
                               case when m.vrsta = '1' then '1' else '0' end as zona,
                               case when d.tip = 'U' or d.tip = 'N' and a.magacin <> d.objekat
                                    then 1 else 0 end as v_d) x
    -- only the rows a document has are worked out (a list of values would work out all four)
    cross join lateral (
        select 1,
               coalesce(nullif(btrim(m.konto), ''), case when d.tip = 'U' then d.kto_vd end,
                        case when x.zona = '1' then m_zal1 else m_zal0 end),
               ''::text, ''::text,
               case when x.mp then x.v_d * a.rv else x.v_d * a.c end,
               case when x.mp then -(1 - x.v_d) * a.rv else -(1 - x.v_d) * a.c end
        union all
        select 2, coalesce(nullif(btrim(m.kto_razlike), ''), m_raz),
               '', '', -(1 - x.v_d) * (a.rv - a.p - a.c), x.v_d * (a.rv - a.p - a.c)
        where x.mp
        union all
        select 3, coalesce(nullif(btrim(m.kto_poreza), ''), m_por), '', '', -(1 - x.v_d) * a.p, x.v_d * a.p
        where x.mp
        union all
        select 4, coalesce(nullif(btrim(m.kto_rashoda), ''), case when x.zona = '1' then m_ras1 else m_ras0 end),
               '', '', -a.c, 0::numeric
        where d.tip = 'I'
    ) u (pod, konto, ent, sif, dug, pot);
    analyze kv_red;
    -- goods: the counterpart, revenue and VAT, or what a transfer does not bring anywhere
    insert into kv_red
    select d.dokid, 2, '', 0, u.pod, u.konto, u.ent, u.sif, u.dug, u.pot, 0
    from kv_dok d
    left join (select t.dokid, sum(t.osnovica) as osn, sum(t.porez) as pdv from kv_pdv t
               group by t.dokid) t0 on t0.dokid = d.dokid
    cross join lateral (select coalesce(t0.osn, 0) as osn, coalesce(t0.pdv, 0) as pdv) t
    left join (select r.dokid, sum(r.c) as c from kv_red r group by r.dokid) c0 on c0.dokid = d.dokid
    cross join lateral (select coalesce(c0.c, 0) as c) c
    cross join lateral (
        select 2, d.protiv, d.entitet::text, d.sifra::text, 0::numeric, c.c + t.pdv where d.tip = 'U'
        union all
        select 1, (select coalesce(nullif(btrim(m.kto_rashoda), ''),
                                   case when m.vrsta = '1' then m_ras1 else m_ras0 end, m_ras0)
                   from (select 1) one
                   left join root.magacini m on m.klijent = d.kid and m.sifra = d.objekat),
               '', '', -c.c, 0::numeric where d.tip = 'N'
        union all
        select 1, d.protiv, d.entitet::text, d.sifra::text, t.osn + t.pdv, 0::numeric where coalesce(d.tip not in ('U', 'N'), true)
        union all
        select 2, coalesce((select nullif(btrim(m.kto_prihoda), '') from root.magacini m
                            where d.mbroj = 'M' and m.klijent = d.kid and m.sifra = d.objekat), d.kto_vd),
               '', '', 0::numeric, t.osn where coalesce(d.tip not in ('U', 'N'), true)
    ) u (pod, konto, ent, sif, dug, pot)
    where d.klasa = 'R';
    -- the VAT per tariff, its tariff the analytic: after the stock and before the counterpart
    -- of a receipt, after the revenue of a sale, before the counterpart of the others
    insert into kv_red (dokid, blok, kljuc, stav, pod, konto, ent, sif, dug, pot, c, t)
    select d.dokid, 2, '', 0, case when d.klasa = 'R' and coalesce(d.tip not in ('U', 'N'), true) then 3 else 1 end,
           d.kto_pdv, case when p.tarifa is null then '' else 'F' end, coalesce(p.tarifa::text, ''),
           case when d.tip = 'U' then p.porez else 0 end, case when d.tip = 'U' then 0 else p.porez end, 0,
           row_number() over (partition by p.dokid collate "C" order by p.tarifa, p.stopa)
    from kv_pdv p join kv_dok d on d.dokid = p.dokid
    where case when p.tip = 'F' then p.osnovica <> 0 or p.porez <> 0
               else p.porez <> 0 or not p.bez_protiv and p.osnovica <> 0 end;
    -- money (bank, cash): each line on its own account, the kind's account against them
    insert into kv_red (dokid, blok, kljuc, stav, pod, konto, ent, sif, dug, pot, c, valuta, broj, rdatum)
    select d.dokid, 1, '', f.dokstav, 0, coalesce(nullif(btrim(f.konto), ''), d.kto_vd)::text,
           coalesce(nullif(f.entitet, ''), d.entitet)::text,
           coalesce(nullif(btrim(f.sifra), ''), d.sifra)::text,
           greatest(round(f.dug, 2), 0), greatest(-round(f.dug, 2), 0), 0, f.rac_valuta,
           nullif(btrim(f.rac_broj), ''), case when nullif(btrim(f.rac_broj), '') is not null then f.rac_datum end
    from kv_dok d join fpromet f on f.kid = d.kid and f.dokid = d.dokid
    where d.novac;
    insert into kv_red
    select d.dokid, 2, '', 0, 0, d.kto_vd::text, '', '', greatest(-s.iznos, 0), greatest(s.iznos, 0), 0
    from kv_dok d
    left join (select r.dokid, sum(r.dug - r.pot) as iznos from kv_red r where r.blok = 1
               group by r.dokid) s0 on s0.dokid = d.dokid
    cross join lateral (select coalesce(s0.iznos, 0) as iznos) s
    where d.novac;
    -- invoices, costs and advances: the base per account, the VAT, the counterpart
    insert into kv_red
    select a.dokid, 1, a.konto, 0, 0, a.konto, '', '',
           case when d.tip = 'U' then a.osnovica else 0 end,
           case when d.tip = 'U' then 0 else a.osnovica end, 0
    from (select u.dokid,
                 case when d.vrsta = 'T' then d.kto_vd else coalesce(u.konto, d.kto_vd) end as konto,
                 sum(u.iznos - u.porez) as osnovica
          from kv_dok d join kv_fu u on u.dokid = d.dokid
          group by 1, 2) a
    join kv_dok d on d.dokid = a.dokid;
    insert into kv_red
    select d.dokid, 2, '', 0, u.pod, u.konto, u.ent, u.sif, u.dug, u.pot, 0
    from kv_dok d
    left join (select t.dokid, sum(t.osnovica) as osn, sum(t.porez) as pdv from kv_pdv t
               group by t.dokid) t0 on t0.dokid = d.dokid
    cross join lateral (select coalesce(t0.osn, 0) as osn, coalesce(t0.pdv, 0) as pdv) t
    cross join lateral (values
        (2, d.protiv, d.entitet::text, d.sifra::text,
         case when d.tip = 'U' then 0 else t.osn + t.pdv end,
         case when d.tip = 'U' then t.osn + t.pdv else 0 end)
    ) u (pod, konto, ent, sif, dug, pot)
    where d.klasa = 'F' and not d.novac;

    analyze kv_red;
    -- a non-zero amount without an account, told as kontiranje tells it
    select r.dokid, r.dug + r.pot as iznos, d.vd, d.vid, d.entitet, d.zona, d.tip, d.vrsta into g
    from kv_red r join kv_dok d on d.dokid = r.dokid
    where r.konto is null and (r.dug <> 0 or r.pot <> 0)
    order by r.dokid, r.blok, r.kljuc, r.stav, r.pod, r.t limit 1;
    if found then
        raise exception 'Dokument %: nije određen konto za iznos % (vrsta %/%, model %/%/%/%).',
            g.dokid, g.iznos, g.vd, g.vid, g.entitet, g.zona, g.tip, g.vrsta;
    end if;

    -- the rows as posting writes them (the types of the tables); a document whose rows are
    -- there as written keeps them, and a re-post of unchanged documents writes nothing
    drop table if exists pg_temp.kv_gk, pg_temp.kv_pn, pg_temp.kv_nove;
    create temp table kv_gk (like gknjiga) on commit drop;
    -- with what the table gives a row written so: the columns' defaults, a customer's row the
    -- document's payment reference (gknjiga_poziv)
    insert into kv_gk (kid, dokid, dokstav, datum, vd, vid, oj, konto, entitet, sifra,
                       rac_broj, rac_datum, rac_valuta, rac_poziv, poziv, dug, pot, csd, kurs,
                       devdug, devpot, stt, oid)
    select d.kid, d.dokid,
           row_number() over (partition by r.dokid collate "C"
                              order by r.blok, r.kljuc, r.stav, r.pod, r.t),
           d.datum, d.vd, d.vid, d.oj, r.konto, nullif(r.ent, ''), nullif(btrim(r.sif), ''),
           coalesce(r.broj, d.rac_broj), coalesce(r.rdatum, d.racd), coalesce(r.valuta, d.racv), d.rac_poziv,
           case when nullif(r.ent, '')::char(1) = 'K' then d.rac_poziv end,
           r.dug, r.pot, coalesce(d.csd, 'RSD'), 1, 0, 0, d.stt, 0
    from kv_red r join kv_dok d on d.dokid = r.dokid
    where r.dug <> 0 or r.pot <> 0;
    create temp table kv_pn (like pdvnalog) on commit drop;
    insert into kv_pn (kid, dokid, oj, mbroj, objekat, datum, rac_datum, rac_broj, entitet,
                       sifra, vd, vid, tip, zona, obveznik, vrsta, osnov, tarifa, stopa, konto,
                       osnovica, porez, priznat, stt, oid)
    select d.kid, d.dokid, d.oj, d.mbroj, d.objekat, d.datum, funkcije.pdv_datum(d.rac_datum, d.datum),
           d.rac_broj, d.entitet, d.sifra, d.vd, d.vid, d.tip, d.zona, coalesce(d.dok_obv, '1'),
           coalesce(d.dok_vrsta, d.vrsta), coalesce(d.dok_osnov, d.osnov), t.tarifa, t.stopa,
           d.kto_pdv, t.osnovica, t.porez, t.priznat, d.stt, 0
    from kv_pdv t join kv_dok d on d.dokid = t.dokid
    where case when t.tip = 'F' then t.osnovica <> 0 or t.porez <> 0
               else t.porez <> 0 or not t.bez_protiv and t.osnovica <> 0 end;
    analyze kv_gk;
    analyze kv_pn;
    -- the documents to write again: those whose rows there and rows to write differ as
    -- multisets (a row on one side only, or there twice). The rows to write are distinct (a
    -- document's row number, or tariff and rate, is its own), so they are the same as those
    -- there when both count alike and each row to write has its equal there (matched as "is
    -- not distinct from" matches): one hashed look-up per row instead of grouping both sides
    -- by every column (hashed too: the planner cannot tell how many rows match)
    perform pg_catalog.set_config('enable_sort', 'off', true);
    create temp table kv_nove on commit drop as
    select coalesce(e.dokid, n.dokid) as dokid
    from (select k.dokid, count(*) as n
          from kv_dok d join gknjiga k on k.kid = d.kid and k.dokid = d.dokid
          group by k.dokid) e
    full join (select n.dokid, count(*) as n from kv_gk n group by n.dokid) n on n.dokid = e.dokid
    left join (select n.dokid, count(*) as n
               from kv_gk n
               where exists (select 1 from gknjiga k
                             where k.kid = n.kid and k.dokid = n.dokid and k.dokstav = n.dokstav
                               and (k.datum, k.vd, k.vid, k.oj, k.konto, k.entitet, k.sifra,
                                    k.rac_broj, k.rac_datum, k.rac_valuta, k.rac_poziv, k.poziv,
                                    k.dug, k.pot, k.csd, k.kurs, k.devdug, k.devpot, k.stt)
                                   is not distinct from
                                   (n.datum, n.vd, n.vid, n.oj, n.konto, n.entitet, n.sifra,
                                    n.rac_broj, n.rac_datum, n.rac_valuta, n.rac_poziv, n.poziv,
                                    n.dug, n.pot, n.csd, n.kurs, n.devdug, n.devpot, n.stt))
               group by n.dokid) i on i.dokid = n.dokid
    where e.n is distinct from n.n or i.n is distinct from n.n
    union
    select coalesce(e.dokid, n.dokid)
    from (select k.dokid, count(*) as n
          from kv_dok d join pdvnalog k on k.kid = d.kid and k.dokid = d.dokid
          group by k.dokid) e
    full join (select n.dokid, count(*) as n from kv_pn n group by n.dokid) n on n.dokid = e.dokid
    left join (select n.dokid, count(*) as n
               from kv_pn n
               where exists (select 1 from pdvnalog k
                             where k.kid = n.kid and k.dokid = n.dokid
                               and (k.tarifa, k.stopa, k.oj, k.mbroj, k.objekat, k.datum,
                                    k.rac_datum, k.rac_broj, k.entitet, k.sifra, k.vd, k.vid,
                                    k.tip, k.zona, k.obveznik, k.vrsta, k.osnov, k.konto,
                                    k.osnovica, k.porez, k.priznat, k.stt)
                                   is not distinct from
                                   (n.tarifa, n.stopa, n.oj, n.mbroj, n.objekat, n.datum,
                                    n.rac_datum, n.rac_broj, n.entitet, n.sifra, n.vd, n.vid,
                                    n.tip, n.zona, n.obveznik, n.vrsta, n.osnov, n.konto,
                                    n.osnovica, n.porez, n.priznat, n.stt))
               group by n.dokid) i on i.dokid = n.dokid
    where e.n is distinct from n.n or i.n is distinct from n.n;
    perform pg_catalog.set_config('enable_sort', 'on', true);
    analyze kv_nove;

    -- the others' rows written again, in the order posting writes them
    delete from gknjiga k using kv_dok d
    where k.kid = d.kid and k.dokid = d.dokid
      and exists (select 1 from kv_nove i where i.dokid = d.dokid);
    delete from pdvnalog k using kv_dok d
    where k.kid = d.kid and k.dokid = d.dokid
      and exists (select 1 from kv_nove i where i.dokid = d.dokid);
    insert into gknjiga (kid, dokid, dokstav, datum, vd, vid, oj, konto, entitet, sifra,
                         rac_broj, rac_datum, rac_valuta, rac_poziv, dug, pot, csd, stt)
    select n.kid, n.dokid, n.dokstav, n.datum, n.vd, n.vid, n.oj, n.konto, n.entitet, n.sifra,
           n.rac_broj, n.rac_datum, n.rac_valuta, n.rac_poziv, n.dug, n.pot, n.csd, n.stt
    from kv_gk n
    where exists (select 1 from kv_nove i where i.dokid = n.dokid)
    order by n.dokid collate "C", n.dokstav;
    insert into pdvnalog (kid, dokid, oj, mbroj, objekat, datum, rac_datum, rac_broj, entitet,
                          sifra, vd, vid, tip, zona, obveznik, vrsta, osnov, tarifa, stopa, konto,
                          osnovica, porez, priznat, stt)
    select n.kid, n.dokid, n.oj, n.mbroj, n.objekat, n.datum, n.rac_datum, n.rac_broj, n.entitet,
           n.sifra, n.vd, n.vid, n.tip, n.zona, n.obveznik, n.vrsta, n.osnov, n.tarifa, n.stopa,
           n.konto, n.osnovica, n.porez, n.priznat, n.stt
    from kv_pn n
    where exists (select 1 from kv_nove i where i.dokid = n.dokid)
    order by n.dokid collate "C", n.tarifa, n.stopa;

    perform zastita.analitika_proveri(p_klijent, array(select k.dokid::text from kv_dok k));
    -- every document balances; its totals go to its header (its ledger rows are those of kv_gk
    -- now, written or kept as they were: no need to read the ledger again)
    select d.dokid, s.dug, s.pot into g
    from kv_dok d
    join (select k.dokid, sum(k.dug) as dug, sum(k.pot) as pot from kv_gk k group by k.dokid) s
      on s.dokid = d.dokid
    where s.dug <> s.pot order by d.dokid limit 1;
    if found then
        raise exception 'Dokument %: duguje % i potražuje % se ne slažu.', g.dokid, g.dug, g.pot;
    end if;
    update dokument x set dug = s.dug, pot = s.pot, saldo = s.dug - s.pot
    from (select d.kid, d.dokid, coalesce(sum(k.dug), 0) as dug, coalesce(sum(k.pot), 0) as pot
          from kv_dok d left join kv_gk k on k.dokid = d.dokid
          group by d.kid, d.dokid) s
    where x.kid = s.kid and x.dokid = s.dokid and (x.dug, x.pot, x.saldo) is distinct from (s.dug, s.pot, s.dug - s.pot);

    return query select d.dokid::text, true from kv_dok d order by d.dokid;
    -- kv_dok, kv_rp, kv_gk and kv_pn stay to the end of the transaction: the books of these
    -- documents are written from them (funkcije.knjige_obnovi_vise)
    drop table pg_temp.kv_red, pg_temp.kv_pdv, pg_temp.kv_model, pg_temp.kv_nove, pg_temp.kv_fu;
end;
$function$;
revoke all on function zastita.kontiranje_vise_opste(text,text[]) from public;
