-- zpvdb: function zastita.kontiranje_vise_opste(text,text[])
-- The posting's rules, the only body of them: the ledger and VAT rows of the given documents
-- (one, when zastita.kontiranje_dokumenta posts one; many in the mass re-post), written anew
-- from their lines by the class of their kind, by a few statements over work tables. A
-- document being entered ("U") loses its rows and its price changes' kept stock. Any fault
-- raises, so the call posts all of its documents or none; a fault is told as posting the
-- document alone tells it: first for those that are not goods or money documents in "N" or
-- "K" (price changes, journal entries, those being entered, of an undefined kind or with an
-- amount that is not a number), in id order, each with all of its checks, then for the others
-- check by check. The work tables are the session's, made
-- once and emptied by the next call, so that the plans of the statements stay: one document's
-- are kept from call to call (made for a few rows, by the keys), many documents' are made for
-- their rows.
create or replace function zastita.kontiranje_vise_opste(p_klijent text, p_dokids text[])
 returns table(dokid text, knjizen boolean)
 language plpgsql
 set jit to 'off'
 set work_mem to '64MB'
 set default_statistics_target to '1'
 set enable_sort to 'on'
 set enable_seqscan to 'on'
 set plan_cache_mode to 'auto'
as $function$
#variable_conflict use_column
declare
    x text;
    g record;
    -- the model's object accounts: stock, cost of goods sold by the object's kind, a shop's
    -- price difference and included VAT
    m_zal0 text;
    m_zal1 text;
    m_ras0 text;
    m_ras1 text;
    m_raz text;
    m_por text;
    -- the firm's shops, so a line is not joined to the objects to learn whether it is a shop's
    v_mp bpchar[];
    v_rod text[];   -- what the rules take the documents as (kv_dok.rod)
    -- many documents: each work table's statistics are made from its rows and every statement
    -- planned for them, as for a new table; a few: the plans made once for a few rows are kept
    mnogo bool := coalesce(pg_catalog.cardinality(p_dokids), 0) >= 100;
    analiza bool;
    v_u bpchar[];   -- the documents being entered
begin
    if pg_catalog.to_regclass('pg_temp.kv_dok') is null then
        -- the documents posted here, with their kind, what the rules take them as (rod: R
        -- goods, B money, F invoices, costs and advances, N a journal entry, C a price change)
        -- and the counterpart's and VAT accounts; skupno the goods and money documents in "N"
        -- and "K", whose books are written from these tables
        create temp table kv_dok (kid char(3), dokid char(12), datum date, vd char(3), vid char(1),
                                  oj char(3), objekat char(3), entitet char(1), sifra text,
                                  rac_broj text, rac_datum date, rac_valuta date, rac_poziv text,
                                  csd char(3), stt char(1), oblik char(1), dok_obv char(1),
                                  dok_vrsta char(1), dok_osnov text, racd date, racv date,
                                  klasa char(1), tip char(1), vrsta char(1), mbroj char(1),
                                  osnov text, kto_vd text, zona text, novac bool, rod text,
                                  definisan bool, skupno bool, protiv text, kto_pdv text);
        create temp table kv_rp (dokid char(12), magacin char(3), tarifa int, stopa numeric, mp bool,
                                 atip text, nabavna numeric, izl_osnovica numeric, c numeric,
                                 rv numeric, p numeric, bruto numeric, los bool);
        create temp table kv_model (entitet char(1), zona text, tip char(1), vrsta char(1),
                                    protiv text, kto_pdv text);
        create temp table kv_pdv (dokid char(12), tarifa int, stopa numeric, osnovica numeric,
                                  porez numeric, priznat numeric, bez_protiv bool, tip text);
        create temp table kv_fu (dokid char(12), dokstav int, konto text, tarifa int, stopa numeric,
                                 iznos numeric, porez numeric, priznat numeric);
        -- the ledger rows in the order posting writes them: blok, kljuc, stav, pod, t (the VAT
        -- rows' tariffs); valuta a money or journal line's own due date, broj and rdatum the
        -- invoice it settles
        create temp table kv_red (dokid char(12), blok int, kljuc text, stav int, pod int, konto text,
                                  ent text, sif text, dug numeric, pot numeric, c numeric,
                                  t int not null default 0, valuta date, broj text, rdatum date);
        -- a price change's lines: the stock held on its date and its value at the change
        create temp table kv_cs (dokid char(12), dokstav int, objekat char(3), sifra char(6),
                                 kolicina numeric, iznos numeric, porez numeric, stopa numeric);
        create temp table kv_gk (like gknjiga);
        create temp table kv_pn (like pdvnalog);
        create temp table kv_nove (dokid char(12));
        -- each document's faults, told by faza in the order posting one document meets them;
        -- sam: not a goods or money document in "N" or "K", whose faults are told first
        create temp table kv_greska (dokid char(12), faza int, sam bool, poruka text);
        analiza := true;
    elsif (select pg_catalog.count(*) from pg_catalog.pg_class c
           where c.relnamespace = pg_catalog.pg_my_temp_schema() and c.relkind = 'r'
             and c.relowner = (select r.oid from pg_catalog.pg_roles r where r.rolname = current_user)
             and c.relname = any ('{kv_dok,kv_rp,kv_model,kv_pdv,kv_fu,kv_red,kv_cs,kv_gk,kv_pn,kv_nove,kv_greska}'::name[]))
          <> 11 then
        -- tables of these names the session made itself are never used: a trigger of theirs
        -- would run as the owner of the posting
        raise exception 'Knjiženje nije moguće: radne tabele knjiženja u ovoj sesiji nije napravilo knjiženje.';
    else
        -- a few documents after many: their statistics once, then the plans are kept
        analiza := mnogo or coalesce((select not (c.reltuples >= 0 and c.reltuples < 100) from pg_catalog.pg_class c
                                      where c.oid = 'pg_temp.kv_dok'::regclass), true);
    end if;
    -- the last posting's rows (the tables' are kept from call to call: emptied at the end of a
    -- transaction they cost more than deleting the few rows of one document); many are
    -- truncated, which makes the plans again as the statistics do
    if analiza then
        truncate pg_temp.kv_dok, pg_temp.kv_rp, pg_temp.kv_model, pg_temp.kv_pdv, pg_temp.kv_fu,
                 pg_temp.kv_red, pg_temp.kv_cs, pg_temp.kv_gk, pg_temp.kv_pn, pg_temp.kv_nove,
                 pg_temp.kv_greska;
    else
        delete from pg_temp.kv_dok;
        delete from pg_temp.kv_rp;
        delete from pg_temp.kv_model;
        delete from pg_temp.kv_pdv;
        delete from pg_temp.kv_fu;
        delete from pg_temp.kv_red;
        delete from pg_temp.kv_cs;
        delete from pg_temp.kv_gk;
        delete from pg_temp.kv_pn;
        delete from pg_temp.kv_nove;
        delete from pg_temp.kv_greska;
    end if;
    if mnogo then
        perform pg_catalog.set_config('plan_cache_mode', 'force_custom_plan', true);
    else
        -- every row read by its key
        perform pg_catalog.set_config('plan_cache_mode', 'force_generic_plan', true);
        perform pg_catalog.set_config('enable_seqscan', 'off', true);
    end if;

    insert into kv_dok
    select d.kid, d.dokid, d.datum, d.vd, d.vid, d.oj, d.objekat, d.entitet, d.sifra, d.rac_broj,
           d.rac_datum, d.rac_valuta, d.rac_poziv, d.csd, d.stt, d.oblik, d.dok_obv, d.dok_vrsta,
           d.dok_osnov, coalesce(d.rac_datum, d.datum), coalesce(d.rac_valuta, d.rac_datum, d.datum),
           v.klasa, v.tip, v.vrsta, v.mbroj, v.osnov, nullif(btrim(v.konto), ''), z.zona,
           coalesce(v.klasa = 'F' and v.vrsta in ('B', 'G'), false),
           case when v.klasa = 'R' then 'R'
                when v.klasa = 'F' and v.vrsta in ('B', 'G') then 'B'
                when v.klasa = 'F' and v.vrsta = 'N' then 'N'
                when v.klasa = 'F' then 'F'
                when v.klasa = 'C' then 'C' end,
           v.sifra is not null,
           coalesce(d.stt in ('N', 'K') and v.klasa in ('R', 'F') and not (v.klasa = 'F' and v.vrsta = 'N'), false),
           null, null
    from (select distinct u.id::bpchar as dokid from unnest(p_dokids) u (id)) u
    join dokument d on d.kid = p_klijent::bpchar and d.dokid = u.dokid
    left join root.vd_vid v on v.sifra = d.vd and v.vid = d.vid
    cross join lateral (select coalesce(nullif(btrim(d.dok_zona), ''), '0') as zona) z;
    if analiza then
        analyze pg_temp.kv_dok;
    end if;
    -- a document that is not there
    insert into kv_greska
    select u.id::bpchar, 1, true, pg_catalog.format('Dokument %s ne postoji.', u.id)
    from unnest(p_dokids) u (id)
    where not exists (select 1 from kv_dok k where k.dokid = u.id::bpchar);

    -- a document being entered has no rows: its price changes no longer hold stock
    v_u := array(select k.dokid from kv_dok k where k.stt = 'U');
    if pg_catalog.cardinality(v_u) > 0 then
        delete from gknjiga k where k.kid = p_klijent::bpchar and k.dokid = any (v_u);
        delete from pdvnalog k where k.kid = p_klijent::bpchar and k.dokid = any (v_u);
        for g in delete from cpromet_stanje s using cpromet p
                  where s.kid = p_klijent::bpchar and s.dokid = any (v_u) and p.kid = s.kid
                    and p.dokid = s.dokid and p.dokstav = s.dokstav
                  returning p.objekat, p.sifra loop
            perform funkcije.lager_iznos(p_klijent::bpchar, g.objekat, g.sifra, null, null);
        end loop;
        update dokument x set dug = 0, pot = 0, saldo = 0
         where x.kid = p_klijent::bpchar and x.dokid = any (v_u) and (x.dug, x.pot, x.saldo) is distinct from (0, 0, 0);
        delete from kv_dok k where k.stt = 'U';
    end if;
    -- a kind that is not defined, or whose class is not posted
    insert into kv_greska
    select k.dokid, case when k.definisan then 6 else 3 end, true,
           case when k.definisan
                then pg_catalog.format('Dokument %s: klasa vrste <%s> se ne knjiži.', k.dokid,
                                       coalesce(k.klasa::text, '<NULL>'))
                else pg_catalog.format('Dokument %s: vrsta %s/%s nije definisana.', k.dokid, k.vd, k.vid) end
    from kv_dok k
    where k.rod is null;

    -- only the statements of the documents' kinds run
    v_rod := array(select distinct k.rod from kv_dok k where k.rod is not null);
    if v_rod && array['R', 'C'] then
        m_zal0 := funkcije.ktomodel_tacno('M', '0', 'U', 'R');
        m_zal1 := funkcije.ktomodel_tacno('M', '1', 'U', 'R');
        m_ras0 := funkcije.ktomodel_tacno('M', '0', 'I', 'R');
        m_ras1 := funkcije.ktomodel_tacno('M', '1', 'I', 'R');
        m_raz := funkcije.ktomodel_tacno('M', '1', 'U', 'C');
        m_por := funkcije.ktomodel_tacno('M', '1', 'U', 'P');
        v_mp := array(select m.sifra from root.magacini m where m.klijent = p_klijent::bpchar and m.vrsta = '1');
    end if;
    -- the goods lines read once: their amounts per document, object, tariff and rate, and in
    -- a shop per item type, which its book keeps apart (only a shop's line looks its item up).
    -- Each amount only where it is used: the purchase value in a receipt, the base of a sale
    -- elsewhere, the selling value and its VAT in a shop; a line's two sides rounded apart
    -- only when it has both. Grouped by hashing: sorting the lines by their document's id
    -- under the collation cost more than the sums.
    if 'R' = any (v_rod) then
        perform pg_catalog.set_config('enable_sort', 'off', true);
        insert into kv_rp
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
                    where d.rod = 'R'
                    offset 0) r
              offset 0) r
        group by r.dokid, r.magacin, r.tarifa, r.stopa, r.mp, r.atip;
        perform pg_catalog.set_config('enable_sort', 'on', true);
    end if;
    -- an empty or non-finite amount is never read as nothing: its first line and column are
    -- named (a sum of the amounts is empty, NaN or infinite when one of them is)
    insert into kv_greska
    select d.dokid, 4, true,
           pg_catalog.format('Dokument %s, stavka %s: iznos %s je prazan ili nije broj.', d.dokid, s.dokstav, s.kolona)
    from kv_dok d
    cross join lateral (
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
        from rpromet r
        where d.klasa = 'R' and r.kid = d.kid and r.dokid = d.dokid
          and coalesce(r.ulaz + r.izlaz + r.ncena + r.rabizn + r.osnovica + r.porez + r.pcena
                       + r.stopa + r.lager_cena, 'NaN') in ('NaN', 'Infinity', '-Infinity')
        union all
        select f.dokstav,
               case when f.dug is null or f.dug in ('NaN', 'Infinity', '-Infinity') then 'dug'
                    when f.pdv is null or f.pdv in ('NaN', 'Infinity', '-Infinity') then 'pdv'
                    when f.priznat is null or f.priznat in ('NaN', 'Infinity', '-Infinity') then 'priznat'
                    when f.osnovica is null or f.osnovica in ('NaN', 'Infinity', '-Infinity') then 'osnovica'
                    else 'stopa' end
        from fpromet f
        where d.klasa = 'F' and f.kid = d.kid and f.dokid = d.dokid
          and coalesce(f.dug + f.pdv + f.priznat + f.osnovica + f.stopa, 'NaN') in ('NaN', 'Infinity', '-Infinity')
        union all
        select p.dokstav,
               case when p.trzisna is null or p.trzisna in ('NaN', 'Infinity', '-Infinity') then 'trzisna'
                    else 'planska' end
        from cpromet p
        where d.klasa = 'C' and p.kid = d.kid and p.dokid = d.dokid
          and coalesce(p.trzisna + p.planska, 'NaN') in ('NaN', 'Infinity', '-Infinity')
        order by 1 limit 1) s
    where d.rod in ('B', 'F', 'N', 'C') or d.rod = 'R' and exists (select 1 from kv_rp r where r.dokid = d.dokid and r.los);
    -- a journal line with an amount and no account
    insert into kv_greska
    select d.dokid, 5, true, pg_catalog.format('Dokument %s, stavka %s: konto nije upisan.', d.dokid, s.dokstav)
    from kv_dok d
    cross join lateral (select f.dokstav from fpromet f
                        where f.kid = d.kid and f.dokid = d.dokid and nullif(btrim(f.konto), '') is null
                          and round(f.dug, 2) <> 0
                        order by f.dokstav limit 1) s
    where d.rod = 'N' and not exists (select 1 from kv_greska e where e.dokid = d.dokid);
    -- a document with a fault is posted no further
    delete from kv_dok d where exists (select 1 from kv_greska e where e.dokid = d.dokid);
    delete from kv_rp r where r.los;
    if analiza then
        analyze pg_temp.kv_dok;
        analyze pg_temp.kv_rp;
    end if;
    -- the model's accounts once per combination, not per document
    if v_rod && array['R', 'F'] then
        insert into kv_model
        select x.entitet, x.zona, x.tip, x.vrsta,
               funkcije.ktomodel_konto(x.entitet, x.zona, x.tip, x.vrsta) as protiv,
               funkcije.ktomodel_konto('F', x.zona, x.tip, 'R') as kto_pdv
        from (select distinct entitet, zona, tip, vrsta from kv_dok where rod in ('R', 'F')) x;
        if (select count(*) from kv_model) = 1 then
            update kv_dok d set protiv = k.protiv, kto_pdv = k.kto_pdv
            from kv_model k where d.rod in ('R', 'F') and (k.protiv is not null or k.kto_pdv is not null);
        else
            update kv_dok d set protiv = k.protiv, kto_pdv = k.kto_pdv
            from kv_model k
            where d.rod in ('R', 'F') and d.entitet is not distinct from k.entitet and d.zona = k.zona
              and d.tip is not distinct from k.tip and d.vrsta is not distinct from k.vrsta;
        end if;
    end if;
    if analiza then
        analyze pg_temp.kv_dok;
    end if;

    -- the VAT per document and tariff by pdv_robe's rule, from the lines' sums above (not by
    -- reading the lines again); pdv tells the rows that go to pdvnalog
    if 'R' = any (v_rod) then
        insert into kv_pdv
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
    end if;
    if 'F' = any (v_rod) then
        -- the lines of invoices, costs and advances with their share of the VAT
        insert into kv_fu
        select u.*
        from zastita.pdv_usluga(p_klijent, array(select k.dokid::text from kv_dok k where k.rod = 'F')) u;
        if analiza then
            analyze pg_temp.kv_fu;
        end if;
        insert into kv_pdv (dokid, tarifa, stopa, osnovica, porez, priznat, bez_protiv, tip)
        select u.dokid, u.tarifa, u.stopa, sum(u.iznos - u.porez), sum(u.porez), sum(u.priznat), false, 'F'
        from kv_fu u
        group by u.dokid, u.tarifa, u.stopa;
        if analiza then
            analyze pg_temp.kv_pdv;
        end if;
    end if;

    if 'R' = any (v_rod) then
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
        if analiza then
            analyze pg_temp.kv_red;
        end if;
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
    end if;
    if v_rod && array['R', 'F'] then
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
    end if;
    if 'B' = any (v_rod) then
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
    end if;
    if 'F' = any (v_rod) then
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
        where d.rod = 'F';
    end if;

    if 'N' = any (v_rod) then
        -- a journal entry: each line is one ledger row as it was typed, nothing against them; a
        -- reversal's lines (form "S", amounts negated) stay on the original's sides
        insert into kv_red (dokid, blok, kljuc, stav, pod, konto, ent, sif, dug, pot, c, valuta, broj, rdatum)
        select d.dokid, 1, '', f.dokstav, 0, nullif(btrim(f.konto), '')::text,
               case when coalesce(f.entitet, '') = 'N' then '' else coalesce(f.entitet, '')::text end,
               coalesce(btrim(f.sifra), ''),
               case when i.s * i.iznos > 0 then i.iznos else 0 end,
               case when i.s * i.iznos < 0 then -i.iznos else 0 end, 0,
               coalesce(f.rac_valuta, f.rac_datum), nullif(btrim(f.rac_broj), ''), f.rac_datum
        from kv_dok d
        join fpromet f on f.kid = d.kid and f.dokid = d.dokid
        cross join lateral (select round(f.dug, 2) as iznos, case when d.oblik = 'S' then -1 else 1 end as s) i
        where d.rod = 'N';
    end if;
    if 'C' = any (v_rod) then
        -- a price change: the stock the object held of each item on the change's date, kept from
        -- the first posting on, and its value at the difference of the prices
        insert into kv_cs
        select c.dokid, c.dokstav, c.objekat, c.sifra, k.kolicina, q.iznos,
               round(q.iznos * k.stopa / (100 + k.stopa), 2), k.stopa
        from kv_dok d
        join cpromet c on c.kid = d.kid and c.dokid = d.dokid
        left join cpromet_stanje cs on cs.kid = c.kid and cs.dokid = c.dokid and cs.dokstav = c.dokstav
        cross join lateral (
            select coalesce(cs.kolicina,
                            (select coalesce(sum(r.ulaz - r.izlaz), 0) from rpromet r
                             join dokument x on x.kid = r.kid and x.dokid = r.dokid
                             where r.kid = c.kid and r.magacin = c.objekat and r.sifra = c.sifra
                               and x.stt in ('N', 'K') and x.datum <= d.datum)) as kolicina,
                   coalesce(cs.stopa, funkcije.nivelacija_stopa(c.kid, c.objekat, c.sifra, d.datum)) as stopa) k
        cross join lateral (select round(k.kolicina * (c.trzisna - c.planska), 2) as iznos) q
        where d.rod = 'C' and c.objekat is not null and c.sifra is not null;
        insert into cpromet_stanje as x (kid, dokid, dokstav, kolicina, iznos, porez, stopa)
        select p_klijent::bpchar, c.dokid, c.dokstav, c.kolicina, c.iznos, c.porez, c.stopa
        from kv_cs c
        order by c.dokid, c.dokstav
        on conflict (kid, dokid, dokstav) do update
            set iznos = excluded.iznos, porez = excluded.porez, stopa = excluded.stopa
        where (x.iznos, x.porez, x.stopa) is distinct from (excluded.iznos, excluded.porez, excluded.stopa);
        -- in a retail object the value goes to the stock (the object's account, else the kind's)
        -- against the price difference and the VAT it includes
        insert into kv_red (dokid, blok, kljuc, stav, pod, konto, ent, sif, dug, pot, c)
        select c.dokid, 1, '', c.dokstav, u.pod, u.konto, '', '', u.dug, u.pot, 0
        from kv_cs c
        join kv_dok d on d.dokid = c.dokid
        left join root.magacini m on m.klijent = d.kid and m.sifra = c.objekat
        cross join lateral (values
            (1, coalesce(nullif(btrim(m.konto), ''), d.kto_vd, m_zal1), c.iznos, 0::numeric),
            (2, coalesce(nullif(btrim(m.kto_razlike), ''), m_raz), 0::numeric, c.iznos - c.porez),
            (3, coalesce(nullif(btrim(m.kto_poreza), ''), m_por), 0::numeric, c.porez)) u (pod, konto, dug, pot)
        where funkcije.objekat_maloprodaja(d.kid, c.objekat);
        for g in select c.objekat, c.sifra from kv_cs c order by c.dokid, c.dokstav loop
            perform funkcije.lager_iznos(p_klijent::bpchar, g.objekat, g.sifra, null, null);
        end loop;
    end if;

    -- a non-zero amount without an account
    insert into kv_greska
    select distinct on (r.dokid) r.dokid, 7, not d.skupno,
           pg_catalog.format('Dokument %s: nije određen konto za iznos %s (vrsta %s/%s, model %s/%s/%s/%s).',
                             d.dokid, r.dug + r.pot, d.vd, d.vid, coalesce(d.entitet::text, '<NULL>'), d.zona,
                             coalesce(d.tip::text, '<NULL>'), coalesce(d.vrsta::text, '<NULL>'))
    from kv_red r join kv_dok d on d.dokid = r.dokid
    where r.konto is null and (r.dug <> 0 or r.pot <> 0)
    order by r.dokid, r.blok, r.kljuc, r.stav, r.pod, r.t;
    delete from kv_dok d where exists (select 1 from kv_greska e where e.dokid = d.dokid);

    -- the rows as posting writes them (the types of the tables); a document whose rows are
    -- there as written keeps them, and a re-post of unchanged documents writes nothing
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
    if analiza then
        analyze pg_temp.kv_gk;
        analyze pg_temp.kv_pn;
    end if;
    -- the documents to write again: those whose rows there and rows to write differ as
    -- multisets (a row on one side only, or there twice). The rows to write are distinct (a
    -- document's row number, or tariff and rate, is its own), so they are the same as those
    -- there when both count alike and each row to write has its equal there (matched as "is
    -- not distinct from" matches): one hashed look-up per row instead of grouping both sides
    -- by every column (hashed too: the planner cannot tell how many rows match)
    perform pg_catalog.set_config('enable_sort', 'off', true);
    insert into kv_nove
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
    if analiza then
        analyze pg_temp.kv_nove;
    end if;

    if exists (select 1 from kv_nove) then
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
    end if;

    -- every document balances
    insert into kv_greska
    select d.dokid, 9, not d.skupno,
           pg_catalog.format('Dokument %s: duguje %s i potražuje %s se ne slažu.', d.dokid, s.dug, s.pot)
    from kv_dok d
    join (select k.dokid, sum(k.dug) as dug, sum(k.pot) as pot from kv_gk k group by k.dokid) s
      on s.dokid = d.dokid
    where s.dug <> s.pot;

    -- the faults as posting each document alone tells them: first of those that are not goods
    -- or money documents in "N" or "K", in id order, each with its own check of the analytics
    for g in select o.dokid
             from (select k.dokid from kv_dok k where not k.skupno
                   union
                   select e.dokid from kv_greska e where e.sam) o
             order by o.dokid loop
        select e.poruka into x from kv_greska e where e.dokid = g.dokid and e.faza < 8 order by e.faza limit 1;
        if found then
            raise exception '%', x;
        end if;
        perform zastita.analitika_proveri(p_klijent, array[g.dokid::text]);
        select e.poruka into x from kv_greska e where e.dokid = g.dokid and e.faza = 9;
        if found then
            raise exception '%', x;
        end if;
    end loop;
    -- then of the others, check by check
    select e.poruka into x from kv_greska e where e.faza = 7 order by e.dokid limit 1;
    if found then
        raise exception '%', x;
    end if;
    perform zastita.analitika_proveri(p_klijent, array(select k.dokid::text from kv_dok k where k.skupno));
    select e.poruka into x from kv_greska e where e.faza = 9 order by e.dokid limit 1;
    if found then
        raise exception '%', x;
    end if;
    -- the totals go to the headers (a document's ledger rows are those of kv_gk now, written
    -- or kept as they were: no need to read the ledger again)
    update dokument x set dug = s.dug, pot = s.pot, saldo = s.dug - s.pot
    from (select d.kid, d.dokid, coalesce(sum(k.dug), 0) as dug, coalesce(sum(k.pot), 0) as pot
          from kv_dok d left join kv_gk k on k.dokid = d.dokid
          group by d.kid, d.dokid) s
    where x.kid = s.kid and x.dokid = s.dokid and (x.dug, x.pot, x.saldo) is distinct from (s.dug, s.pot, s.dug - s.pot);

    -- those first, in id order (those being entered not posted), then the others
    return query select u.id, not coalesce(u.id::bpchar = any (v_u), false)
                 from unnest(p_dokids) u (id)
                 where not exists (select 1 from kv_dok k where k.dokid = u.id::bpchar and k.skupno)
                 order by u.id;
    return query select d.dokid::text, true from kv_dok d where d.skupno order by d.dokid;
    -- kv_dok, kv_rp, kv_gk and kv_pn keep the documents posted together to the end of the
    -- transaction: their books are written from them (funkcije.knjige_obnovi_vise), the
    -- others' from their rows
    delete from kv_dok d where not d.skupno;
end;
$function$;
revoke all on function zastita.kontiranje_vise_opste(text,text[]) from public;
