-- General-ledger inquiries: the indexes their reads need, the daily balance of one account,
-- the module's menu rows and its three report definitions.

-- The inquiries read the ledger of one firm by account (balances, the analytic turnover, the
-- card), by analytic across accounts (a partner's or a customer's turnover) and by one of the
-- three dates. Amounts are carried in the card's index, so a card is read from the index alone;
-- a line without an analytic is the card of the empty one. A case, not coalesce: under the firm
-- policy only conditions the server deems leakproof reach the index, and coalesce is not one.
select funkcije.ddl_sve_godine($ddl$
create index gknjiga_kartica on @SHEMA.gknjiga
    (kid, konto, (case when entitet is null then '' else entitet end),
     (case when sifra is null then '' else sifra end), datum) include (dug, pot);
create index gknjiga_analitika on @SHEMA.gknjiga (kid, entitet, sifra, konto);
create index gknjiga_rac_datum on @SHEMA.gknjiga (kid, rac_datum);
create index gknjiga_datum on @SHEMA.gknjiga (kid, datum);
$ddl$);

-- The balance of one account of a firm on every calendar day from the day of its first line
-- (by invoice date) up to a day, the day's lines included: days without lines carry the balance
-- on, so the average of the rows is the average balance per day and their count the days.
-- Typed arguments: no statement text of the caller runs inside the server. It reads with the
-- caller's rights (the firm policy of gknjiga holds) in the year on the caller's search path.
create or replace function funkcije.saldo_gk(p_kid text, p_konto text, p_datum date)
returns table (datum date, saldo numeric)
language plpgsql stable as $$
begin
    return query
    with dnevno as (
        select g.rac_datum as dan, sum(g.dug - g.pot) as promet
          from gknjiga g
         where g.kid = p_kid::bpchar and g.konto = p_konto::bpchar and g.rac_datum <= p_datum
         group by g.rac_datum)
    select s.dan::date, sum(coalesce(d.promet, 0)) over (order by s.dan)
      from generate_series((select min(dan) from dnevno), p_datum, interval '1 day') s(dan)
      left join dnevno d on d.dan = s.dan::date
     order by 1;
end
$$;

-- Menu: the ledger inquiries, for the administrators' group.
insert into root.meniji (sifra, naziv, pripada, poredak, tip, lib, interfejs, plista) values
    (2200, '~Glavna knjiga', 0, 220, 'M', '', '', ''),
    (2201, 'Glavna knjiga', 2200, 1, 'D', 'GLAVNA', 'GLAVNAKNJIGA', ''),
    (2202, 'Stanje, obaveze i potraživanja', 2200, 2, 'D', 'GLAVNA', 'GLAVNAIZVESTAJI', ''),
    (2203, 'Promet entiteta', 2200, 3, 'D', 'GLAVNA', 'GLAVNAPROMET', ''),
    (2204, 'Skraćeni izveštaj', 2200, 4, 'D', 'GLAVNA', 'GLAVNASKRACENI', ''),
    (2205, 'Likvidnost na dan', 2200, 5, 'D', 'GLAVNA', 'GLAVNALIKVIDNOST', '');
insert into root.korisnik_grupa_meni (grupa, meni, status)
select '001', sifra, true from root.meniji where sifra between 2200 and 2205;
select setval('root.meniji_sifra_seq', greatest((select max(sifra) from root.meniji),
                                                (select last_value from root.meniji_sifra_seq)));

-- The reports of the ledger windows. The windows hand over the filters of their last search;
-- the date column that places a line in the period arrives as a value and is chosen by a case,
-- never put into the text. Totals are the server's sums, exact to the cent.
insert into root.vd_report (sifra, naziv, sadrzaj, skript) values ('GK_REP_SET_01', 'Glavna knjiga po kontima', $def$
{
 "title": "Glavna knjiga po kontima",
 "page": {"width": 595, "height": 842, "margins": [36, 36, 36, 36]},
 "pdfFont": "poHelvetica",
 "font": {"name": "'Arial'", "size": 8},
 "params": {"Oj": "***", "KontoOd": "00000", "KontoDo": "99999", "Polje": "rac_datum", "DatumOd": "", "DatumDo": ""},
 "datasets": [
  {"name": "main", "sql": "select g.konto, g.dug, g.pot, g.dug-g.pot as saldo, k.naziv from (select konto, sum(dug) as dug, sum(pot) as pot from gknjiga where kid=$KLIJENT and case when $OJ<>'***' then oj=$OJ else true end and konto>=$KONTOOD and konto<=$KONTODO and case $POLJE when 'datum' then datum when 'rac_valuta' then rac_valuta else rac_datum end between $DATUMOD and $DATUMDO group by konto) g left outer join ravnik k on k.sifra=g.konto order by g.konto"},
  {"name": "zbir", "sql": "select coalesce(sum(dug),0) as dug, coalesce(sum(pot),0) as pot, coalesce(sum(dug-pot),0) as saldo from gknjiga where kid=$KLIJENT and case when $OJ<>'***' then oj=$OJ else true end and konto>=$KONTOOD and konto<=$KONTODO and case $POLJE when 'datum' then datum when 'rac_valuta' then rac_valuta else rac_datum end between $DATUMOD and $DATUMDO"},
  {"name": "firma", "sql": "select naziv, adresa, mesto, pib from klijenti where sifra=$KLIJENT"},
  {"name": "period", "sql": "select to_char($DATUMOD::date, 'DD.MM.YYYY') as od, to_char($DATUMDO::date, 'DD.MM.YYYY') as do"}
 ],
 "bands": [
  {"type": "pageHeader", "height": 62, "items": [
   {"type": "text", "x": 0, "y": 0, "w": 330, "h": 14, "expr": "AllTrim(Ds:firma:naziv)", "font": {"name": "'Arial'", "size": 10, "bold": true}},
   {"type": "text", "x": 330, "y": 0, "w": 193, "h": 14, "expr": "\"Datum: \" + DToC(Rep:Date)", "align": "right"},
   {"type": "text", "x": 0, "y": 20, "w": 523, "h": 16, "text": "GLAVNA KNJIGA PO KONTIMA", "align": "center", "font": {"name": "'Arial'", "size": 12, "bold": true}},
   {"type": "text", "x": 0, "y": 34, "w": 523, "h": 12, "expr": "\"Konta \" + Par:KontoOd + \" - \" + Par:KontoDo + \",  period \" + AllTrim(Ds:period:od) + \" - \" + AllTrim(Ds:period:do) + \",  O.J. \" + Par:Oj", "align": "center"},
   {"type": "rect", "x": 0, "y": 48, "w": 523, "h": 14, "width": 0.5, "fill": "#e8e8e8"},
   {"type": "text", "x": 4, "y": 48, "w": 40, "h": 14, "text": "Konto", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 46, "y": 48, "w": 200, "h": 14, "text": "Naziv", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 250, "y": 48, "w": 88, "h": 14, "text": "Duguje", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 340, "y": 48, "w": 88, "h": 14, "text": "Potražuje", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 430, "y": 48, "w": 90, "h": 14, "text": "Saldo", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}}
  ]},
  {"type": "detail", "height": 12, "items": [
   {"type": "text", "x": 4, "y": 0, "w": 40, "h": 12, "expr": "Row:konto"},
   {"type": "text", "x": 46, "y": 0, "w": 200, "h": 12, "expr": "AllTrim(Row:naziv)"},
   {"type": "text", "x": 250, "y": 0, "w": 88, "h": 12, "expr": "Row:dug", "picture": "999,999,999,999.99", "align": "right"},
   {"type": "text", "x": 340, "y": 0, "w": 88, "h": 12, "expr": "Row:pot", "picture": "999,999,999,999.99", "align": "right"},
   {"type": "text", "x": 430, "y": 0, "w": 90, "h": 12, "expr": "Row:saldo", "picture": "999,999,999,999.99", "align": "right"}
  ]},
  {"type": "summary", "height": 20, "items": [
   {"type": "line", "x1": 0, "y1": 2, "x2": 523, "y2": 2, "width": 1},
   {"type": "text", "x": 46, "y": 4, "w": 200, "h": 14, "text": "Ukupno:", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 250, "y": 4, "w": 88, "h": 14, "expr": "Ds:zbir:dug", "picture": "999,999,999,999.99", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 340, "y": 4, "w": 88, "h": 14, "expr": "Ds:zbir:pot", "picture": "999,999,999,999.99", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 430, "y": 4, "w": 90, "h": 14, "expr": "Ds:zbir:saldo", "picture": "999,999,999,999.99", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}}
  ]},
  {"type": "pageFooter", "height": 16, "items": [
   {"type": "line", "x1": 0, "y1": 0, "x2": 523, "y2": 0, "width": 0.5},
   {"type": "text", "x": 0, "y": 2, "w": 523, "h": 14, "expr": "\"Strana \" + LTrim(Str(Rep:Page)) + \" od \" + LTrim(Str(Rep:PageCount))", "align": "right", "font": {"name": "'Arial'", "size": 7}}
  ]}
 ]
}
$def$, '');

insert into root.vd_report (sifra, naziv, sadrzaj, skript) values ('GK_REP_SET_02', 'Promet entiteta na kontu', $def$
{
 "title": "Promet entiteta na kontu",
 "page": {"width": 595, "height": 842, "margins": [36, 36, 36, 36]},
 "pdfFont": "poHelvetica",
 "font": {"name": "'Arial'", "size": 8},
 "params": {"Oj": "***", "Konto": "", "Entitet": "*", "Search": "", "Polje": "rac_datum", "DatumOd": "", "DatumDo": ""},
 "datasets": [
  {"name": "main", "sql": "select g.entitet as e, g.sifra, g.dug, g.pot, g.dug-g.pot as saldo, analitika(g.kid,g.entitet,g.sifra) as naziv from (select kid, entitet, sifra, sum(dug) as dug, sum(pot) as pot from gknjiga where kid=$KLIJENT and case when $OJ<>'***' then oj=$OJ else true end and konto=$KONTO and case $POLJE when 'datum' then datum when 'rac_valuta' then rac_valuta else rac_datum end between $DATUMOD and $DATUMDO and case when $ENTITET<>'*' then entitet=$ENTITET else true end and case when btrim($SEARCH)<>'' then (sifra=btrim($SEARCH) or strpos(lower(to_ascii(analitika(kid,entitet,sifra))), lower(to_ascii(btrim($SEARCH))))>0) else true end group by kid, entitet, sifra) g order by g.entitet, g.sifra"},
  {"name": "konto", "sql": "select sifra, naziv from ravnik where sifra=$KONTO"},
  {"name": "firma", "sql": "select naziv from klijenti where sifra=$KLIJENT"},
  {"name": "period", "sql": "select to_char($DATUMOD::date, 'DD.MM.YYYY') as od, to_char($DATUMDO::date, 'DD.MM.YYYY') as do"}
 ],
 "bands": [
  {"type": "pageHeader", "height": 62, "items": [
   {"type": "text", "x": 0, "y": 0, "w": 330, "h": 14, "expr": "AllTrim(Ds:firma:naziv)", "font": {"name": "'Arial'", "size": 10, "bold": true}},
   {"type": "text", "x": 330, "y": 0, "w": 193, "h": 14, "expr": "\"Datum: \" + DToC(Rep:Date)", "align": "right"},
   {"type": "text", "x": 0, "y": 20, "w": 523, "h": 16, "expr": "\"PROMET ENTITETA NA KONTU \" + Par:Konto + \" \" + AllTrim(Ds:konto:naziv)", "align": "center", "font": {"name": "'Arial'", "size": 11, "bold": true}},
   {"type": "text", "x": 0, "y": 34, "w": 523, "h": 12, "expr": "\"Period \" + AllTrim(Ds:period:od) + \" - \" + AllTrim(Ds:period:do) + \",  O.J. \" + Par:Oj", "align": "center"},
   {"type": "rect", "x": 0, "y": 48, "w": 523, "h": 14, "width": 0.5, "fill": "#e8e8e8"},
   {"type": "text", "x": 4, "y": 48, "w": 12, "h": 14, "text": "E", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 18, "y": 48, "w": 60, "h": 14, "text": "Šifra", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 80, "y": 48, "w": 170, "h": 14, "text": "Naziv", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 250, "y": 48, "w": 88, "h": 14, "text": "Duguje", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 340, "y": 48, "w": 88, "h": 14, "text": "Potražuje", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 430, "y": 48, "w": 90, "h": 14, "text": "Saldo", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}}
  ]},
  {"type": "detail", "height": 12, "items": [
   {"type": "text", "x": 4, "y": 0, "w": 12, "h": 12, "expr": "Row:e"},
   {"type": "text", "x": 18, "y": 0, "w": 60, "h": 12, "expr": "AllTrim(Row:sifra)"},
   {"type": "text", "x": 80, "y": 0, "w": 170, "h": 12, "expr": "AllTrim(Row:naziv)"},
   {"type": "text", "x": 250, "y": 0, "w": 88, "h": 12, "expr": "Row:dug", "picture": "999,999,999,999.99", "align": "right"},
   {"type": "text", "x": 340, "y": 0, "w": 88, "h": 12, "expr": "Row:pot", "picture": "999,999,999,999.99", "align": "right"},
   {"type": "text", "x": 430, "y": 0, "w": 90, "h": 12, "expr": "Row:saldo", "picture": "999,999,999,999.99", "align": "right"}
  ]},
  {"type": "pageFooter", "height": 16, "items": [
   {"type": "line", "x1": 0, "y1": 0, "x2": 523, "y2": 0, "width": 0.5},
   {"type": "text", "x": 0, "y": 2, "w": 523, "h": 14, "expr": "\"Strana \" + LTrim(Str(Rep:Page)) + \" od \" + LTrim(Str(Rep:PageCount))", "align": "right", "font": {"name": "'Arial'", "size": 7}}
  ]}
 ]
}
$def$, '');

insert into root.vd_report (sifra, naziv, sadrzaj, skript) values ('GK_REP_SET_03', 'Kartica entiteta', $def$
{
 "title": "Kartica entiteta",
 "page": {"width": 842, "height": 595, "margins": [30, 30, 30, 30]},
 "pdfFont": "poHelvetica",
 "font": {"name": "'Arial'", "size": 8},
 "params": {"Oj": "***", "Konto": "", "Entitet": "", "Sifra": "", "Polje": "datum", "DatumOd": "", "DatumDo": "", "Vd": "", "Vid": "", "Search": ""},
 "datasets": [
  {"name": "main", "sql": "select g.datum, substr(g.dokid,1,3)||'.'||substr(g.dokid,4,3)||'.'||substr(g.dokid,7,6) as dokument, v.naziv, g.rac_broj, g.rac_datum, g.rac_valuta, g.dug, g.pot, sum(g.dug-g.pot) over (order by g.d, g.dokid, g.dokstav, g.oid) as saldo from (select *, case $POLJE when 'datum' then datum when 'rac_valuta' then rac_valuta else rac_datum end as d from gknjiga where kid=$KLIJENT and konto=$KONTO and (case when entitet is null then '' else entitet end)=$ENTITET and (case when sifra is null then '' else sifra end)=$SIFRA and case when $OJ<>'***' then oj=$OJ else true end and case when $VD<>'' then (vd=$VD and vid=$VID) else true end and case when $SEARCH<>'' then (strpos(lower(rac_broj), lower($SEARCH))=1 or strpos(lower(rac_poziv), lower($SEARCH))=1 or strpos(lower(poziv), lower($SEARCH))=1) else true end) g left outer join vd_vid v on v.sifra=g.vd and v.vid=g.vid where g.d between $DATUMOD and $DATUMDO order by g.d, g.dokid, g.dokstav, g.oid"},
  {"name": "zbir", "sql": "select coalesce(sum(dug),0) as dug, coalesce(sum(pot),0) as pot, coalesce(sum(dug-pot),0) as saldo from gknjiga where kid=$KLIJENT and konto=$KONTO and (case when entitet is null then '' else entitet end)=$ENTITET and (case when sifra is null then '' else sifra end)=$SIFRA and case when $OJ<>'***' then oj=$OJ else true end and case when $VD<>'' then (vd=$VD and vid=$VID) else true end and case when $SEARCH<>'' then (strpos(lower(rac_broj), lower($SEARCH))=1 or strpos(lower(rac_poziv), lower($SEARCH))=1 or strpos(lower(poziv), lower($SEARCH))=1) else true end and case $POLJE when 'datum' then datum when 'rac_valuta' then rac_valuta else rac_datum end between $DATUMOD and $DATUMDO"},
  {"name": "entitet", "sql": "select analitika($KLIJENT, $ENTITET, $SIFRA) as naziv"},
  {"name": "firma", "sql": "select naziv from klijenti where sifra=$KLIJENT"},
  {"name": "period", "sql": "select to_char($DATUMOD::date, 'DD.MM.YYYY') as od, to_char($DATUMDO::date, 'DD.MM.YYYY') as do"}
 ],
 "bands": [
  {"type": "pageHeader", "height": 62, "items": [
   {"type": "text", "x": 0, "y": 0, "w": 400, "h": 14, "expr": "AllTrim(Ds:firma:naziv)", "font": {"name": "'Arial'", "size": 10, "bold": true}},
   {"type": "text", "x": 582, "y": 0, "w": 200, "h": 14, "expr": "\"Datum: \" + DToC(Rep:Date)", "align": "right"},
   {"type": "text", "x": 0, "y": 20, "w": 782, "h": 16, "expr": "\"KARTICA \" + Par:Konto + \".\" + Par:Entitet + \".\" + AllTrim(Par:Sifra) + \" \" + AllTrim(Ds:entitet:naziv)", "align": "center", "font": {"name": "'Arial'", "size": 11, "bold": true}},
   {"type": "text", "x": 0, "y": 34, "w": 782, "h": 12, "expr": "\"Period \" + AllTrim(Ds:period:od) + \" - \" + AllTrim(Ds:period:do)", "align": "center"},
   {"type": "rect", "x": 0, "y": 48, "w": 782, "h": 14, "width": 0.5, "fill": "#e8e8e8"},
   {"type": "text", "x": 2, "y": 48, "w": 52, "h": 14, "text": "Datum", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 56, "y": 48, "w": 80, "h": 14, "text": "Dokument", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 138, "y": 48, "w": 110, "h": 14, "text": "Vrsta", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 250, "y": 48, "w": 100, "h": 14, "text": "Račun", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 352, "y": 48, "w": 52, "h": 14, "text": "Dat. rač.", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 406, "y": 48, "w": 52, "h": 14, "text": "Valuta", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 460, "y": 48, "w": 104, "h": 14, "text": "Duguje", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 566, "y": 48, "w": 104, "h": 14, "text": "Potražuje", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 672, "y": 48, "w": 108, "h": 14, "text": "Saldo", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}}
  ]},
  {"type": "detail", "height": 12, "items": [
   {"type": "text", "x": 2, "y": 0, "w": 52, "h": 12, "expr": "DToC(Row:datum)"},
   {"type": "text", "x": 56, "y": 0, "w": 80, "h": 12, "expr": "Row:dokument"},
   {"type": "text", "x": 138, "y": 0, "w": 110, "h": 12, "expr": "AllTrim(Row:naziv)"},
   {"type": "text", "x": 250, "y": 0, "w": 100, "h": 12, "expr": "AllTrim(Row:rac_broj)"},
   {"type": "text", "x": 352, "y": 0, "w": 52, "h": 12, "expr": "DToC(Row:rac_datum)"},
   {"type": "text", "x": 406, "y": 0, "w": 52, "h": 12, "expr": "DToC(Row:rac_valuta)"},
   {"type": "text", "x": 460, "y": 0, "w": 104, "h": 12, "expr": "Row:dug", "picture": "9,999,999,999.99", "align": "right"},
   {"type": "text", "x": 566, "y": 0, "w": 104, "h": 12, "expr": "Row:pot", "picture": "9,999,999,999.99", "align": "right"},
   {"type": "text", "x": 672, "y": 0, "w": 108, "h": 12, "expr": "Row:saldo", "picture": "9,999,999,999.99", "align": "right"}
  ]},
  {"type": "summary", "height": 20, "items": [
   {"type": "line", "x1": 0, "y1": 2, "x2": 782, "y2": 2, "width": 1},
   {"type": "text", "x": 250, "y": 4, "w": 200, "h": 14, "text": "Ukupno:", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 460, "y": 4, "w": 104, "h": 14, "expr": "Ds:zbir:dug", "picture": "9,999,999,999.99", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 566, "y": 4, "w": 104, "h": 14, "expr": "Ds:zbir:pot", "picture": "9,999,999,999.99", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 672, "y": 4, "w": 108, "h": 14, "expr": "Ds:zbir:saldo", "picture": "9,999,999,999.99", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}}
  ]},
  {"type": "pageFooter", "height": 16, "items": [
   {"type": "line", "x1": 0, "y1": 0, "x2": 782, "y2": 0, "width": 0.5},
   {"type": "text", "x": 0, "y": 2, "w": 782, "h": 14, "expr": "\"Strana \" + LTrim(Str(Rep:Page)) + \" od \" + LTrim(Str(Rep:PageCount))", "align": "right", "font": {"name": "'Arial'", "size": 7}}
  ]}
 ]
}
$def$, '');

insert into root.vd_report_link (vd, vid, sifra, poredak) values
    ('GK_REP_SET_01', '0', 'GK_REP_SET_01', 1),
    ('GK_REP_SET_02', '0', 'GK_REP_SET_02', 1),
    ('GK_REP_SET_03', '0', 'GK_REP_SET_03', 1);
