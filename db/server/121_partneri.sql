-- The partner list and the partner price list as report definitions, where the report tables
-- exist. The register hands the list's whole condition as Filter and an order of listed
-- columns as Sort; the price list hands Tip, Sifra, Magacin and Maska.
do $do$
begin
    if to_regclass('root.vd_report') is null or to_regclass('root.vd_report_link') is null then
        return;
    end if;

    insert into root.vd_report (sifra, naziv, sadrzaj, skript) values ('PARTNERI_LISTA', 'Lista partnera', $def$
{
 "title": "Lista partnera",
 "page": {"width": 595, "height": 842, "margins": [40, 36, 40, 36]},
 "pdfFont": "poHelvetica",
 "font": {"name": "'Arial'", "size": 9},
 "params": {"Filter": "true", "Sort": "p.sifra"},
 "datasets": [
  {"name": "main", "sql": "select p.sifra, p.naziv, p.mesto, p.adresa, p.pib, p.mb, p.tip from partneri p where @Filter order by @Sort"},
  {"name": "firma", "sql": "select naziv, adresa, mesto, pib from klijenti where sifra=$KLIJENT"}
 ],
 "totals": [{"name": "broj", "kind": "count", "reset": "report"}],
 "bands": [
  {"type": "pageHeader", "height": 62, "items": [
   {"type": "text", "x": 0, "y": 0, "w": 300, "h": 14, "expr": "AllTrim(Ds:firma:naziv)", "font": {"name": "'Arial'", "size": 11, "bold": true}},
   {"type": "text", "x": 315, "y": 0, "w": 200, "h": 14, "expr": "\"Datum: \" + DToC(Rep:Date)", "align": "right"},
   {"type": "text", "x": 0, "y": 30, "w": 515, "h": 16, "text": "ŠIFARNIK PARTNERA", "align": "center", "font": {"name": "'Arial'", "size": 12, "bold": true}},
   {"type": "rect", "x": 0, "y": 48, "w": 515, "h": 14, "width": 0.5, "fill": "#e8e8e8"},
   {"type": "text", "x": 4, "y": 48, "w": 40, "h": 14, "text": "Šifra", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 46, "y": 48, "w": 130, "h": 14, "text": "Naziv", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 178, "y": 48, "w": 80, "h": 14, "text": "Mesto", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 260, "y": 48, "w": 110, "h": 14, "text": "Adresa", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 372, "y": 48, "w": 70, "h": 14, "text": "PIB", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 444, "y": 48, "w": 56, "h": 14, "text": "MB", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 502, "y": 48, "w": 13, "h": 14, "text": "T", "font": {"name": "'Arial'", "size": 9, "bold": true}}
  ]},
  {"type": "detail", "height": 14, "items": [
   {"type": "text", "x": 4, "y": 0, "w": 40, "h": 14, "expr": "Row:sifra"},
   {"type": "text", "x": 46, "y": 0, "w": 130, "h": 14, "expr": "AllTrim(Row:naziv)"},
   {"type": "text", "x": 178, "y": 0, "w": 80, "h": 14, "expr": "AllTrim(Row:mesto)"},
   {"type": "text", "x": 260, "y": 0, "w": 110, "h": 14, "expr": "AllTrim(Row:adresa)"},
   {"type": "text", "x": 372, "y": 0, "w": 70, "h": 14, "expr": "AllTrim(Row:pib)"},
   {"type": "text", "x": 444, "y": 0, "w": 56, "h": 14, "expr": "AllTrim(Row:mb)"},
   {"type": "text", "x": 502, "y": 0, "w": 13, "h": 14, "expr": "Row:tip"},
   {"type": "line", "x1": 0, "y1": 14, "x2": 515, "y2": 14, "width": 0.2}
  ]},
  {"type": "summary", "height": 20, "items": [
   {"type": "line", "x1": 0, "y1": 2, "x2": 515, "y2": 2, "width": 1},
   {"type": "text", "x": 4, "y": 4, "w": 236, "h": 14, "text": "Ukupno partnera:", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 245, "y": 4, "w": 110, "h": 14, "expr": "Rep:broj", "align": "right", "font": {"name": "'Arial'", "size": 9, "bold": true}}
  ]},
  {"type": "pageFooter", "height": 16, "items": [
   {"type": "line", "x1": 0, "y1": 0, "x2": 515, "y2": 0, "width": 0.5},
   {"type": "text", "x": 0, "y": 2, "w": 515, "h": 14, "expr": "\"Strana \" + LTrim(Str(Rep:Page)) + \" od \" + LTrim(Str(Rep:PageCount))", "align": "right", "font": {"name": "'Arial'", "size": 8}}
  ]}
 ]
}
$def$, '');

    insert into root.vd_report (sifra, naziv, sadrzaj, skript) values ('PARTNERI_CENOVNIK', 'Cenovnik partnera', $def$
{
 "title": "Cenovnik partnera",
 "page": {"width": 842, "height": 595, "margins": [36, 36, 36, 36]},
 "pdfFont": "poHelvetica",
 "font": {"name": "'Arial'", "size": 9},
 "params": {"Tip": "I", "Sifra": "", "Magacin": "", "Maska": ""},
 "datasets": [
  {"name": "main", "sql": "select a.orgsifra as sifra, a.naziv, a.jm, l.cena as ops_cena, r.cena as par_cena, case when r.cena is not null and r.cena>0 then r.cena else l.cena end as cena, r.rabat, case when r.cena is not null and r.cena>0 then r.cena else l.cena end*(100-r.rabat)/100 as osnovica, a.stopa, case when r.cena is not null and r.cena>0 then r.cena else l.cena end*(100-r.rabat)*(100+a.stopa)/10000 as pcena from (select * from cenovnik where kid=$KLIJENT and tip=$TIP and vrsta='M' and entitet='P' and id=$SIFRA and objekat=$MAGACIN) r left outer join lager l on l.kid=r.kid and l.magacin=r.objekat and l.sifra=r.sifra left outer join (select *, (select stopa from tarstopa(tarifa,now()::date::text)) as stopa from artikli where maska=$MASKA) a on a.sifra=r.sifra order by a.orgsifra"},
  {"name": "partner", "sql": "select sifra, naziv, mesto, pib from partneri where sifra=$SIFRA"},
  {"name": "objekat", "sql": "select sifra, naziv from magacini where klijent=$KLIJENT and sifra=$MAGACIN"}
 ],
 "bands": [
  {"type": "pageHeader", "height": 56, "items": [
   {"type": "text", "x": 0, "y": 0, "w": 500, "h": 16, "expr": "IIF(Par:Tip == \"U\", \"CENOVNIK NABAVKE - \", \"CENOVNIK PRODAJE - \") + AllTrim(Ds:partner:naziv)", "font": {"name": "'Arial'", "size": 12, "bold": true}},
   {"type": "text", "x": 0, "y": 18, "w": 500, "h": 14, "expr": "\"Objekat: \" + AllTrim(Ds:objekat:sifra) + \" \" + AllTrim(Ds:objekat:naziv)"},
   {"type": "text", "x": 570, "y": 0, "w": 200, "h": 14, "expr": "\"Datum: \" + DToC(Rep:Date)", "align": "right"},
   {"type": "rect", "x": 0, "y": 40, "w": 770, "h": 14, "width": 0.5, "fill": "#dde4ee"},
   {"type": "text", "x": 4, "y": 40, "w": 50, "h": 14, "text": "Šifra", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 56, "y": 40, "w": 200, "h": 14, "text": "Naziv", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 258, "y": 40, "w": 30, "h": 14, "text": "JM", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 290, "y": 40, "w": 70, "h": 14, "text": "Cena obj.", "align": "right", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 362, "y": 40, "w": 70, "h": 14, "text": "Cena par.", "align": "right", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 434, "y": 40, "w": 70, "h": 14, "text": "Cena", "align": "right", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 506, "y": 40, "w": 50, "h": 14, "text": "Rabat %", "align": "right", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 558, "y": 40, "w": 70, "h": 14, "text": "Osnovica", "align": "right", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 630, "y": 40, "w": 40, "h": 14, "text": "PDV %", "align": "right", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 672, "y": 40, "w": 94, "h": 14, "text": "Sa PDV", "align": "right", "font": {"name": "'Arial'", "size": 9, "bold": true}}
  ]},
  {"type": "detail", "height": 14, "items": [
   {"type": "text", "x": 4, "y": 0, "w": 50, "h": 14, "expr": "Row:sifra"},
   {"type": "text", "x": 56, "y": 0, "w": 200, "h": 14, "expr": "AllTrim(Row:naziv)"},
   {"type": "text", "x": 258, "y": 0, "w": 30, "h": 14, "expr": "Row:jm"},
   {"type": "text", "x": 290, "y": 0, "w": 70, "h": 14, "expr": "Row:ops_cena", "picture": "999,999.99", "align": "right"},
   {"type": "text", "x": 362, "y": 0, "w": 70, "h": 14, "expr": "Row:par_cena", "picture": "999,999.99", "align": "right"},
   {"type": "text", "x": 434, "y": 0, "w": 70, "h": 14, "expr": "Row:cena", "picture": "999,999.99", "align": "right"},
   {"type": "text", "x": 506, "y": 0, "w": 50, "h": 14, "expr": "Row:rabat", "picture": "99.999", "align": "right"},
   {"type": "text", "x": 558, "y": 0, "w": 70, "h": 14, "expr": "Row:osnovica", "picture": "999,999.99", "align": "right"},
   {"type": "text", "x": 630, "y": 0, "w": 40, "h": 14, "expr": "Row:stopa", "align": "right"},
   {"type": "text", "x": 672, "y": 0, "w": 94, "h": 14, "expr": "Row:pcena", "picture": "999,999.99", "align": "right"},
   {"type": "line", "x1": 0, "y1": 14, "x2": 770, "y2": 14, "width": 0.2}
  ]},
  {"type": "pageFooter", "height": 16, "items": [
   {"type": "line", "x1": 0, "y1": 0, "x2": 770, "y2": 0, "width": 0.5},
   {"type": "text", "x": 0, "y": 2, "w": 770, "h": 14, "expr": "\"Strana \" + LTrim(Str(Rep:Page)) + \" od \" + LTrim(Str(Rep:PageCount))", "align": "right", "font": {"name": "'Arial'", "size": 8}}
  ]}
 ]
}
$def$, '');

    -- A generic list linked to the partner group reads Filter as " and ..." conditions; the
    -- register hands the whole condition, so the group keeps only its own list.
    delete from root.vd_report_link where vd = 'PARTNERI' and vid = '0';
    insert into root.vd_report_link (vd, vid, sifra, poredak) values
        ('PARTNERI', '0', 'PARTNERI_LISTA', 1),
        ('PARTNERI_CEN_PRO', '0', 'PARTNERI_CENOVNIK', 1);
end;
$do$;
