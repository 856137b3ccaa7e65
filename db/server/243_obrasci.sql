-- The printed balance sheet: the rows a builder wrote for a statement document, in thousands
-- of dinars, the current and the previous year side by side.
insert into root.vd_report (sifra, naziv, sadrzaj, skript) values ('BILANS_STANJA', 'Bilans stanja', $def$
{
 "title": "Bilans stanja",
 "page": {"width": 595, "height": 842, "margins": [40, 36, 40, 36]},
 "pdfFont": "poHelvetica",
 "font": {"name": "'Arial'", "size": 8},
 "params": {"DOKID": ""},
 "datasets": [
  {"name": "main", "sql": "select aop, grupa, naziv, prethodna, tekuca from @POSLSHEMA.zpromet where kid=$KLIJENT and dokid=$DOKID order by aop"},
  {"name": "dok", "sql": "select rac_datum from @POSLSHEMA.dokument where kid=$KLIJENT and dokid=$DOKID"},
  {"name": "firma", "sql": "select naziv, adresa, mesto, pib, mb from klijenti where sifra=$KLIJENT"}
 ],
 "bands": [
  {"type": "pageHeader", "height": 78, "items": [
   {"type": "text", "x": 0, "y": 0, "w": 300, "h": 14, "expr": "AllTrim(Ds:firma:naziv)", "font": {"name": "'Arial'", "size": 11, "bold": true}},
   {"type": "text", "x": 0, "y": 14, "w": 300, "h": 12, "expr": "\"PIB \" + AllTrim(Ds:firma:pib) + \"   MB \" + AllTrim(Ds:firma:mb)"},
   {"type": "text", "x": 0, "y": 32, "w": 515, "h": 16, "expr": "\"BILANS STANJA na dan \" + DToC(Ds:dok:rac_datum)", "align": "center", "font": {"name": "'Arial'", "size": 12, "bold": true}},
   {"type": "text", "x": 0, "y": 48, "w": 515, "h": 12, "text": "(u hiljadama dinara)", "align": "center"},
   {"type": "rect", "x": 0, "y": 64, "w": 515, "h": 14, "width": 0.5, "fill": "#e8e8e8"},
   {"type": "text", "x": 4, "y": 64, "w": 36, "h": 14, "text": "AOP", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 44, "y": 64, "w": 300, "h": 14, "text": "POZICIJA", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 350, "y": 64, "w": 78, "h": 14, "text": "Tekuća godina", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 432, "y": 64, "w": 78, "h": 14, "text": "Prethodna godina", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}}
  ]},
  {"type": "detail", "height": 13, "items": [
   {"type": "text", "x": 4, "y": 0, "w": 36, "h": 13, "expr": "AllTrim(Row:grupa)"},
   {"type": "text", "x": 44, "y": 0, "w": 300, "h": 13, "expr": "AllTrim(Row:naziv)"},
   {"type": "text", "x": 350, "y": 0, "w": 78, "h": 13, "expr": "Transform(Row:tekuca, \"999,999,999\")", "align": "right"},
   {"type": "text", "x": 432, "y": 0, "w": 78, "h": 13, "expr": "Transform(Row:prethodna, \"999,999,999\")", "align": "right"},
   {"type": "line", "x1": 0, "y1": 13, "x2": 515, "y2": 13, "width": 0.2}
  ]},
  {"type": "pageFooter", "height": 16, "items": [
   {"type": "line", "x1": 0, "y1": 0, "x2": 515, "y2": 0, "width": 0.5},
   {"type": "text", "x": 0, "y": 2, "w": 515, "h": 14, "expr": "\"Strana \" + LTrim(Str(Rep:Page)) + \" od \" + LTrim(Str(Rep:PageCount))", "align": "right", "font": {"name": "'Arial'", "size": 7}}
  ]}
 ]
}
$def$, '');

insert into root.vd_report_link (vd, vid, sifra, poredak) values ('OBRASCI', '0', 'BILANS_STANJA', 1);
