-- The stock card as a report ("ROBNO", "K"), where the report tables exist. The card hands the
-- catalogue, the object, the item key as a quoted literal (Lista), the period and the ticked
-- statuses as a list of quoted letters (Stt); the running quantity and value start from the
-- movements before the period, as the card's do.
do $do$
begin
    if to_regclass('root.vd_report') is null or to_regclass('root.vd_report_link') is null then
        return;
    end if;

    insert into root.vd_report (sifra, naziv, sadrzaj, skript) values ('ROBNO_KARTICA', 'Robna kartica', $def$
{
 "title": "Robna kartica",
 "page": {"width": 595, "height": 842, "margins": [40, 36, 40, 36]},
 "pdfFont": "poHelvetica",
 "font": {"name": "'Arial'", "size": 8},
 "params": {"LISTA": "''", "OBJEKAT": "", "ARTSHEMA": "", "STT": "'U','N','K'"},
 "datasets": [
  {"name": "main", "sql": "select x.datum, x.vd, x.broj, x.s, x.ulaz, x.izlaz, x.cena, x.dug, x.pot, coalesce(p.kol, 0) + sum(x.ulaz - x.izlaz) over (order by x.rb) as stanje, coalesce(p.vre, 0) + sum(x.dug - x.pot) over (order by x.rb) as saldo from (select v.*, row_number() over () as rb from vw_robno_kartica v where v.kid=$KLIJENT and v.magacin=$OBJEKAT and v.sifra in (@LISTA) and v.datum>=$DATUMOD and v.datum<=$DATUMDO and strpos($STT, v.s) > 0) x cross join (select sum(ulaz - izlaz) as kol, sum(dug - pot) as vre from vw_robno_kartica where kid=$KLIJENT and magacin=$OBJEKAT and sifra in (@LISTA) and datum<$DATUMOD and strpos($STT, s) > 0) p order by x.rb"},
  {"name": "firma", "sql": "select naziv from klijenti where sifra=$KLIJENT"},
  {"name": "artikal", "sql": "select a.orgsifra, a.naziv, m.naziv as objekat from artikli a, magacini m where a.maska=$ARTSHEMA and a.sifra in (@LISTA) and m.klijent=$KLIJENT and m.sifra=$OBJEKAT"}
 ],
 "bands": [
  {"type": "pageHeader", "height": 66, "items": [
   {"type": "text", "x": 0, "y": 0, "w": 300, "h": 14, "expr": "AllTrim(Ds:firma:naziv)", "font": {"name": "'Arial'", "size": 10, "bold": true}},
   {"type": "text", "x": 315, "y": 0, "w": 200, "h": 14, "expr": "\"Datum: \" + DToC(Rep:Date)", "align": "right"},
   {"type": "text", "x": 0, "y": 18, "w": 515, "h": 16, "text": "ROBNA KARTICA", "align": "center", "font": {"name": "'Arial'", "size": 12, "bold": true}},
   {"type": "text", "x": 0, "y": 34, "w": 515, "h": 14, "expr": "AllTrim(Ds:artikal:orgsifra) + \" \" + AllTrim(Ds:artikal:naziv) + \", \" + AllTrim(Ds:artikal:objekat)", "align": "center"},
   {"type": "rect", "x": 0, "y": 52, "w": 515, "h": 14, "width": 0.5, "fill": "#e8e8e8"},
   {"type": "text", "x": 2, "y": 52, "w": 48, "h": 14, "text": "Datum", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 52, "y": 52, "w": 20, "h": 14, "text": "Vd", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 74, "y": 52, "w": 38, "h": 14, "text": "Broj", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 112, "y": 52, "w": 10, "h": 14, "text": "S", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 122, "y": 52, "w": 50, "h": 14, "text": "Ulaz", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 172, "y": 52, "w": 50, "h": 14, "text": "Izlaz", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 222, "y": 52, "w": 55, "h": 14, "text": "Stanje", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 277, "y": 52, "w": 50, "h": 14, "text": "Cena", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 327, "y": 52, "w": 62, "h": 14, "text": "Zaduzenje", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 389, "y": 52, "w": 62, "h": 14, "text": "Razduzenje", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 451, "y": 52, "w": 64, "h": 14, "text": "Saldo", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}}
  ]},
  {"type": "detail", "height": 12, "items": [
   {"type": "text", "x": 2, "y": 0, "w": 48, "h": 12, "expr": "DToC(Row:datum)"},
   {"type": "text", "x": 52, "y": 0, "w": 20, "h": 12, "expr": "Row:vd"},
   {"type": "text", "x": 74, "y": 0, "w": 38, "h": 12, "expr": "Row:broj"},
   {"type": "text", "x": 112, "y": 0, "w": 10, "h": 12, "expr": "Row:s"},
   {"type": "text", "x": 122, "y": 0, "w": 50, "h": 12, "expr": "Row:ulaz", "picture": "9,999,999.999", "align": "right"},
   {"type": "text", "x": 172, "y": 0, "w": 50, "h": 12, "expr": "Row:izlaz", "picture": "9,999,999.999", "align": "right"},
   {"type": "text", "x": 222, "y": 0, "w": 55, "h": 12, "expr": "Row:stanje", "picture": "9,999,999.999", "align": "right"},
   {"type": "text", "x": 277, "y": 0, "w": 50, "h": 12, "expr": "Row:cena", "picture": "9,999,999.99", "align": "right"},
   {"type": "text", "x": 327, "y": 0, "w": 62, "h": 12, "expr": "Row:dug", "picture": "999,999,999.99", "align": "right"},
   {"type": "text", "x": 389, "y": 0, "w": 62, "h": 12, "expr": "Row:pot", "picture": "999,999,999.99", "align": "right"},
   {"type": "text", "x": 451, "y": 0, "w": 64, "h": 12, "expr": "Row:saldo", "picture": "999,999,999.99", "align": "right"}
  ]},
  {"type": "pageFooter", "height": 16, "items": [
   {"type": "line", "x1": 0, "y1": 0, "x2": 515, "y2": 0, "width": 0.5},
   {"type": "text", "x": 0, "y": 2, "w": 515, "h": 14, "expr": "\"Strana \" + LTrim(Str(Rep:Page))", "align": "right", "font": {"name": "'Arial'", "size": 8}}
  ]}
 ]
}
$def$, '');

    delete from root.vd_report_link where vd = 'ROBNO' and vid = 'K';
    insert into root.vd_report_link (vd, vid, sifra, poredak) values ('ROBNO', 'K', 'ROBNO_KARTICA', 1);
end;
$do$;
