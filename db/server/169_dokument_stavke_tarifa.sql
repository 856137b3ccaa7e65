-- Goods lines take the tariff of their item and the rate of that tariff on the document's
-- date; the user no longer types a tariff, which had every line of an invoice at tariff 1
-- whatever the item was. Financial lines keep their typed tariff, at its rate on the date.
-- The lines of a posted ("K") document are refused by the server: such a document changes
-- only through its reversal.

-- The tariff of an item of a catalogue and its rate on a date. An item the catalogue does not
-- hold is an error, so a line never stores a tariff of its own invention.
create or replace function funkcije.artikal_tarifa(p_maska text, p_sifra text, p_datum date)
returns table (tarifa int, stopa numeric)
language plpgsql stable as $$
declare
    t int;
begin
    select a.tarifa into t from root.artikli a
     where a.maska = p_maska::bpchar and a.sifra = p_sifra::bpchar;
    if not found then
        raise exception 'Artikal <%> nije u šifarniku artikala <%>.',
            btrim(coalesce(p_sifra, '')), btrim(coalesce(p_maska, ''));
    end if;
    return query
        select t, coalesce((select s.stopa from funkcije.tarstopa(t, p_datum::text) s), 0::numeric);
end;
$$;

-- The tariff field leaves the goods line forms: the item decides it.
delete from root.qformdef where form in ('STV_RU', 'STV_RI', 'STV_MP') and name = 'Tarifa';

-- The typed values of a goods line as one row x, beside the item's tariff and rate a. A script
-- is one line: the texts are written over several here and joined.
with forma (sifra, doinsert, doupdate) as (values
('STV_RU',
 $s$PGEXEC(, "insert into " + bVd:Tabela + " (kid, dokid, dokstav, magacin, sifra, tip, vd, datum, tarifa, stopa, ulaz, ncena, rabprc, rabizn, pcena, osnovica, porez, marizn, marprc, dcena)"
 + " select x.k, x.d, x.n, x.m, x.s, 'U', x.v, x.dt, a.tarifa, a.stopa, x.q, x.c, x.rb, round(x.c*x.rb/100, 6), x.pc, round(x.pc*100/(100+a.stopa), 6), round(x.pc - x.pc*100/(100+a.stopa), 6),"
 + " round(x.pc*100/(100+a.stopa) - x.c*(1-x.rb/100), 6), case when x.c*(1-x.rb/100) = 0 then 0 else round((x.pc*100/(100+a.stopa) - x.c*(1-x.rb/100))*100/(x.c*(1-x.rb/100)), 3) end, x.c"
 + " from (select " + PGDATA(bMb:Klijent) + "::char(3) as k, " + PGDATA(bDokId) + "::char(12) as d, " + PGDATA(DOKCTRLNEWSTAV(bMb:Klijent, bVd:Tabela, bDokId)) + "::int as n,"
 + " " + PGDATA(bMb:Sifra) + "::char(3) as m, " + PGDATA(AllTrim(bDlg:strArtikal)) + "::char(6) as s, " + PGDATA(bVd:Sifra) + "::char(3) as v, " + PGDATA(bHdr:Datum) + "::date as dt,"
 + " " + PGDATA(bDlg:numKolicina) + "::numeric as q, " + PGDATA(bDlg:numCena) + "::numeric as c, " + PGDATA(bDlg:numRabat) + "::numeric as rb, " + PGDATA(bDlg:numProdajna) + "::numeric as pc) x,"
 + " funkcije.artikal_tarifa(" + PGDATA(bMb:Maska) + ", x.s, x.dt) a;")$s$,
 $s$PGEXEC(, "update " + bVd:Tabela + " set sifra=x.s, tarifa=a.tarifa, stopa=a.stopa, ulaz=x.q, ncena=x.c, rabprc=x.rb, rabizn=round(x.c*x.rb/100, 6), pcena=x.pc,"
 + " osnovica=round(x.pc*100/(100+a.stopa), 6), porez=round(x.pc - x.pc*100/(100+a.stopa), 6), marizn=round(x.pc*100/(100+a.stopa) - x.c*(1-x.rb/100), 6),"
 + " marprc=case when x.c*(1-x.rb/100) = 0 then 0 else round((x.pc*100/(100+a.stopa) - x.c*(1-x.rb/100))*100/(x.c*(1-x.rb/100)), 3) end, dcena=x.c"
 + " from (select " + PGDATA(AllTrim(bDlg:strArtikal)) + "::char(6) as s, " + PGDATA(bHdr:Datum) + "::date as dt, " + PGDATA(bDlg:numKolicina) + "::numeric as q,"
 + " " + PGDATA(bDlg:numCena) + "::numeric as c, " + PGDATA(bDlg:numRabat) + "::numeric as rb, " + PGDATA(bDlg:numProdajna) + "::numeric as pc) x,"
 + " funkcije.artikal_tarifa(" + PGDATA(bMb:Maska) + ", x.s, x.dt) a"
 + " where kid=" + PGDATA(bMb:Klijent) + " and dokid=" + PGDATA(bHdr:DokId) + " and dokstav=" + PGDATA(bBdy:RBroj) + ";")$s$),
-- Invoice: the typed price is before the discount; the line keeps it after.
('STV_RI',
 $s$PGEXEC(, "insert into " + bVd:Tabela + " (kid, dokid, dokstav, magacin, sifra, tip, vd, datum, tarifa, stopa, izlaz, rabprc, osnovica, porez, pcena)"
 + " select x.k, x.d, x.n, x.m, x.s, 'I', x.v, x.dt, a.tarifa, a.stopa, x.q, x.rb, round(x.c*(1-x.rb/100), 6), round(x.c*(1-x.rb/100)*a.stopa/100, 6), round(x.c*(1-x.rb/100)*(100+a.stopa)/100, 2)"
 + " from (select " + PGDATA(bMb:Klijent) + "::char(3) as k, " + PGDATA(bDokId) + "::char(12) as d, " + PGDATA(DOKCTRLNEWSTAV(bMb:Klijent, bVd:Tabela, bDokId)) + "::int as n,"
 + " " + PGDATA(bMb:Sifra) + "::char(3) as m, " + PGDATA(AllTrim(bDlg:strArtikal)) + "::char(6) as s, " + PGDATA(bVd:Sifra) + "::char(3) as v, " + PGDATA(bHdr:Datum) + "::date as dt,"
 + " " + PGDATA(bDlg:numKolicina) + "::numeric as q, " + PGDATA(bDlg:numCena) + "::numeric as c, " + PGDATA(bDlg:numRabat) + "::numeric as rb) x,"
 + " funkcije.artikal_tarifa(" + PGDATA(bMb:Maska) + ", x.s, x.dt) a;")$s$,
 $s$PGEXEC(, "update " + bVd:Tabela + " set sifra=x.s, tarifa=a.tarifa, stopa=a.stopa, izlaz=x.q, rabprc=x.rb, osnovica=round(x.c*(1-x.rb/100), 6),"
 + " porez=round(x.c*(1-x.rb/100)*a.stopa/100, 6), pcena=round(x.c*(1-x.rb/100)*(100+a.stopa)/100, 2)"
 + " from (select " + PGDATA(AllTrim(bDlg:strArtikal)) + "::char(6) as s, " + PGDATA(bHdr:Datum) + "::date as dt, " + PGDATA(bDlg:numKolicina) + "::numeric as q,"
 + " " + PGDATA(bDlg:numCena) + "::numeric as c, " + PGDATA(bDlg:numRabat) + "::numeric as rb) x,"
 + " funkcije.artikal_tarifa(" + PGDATA(bMb:Maska) + ", x.s, x.dt) a"
 + " where kid=" + PGDATA(bMb:Klijent) + " and dokid=" + PGDATA(bHdr:DokId) + " and dokstav=" + PGDATA(bBdy:RBroj) + ";")$s$),
-- Day report: the typed price includes VAT.
('STV_MP',
 $s$PGEXEC(, "insert into " + bVd:Tabela + " (kid, dokid, magacin, sifra, tip, vd, datum, tarifa, stopa, izlaz, pcena, osnovica, porez)"
 + " select x.k, x.d, x.m, x.s, 'I', x.v, x.dt, a.tarifa, a.stopa, x.q, x.pc, round(x.pc*100/(100+a.stopa), 6), round(x.pc - x.pc*100/(100+a.stopa), 6)"
 + " from (select " + PGDATA(bMb:Klijent) + "::char(3) as k, " + PGDATA(bDokId) + "::char(12) as d, " + PGDATA(bMb:Sifra) + "::char(3) as m,"
 + " " + PGDATA(AllTrim(bDlg:strArtikal)) + "::char(6) as s, " + PGDATA(bVd:Sifra) + "::char(3) as v, " + PGDATA(bHdr:Datum) + "::date as dt,"
 + " " + PGDATA(bDlg:numKolicina) + "::numeric as q, " + PGDATA(bDlg:numProdajna) + "::numeric as pc) x,"
 + " funkcije.artikal_tarifa(" + PGDATA(bMb:Maska) + ", x.s, x.dt) a;")$s$,
 $s$PGEXEC(, "update " + bVd:Tabela + " set izlaz=" + PGDATA(bDlg:numKolicina) + " where kid=" + PGDATA(bMb:Klijent) + " and dokid=" + PGDATA(bHdr:DokId) + " and dokstav=" + PGDATA(bBdy:RBroj) + ";")$s$)
)
update root.qform q set doinsert = replace(f.doinsert, E'\n', ''), doupdate = replace(f.doupdate, E'\n', '')
  from forma f where q.sifra = f.sifra;

-- Financial lines: the typed tariff at its rate on the document's date.
update root.qform set doinsert = replace(doinsert,
        'coalesce((select stopa from tarife where sifra=" + PGDATA(bDlg:numTarifa) + "), 0) as st',
        'coalesce((select r.stopa from funkcije.tarstopa(" + PGDATA(bDlg:numTarifa) + ", " + PGDATA(bHdr:Datum) + ") r), 0) as st'),
    doupdate = replace(doupdate,
        'coalesce((select stopa from tarife where sifra=" + PGDATA(bDlg:numTarifa) + "), 0) as st',
        'coalesce((select r.stopa from funkcije.tarstopa(" + PGDATA(bDlg:numTarifa) + ", " + PGDATA(bHdr:Datum) + ") r), 0) as st')
 where sifra in ('STV_FU', 'STV_ZT', 'STV_AV', 'STV_IZ');

-- Whether a row version was written by this transaction (or one of its subtransactions): a
-- visible version whose writer is still in progress can only be our own.
create or replace function funkcije.xid_ovde(p_xid xid)
returns bool
language plpgsql volatile as $$
declare
    tek bigint := pg_current_xact_id()::text::bigint;
    x bigint := p_xid::text::bigint;
    pun bigint;
begin
    if x = tek % 4294967296 then
        return true;
    end if;
    -- The full id in the epoch of ours; subtransactions come after the top one.
    pun := (tek / 4294967296) * 4294967296 + x;
    if pun > tek + 2147483648 then
        pun := pun - 4294967296;
    end if;
    return pun > 0 and pg_xact_status(pun::text::xid8) = 'in progress';
end;
$$;

-- Lines of a posted document: refused unless the document became posted in this very
-- transaction (the status step, a reversal writing its new document, the demo's own rows). An
-- update that leaves the columns named in the trigger's arguments as they were (the status
-- stamp, what posting computes) passes.
create or replace function funkcije.stavke_proknjizenog() returns trigger
language plpgsql as $$
declare
    izvor text;
    dok text;
begin
    if tg_op = 'UPDATE' then
        izvor := format('(select o.kid, o.dokid from stare o join nove n on n.oid = o.oid'
                        ' where row(%1$s) is distinct from row(%2$s)'
                        ' union select n.kid, n.dokid from stare o join nove n on n.oid = o.oid'
                        ' where row(%1$s) is distinct from row(%2$s))',
                        (select string_agg(format('o.%I', k), ', ') from unnest(tg_argv) k),
                        (select string_agg(format('n.%I', k), ', ') from unnest(tg_argv) k));
    elsif tg_op = 'INSERT' then
        izvor := '(select kid, dokid from nove)';
    else
        izvor := '(select kid, dokid from stare)';
    end if;
    execute format('select d.dokid from %1$s s join %2$I.dokument d on d.kid = s.kid and d.dokid = s.dokid'
                   ' where d.stt = ''K'' and not funkcije.xid_ovde(d.xmin) limit 1',
                   izvor, tg_table_schema)
       into dok;
    if dok is not null then
        raise exception 'Dokument %-%-% je proknjižen (status "K"): njegove stavke se ne menjaju, dokument se ispravlja stornom.',
            substr(dok, 1, 3), substr(dok, 4, 3), substr(dok, 7)
            using errcode = 'check_violation';
    end if;
    return null;
end;
$$;

-- Three triggers per line table; the update trigger names the columns that were typed. They
-- run before the stock triggers of the same statement (names in order): those post the touched
-- documents again, and a document this transaction wrote passes the guard. An account code
-- changed in the chart is carried into posted lines (102): a new code of the same account, not
-- a new content of the document, so `konto` is not guarded.
select funkcije.ddl_sve_godine(string_agg(format($ddl$
create trigger %1$s_0proknjizen_unos after insert on @SHEMA.%1$s
    referencing new table as nove for each statement
    execute function funkcije.stavke_proknjizenog();
create trigger %1$s_0proknjizen_izmena after update on @SHEMA.%1$s
    referencing old table as stare new table as nove for each statement
    execute function funkcije.stavke_proknjizenog(%2$s);
create trigger %1$s_0proknjizen_brisanje after delete on @SHEMA.%1$s
    referencing old table as stare for each statement
    execute function funkcije.stavke_proknjizenog();
$ddl$, t.tabela, (select string_agg(quote_literal(k), ', ') from unnest(t.kolone) k)), ''))
from (values
    ('rpromet', array['kid', 'dokid', 'dokstav', 'magacin', 'sifra', 'tip', 'vd', 'datum', 'tarifa', 'stopa',
                      'ulaz', 'izlaz', 'ncena', 'rabprc', 'rabizn', 'marprc', 'marizn', 'osnovica', 'porez',
                      'pcena']),
    ('fpromet', array['kid', 'dokid', 'dokstav', 'datum', 'tip', 'vd', 'rac_broj', 'rac_poziv', 'rac_datum',
                      'rac_valuta', 'entitet', 'sifra', 'tarifa', 'stopa', 'osnovica', 'pdv',
                      'priznat', 'dug']),
    ('cpromet', array['kid', 'dokid', 'dokstav', 'tip', 'entitet', 'id', 'objekat', 'sifra', 'trzisna',
                      'planska', 'rabat']),
    ('kpromet', array['kid', 'dokid', 'dokstav']),
    ('vpromet', array['kid', 'dokid', 'dokstav']))
    t (tabela, kolone);
