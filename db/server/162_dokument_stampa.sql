-- Printing documents: one definition per line class (goods, financial, prices), each listing
-- the documents the window names (firm, object, kind and the numbers in Lista) with their
-- lines, and the link of every installed kind and sub-kind to its class's definition.

insert into root.vd_report (sifra, naziv, sadrzaj, skript) values ('DOKUMENT_ROBA', 'Dokument sa stavkama robe', $def$
{
 "title": "Dokument - roba",
 "page": {"width": 595, "height": 842, "margins": [40, 36, 40, 36]},
 "pdfFont": "poHelvetica",
 "font": {"name": "'Arial'", "size": 9},
 "params": {"LISTA": "''", "OBJEKAT": "", "VD": "", "VID": "", "ARTSHEMA": ""},
 "datasets": [
  {"name": "main", "sql": "select d.dokid, d.broj, d.datum, coalesce(d.sifra, '') as par_sifra, coalesce(btrim(p.naziv), '') as par_naziv, coalesce(d.rac_broj, '') as rac_broj, r.dokstav as rb, coalesce(r.sifra, '') as sifra, coalesce(funkcije.artikal_naziv($ARTSHEMA, r.sifra), '') as naziv, coalesce(r.ulaz + r.izlaz, 0) as kolicina, coalesce(r.pcena, 0) as cena, coalesce(round((r.ulaz + r.izlaz) * r.pcena, 2), 0) as iznos from dokument d left outer join partneri p on d.entitet='P' and p.sifra=d.sifra left outer join rpromet r on r.kid=d.kid and r.dokid=d.dokid where d.kid=$KLIJENT and d.objekat=$OBJEKAT and d.vd=$VD and d.broj in (@LISTA) order by d.broj, r.dokstav"},
  {"name": "firma", "sql": "select naziv, adresa, mesto, pib from klijenti where sifra=$KLIJENT"},
  {"name": "vrsta", "sql": "select naziv from vd_vid where sifra=$VD and vid=$VID"}
 ],
 "groups": [{"name": "dok", "by": "Row:dokid"}],
 "totals": [{"name": "ukupno", "expr": "Row:iznos", "reset": "dok"}],
 "bands": [
  {"type": "groupHeader", "group": "dok", "height": 114, "items": [
   {"type": "text", "x": 0, "y": 0, "w": 300, "h": 14, "expr": "AllTrim(Ds:firma:naziv)", "font": {"name": "'Arial'", "size": 11, "bold": true}},
   {"type": "text", "x": 0, "y": 14, "w": 300, "h": 12, "expr": "AllTrim(Ds:firma:adresa) + \", \" + AllTrim(Ds:firma:mesto)"},
   {"type": "text", "x": 0, "y": 30, "w": 515, "h": 18, "expr": "AllTrim(Ds:vrsta:naziv) + \" broj \" + AllTrim(Row:broj)", "align": "center", "font": {"name": "'Arial'", "size": 13, "bold": true}},
   {"type": "text", "x": 0, "y": 48, "w": 515, "h": 12, "expr": "\"Dokument: \" + Row:dokid + \"   Datum: \" + DToC(Row:datum)", "align": "center"},
   {"type": "text", "x": 0, "y": 64, "w": 60, "h": 12, "text": "Partner:", "font": {"name": "'Arial'", "size": 8, "italic": true}},
   {"type": "text", "x": 60, "y": 64, "w": 455, "h": 12, "expr": "AllTrim(Row:par_sifra) + \" \" + AllTrim(Row:par_naziv)", "font": {"name": "'Arial'", "size": 10, "bold": true}},
   {"type": "text", "x": 60, "y": 76, "w": 455, "h": 12, "expr": "\"Račun: \" + AllTrim(Row:rac_broj)"},
   {"type": "rect", "x": 0, "y": 96, "w": 515, "h": 14, "width": 0.5, "fill": "#e8e8e8"},
   {"type": "text", "x": 4, "y": 96, "w": 22, "h": 14, "text": "Rb", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 30, "y": 96, "w": 50, "h": 14, "text": "Šifra", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 85, "y": 96, "w": 180, "h": 14, "text": "Naziv", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 270, "y": 96, "w": 70, "h": 14, "text": "Količina", "font": {"name": "'Arial'", "size": 9, "bold": true}, "align": "right"},
   {"type": "text", "x": 345, "y": 96, "w": 70, "h": 14, "text": "Cena", "font": {"name": "'Arial'", "size": 9, "bold": true}, "align": "right"},
   {"type": "text", "x": 420, "y": 96, "w": 91, "h": 14, "text": "Iznos", "font": {"name": "'Arial'", "size": 9, "bold": true}, "align": "right"}
  ]},
  {"type": "detail", "height": 14, "visible": "!Empty(Row:rb)", "items": [
   {"type": "text", "x": 4, "y": 0, "w": 22, "h": 14, "expr": "Row:rb"},
   {"type": "text", "x": 30, "y": 0, "w": 50, "h": 14, "expr": "Row:sifra"},
   {"type": "text", "x": 85, "y": 0, "w": 180, "h": 14, "expr": "AllTrim(Row:naziv)"},
   {"type": "text", "x": 270, "y": 0, "w": 70, "h": 14, "expr": "Row:kolicina", "picture": "9,999,999.999", "align": "right"},
   {"type": "text", "x": 345, "y": 0, "w": 70, "h": 14, "expr": "Row:cena", "picture": "99,999,999.99", "align": "right"},
   {"type": "text", "x": 420, "y": 0, "w": 91, "h": 14, "expr": "Row:iznos", "picture": "999,999,999.99", "align": "right"},
   {"type": "line", "x1": 0, "y1": 14, "x2": 515, "y2": 14, "width": 0.2}
  ]},
  {"type": "groupFooter", "group": "dok", "height": 36, "items": [
   {"type": "line", "x1": 300, "y1": 4, "x2": 515, "y2": 4, "width": 1},
   {"type": "text", "x": 300, "y": 8, "w": 115, "h": 14, "text": "Ukupno:", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 420, "y": 8, "w": 91, "h": 14, "expr": "Rep:ukupno", "picture": "999,999,999.99", "align": "right", "font": {"name": "'Arial'", "size": 9, "bold": true}}
  ]},
  {"type": "pageFooter", "height": 16, "items": [
   {"type": "line", "x1": 0, "y1": 0, "x2": 515, "y2": 0, "width": 0.5},
   {"type": "text", "x": 0, "y": 2, "w": 515, "h": 14, "expr": "\"Strana \" + LTrim(Str(Rep:Page))", "align": "right", "font": {"name": "'Arial'", "size": 8}}
  ]}
 ]
}
$def$, '')
on conflict (sifra) do nothing;

insert into root.vd_report (sifra, naziv, sadrzaj, skript) values ('DOKUMENT_FIN', 'Dokument sa finansijskim stavkama', $def$
{
 "title": "Dokument - finansijski",
 "page": {"width": 595, "height": 842, "margins": [40, 36, 40, 36]},
 "pdfFont": "poHelvetica",
 "font": {"name": "'Arial'", "size": 9},
 "params": {"LISTA": "''", "OBJEKAT": "", "VD": "", "VID": "", "ARTSHEMA": ""},
 "datasets": [
  {"name": "main", "sql": "select d.dokid, d.broj, d.datum, coalesce(d.sifra, '') as par_sifra, coalesce(btrim(p.naziv), '') as par_naziv, coalesce(d.rac_broj, '') as rac_broj, f.dokstav as rb, coalesce(f.konto, '') as konto, coalesce(f.sifra, '') as sifra, coalesce(f.rac_broj, '') as opis, coalesce(f.osnovica, 0) as osnovica, coalesce(f.pdv, 0) as pdv, coalesce(f.dug, 0) as iznos from dokument d left outer join partneri p on d.entitet='P' and p.sifra=d.sifra left outer join fpromet f on f.kid=d.kid and f.dokid=d.dokid where d.kid=$KLIJENT and d.objekat=$OBJEKAT and d.vd=$VD and d.broj in (@LISTA) order by d.broj, f.dokstav"},
  {"name": "firma", "sql": "select naziv, adresa, mesto, pib from klijenti where sifra=$KLIJENT"},
  {"name": "vrsta", "sql": "select naziv from vd_vid where sifra=$VD and vid=$VID"}
 ],
 "groups": [{"name": "dok", "by": "Row:dokid"}],
 "totals": [{"name": "ukupno", "expr": "Row:iznos", "reset": "dok"}],
 "bands": [
  {"type": "groupHeader", "group": "dok", "height": 114, "items": [
   {"type": "text", "x": 0, "y": 0, "w": 300, "h": 14, "expr": "AllTrim(Ds:firma:naziv)", "font": {"name": "'Arial'", "size": 11, "bold": true}},
   {"type": "text", "x": 0, "y": 14, "w": 300, "h": 12, "expr": "AllTrim(Ds:firma:adresa) + \", \" + AllTrim(Ds:firma:mesto)"},
   {"type": "text", "x": 0, "y": 30, "w": 515, "h": 18, "expr": "AllTrim(Ds:vrsta:naziv) + \" broj \" + AllTrim(Row:broj)", "align": "center", "font": {"name": "'Arial'", "size": 13, "bold": true}},
   {"type": "text", "x": 0, "y": 48, "w": 515, "h": 12, "expr": "\"Dokument: \" + Row:dokid + \"   Datum: \" + DToC(Row:datum)", "align": "center"},
   {"type": "text", "x": 0, "y": 64, "w": 60, "h": 12, "text": "Partner:", "font": {"name": "'Arial'", "size": 8, "italic": true}},
   {"type": "text", "x": 60, "y": 64, "w": 455, "h": 12, "expr": "AllTrim(Row:par_sifra) + \" \" + AllTrim(Row:par_naziv)", "font": {"name": "'Arial'", "size": 10, "bold": true}},
   {"type": "text", "x": 60, "y": 76, "w": 455, "h": 12, "expr": "\"Račun: \" + AllTrim(Row:rac_broj)"},
   {"type": "rect", "x": 0, "y": 96, "w": 515, "h": 14, "width": 0.5, "fill": "#e8e8e8"},
   {"type": "text", "x": 4, "y": 96, "w": 22, "h": 14, "text": "Rb", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 30, "y": 96, "w": 45, "h": 14, "text": "Konto", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 80, "y": 96, "w": 60, "h": 14, "text": "Šifra", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 145, "y": 96, "w": 130, "h": 14, "text": "Opis", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 280, "y": 96, "w": 70, "h": 14, "text": "Osnovica", "font": {"name": "'Arial'", "size": 9, "bold": true}, "align": "right"},
   {"type": "text", "x": 355, "y": 96, "w": 60, "h": 14, "text": "PDV", "font": {"name": "'Arial'", "size": 9, "bold": true}, "align": "right"},
   {"type": "text", "x": 420, "y": 96, "w": 91, "h": 14, "text": "Iznos", "font": {"name": "'Arial'", "size": 9, "bold": true}, "align": "right"}
  ]},
  {"type": "detail", "height": 14, "visible": "!Empty(Row:rb)", "items": [
   {"type": "text", "x": 4, "y": 0, "w": 22, "h": 14, "expr": "Row:rb"},
   {"type": "text", "x": 30, "y": 0, "w": 45, "h": 14, "expr": "Row:konto"},
   {"type": "text", "x": 80, "y": 0, "w": 60, "h": 14, "expr": "AllTrim(Row:sifra)"},
   {"type": "text", "x": 145, "y": 0, "w": 130, "h": 14, "expr": "AllTrim(Row:opis)"},
   {"type": "text", "x": 280, "y": 0, "w": 70, "h": 14, "expr": "Row:osnovica", "picture": "99,999,999.99", "align": "right"},
   {"type": "text", "x": 355, "y": 0, "w": 60, "h": 14, "expr": "Row:pdv", "picture": "9,999,999.99", "align": "right"},
   {"type": "text", "x": 420, "y": 0, "w": 91, "h": 14, "expr": "Row:iznos", "picture": "999,999,999.99", "align": "right"},
   {"type": "line", "x1": 0, "y1": 14, "x2": 515, "y2": 14, "width": 0.2}
  ]},
  {"type": "groupFooter", "group": "dok", "height": 36, "items": [
   {"type": "line", "x1": 300, "y1": 4, "x2": 515, "y2": 4, "width": 1},
   {"type": "text", "x": 300, "y": 8, "w": 115, "h": 14, "text": "Ukupno:", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 420, "y": 8, "w": 91, "h": 14, "expr": "Rep:ukupno", "picture": "999,999,999.99", "align": "right", "font": {"name": "'Arial'", "size": 9, "bold": true}}
  ]},
  {"type": "pageFooter", "height": 16, "items": [
   {"type": "line", "x1": 0, "y1": 0, "x2": 515, "y2": 0, "width": 0.5},
   {"type": "text", "x": 0, "y": 2, "w": 515, "h": 14, "expr": "\"Strana \" + LTrim(Str(Rep:Page))", "align": "right", "font": {"name": "'Arial'", "size": 8}}
  ]}
 ]
}
$def$, '')
on conflict (sifra) do nothing;

insert into root.vd_report (sifra, naziv, sadrzaj, skript) values ('DOKUMENT_CENE', 'Dokument promene cena', $def$
{
 "title": "Dokument - cene",
 "page": {"width": 595, "height": 842, "margins": [40, 36, 40, 36]},
 "pdfFont": "poHelvetica",
 "font": {"name": "'Arial'", "size": 9},
 "params": {"LISTA": "''", "OBJEKAT": "", "VD": "", "VID": "", "ARTSHEMA": ""},
 "datasets": [
  {"name": "main", "sql": "select d.dokid, d.broj, d.datum, coalesce(d.sifra, '') as par_sifra, coalesce(btrim(p.naziv), '') as par_naziv, coalesce(d.rac_broj, '') as rac_broj, c.dokstav as rb, coalesce(c.sifra, '') as sifra, coalesce(funkcije.artikal_naziv($ARTSHEMA, c.sifra), '') as naziv, coalesce(c.planska, 0) as stara, coalesce(c.trzisna, 0) as nova, coalesce(c.trzisna - c.planska, 0) as razlika from dokument d left outer join partneri p on d.entitet='P' and p.sifra=d.sifra left outer join cpromet c on c.kid=d.kid and c.dokid=d.dokid where d.kid=$KLIJENT and d.objekat=$OBJEKAT and d.vd=$VD and d.broj in (@LISTA) order by d.broj, c.dokstav"},
  {"name": "firma", "sql": "select naziv, adresa, mesto, pib from klijenti where sifra=$KLIJENT"},
  {"name": "vrsta", "sql": "select naziv from vd_vid where sifra=$VD and vid=$VID"}
 ],
 "groups": [{"name": "dok", "by": "Row:dokid"}],
 "totals": [{"name": "ukupno", "expr": "Row:razlika", "reset": "dok"}],
 "bands": [
  {"type": "groupHeader", "group": "dok", "height": 114, "items": [
   {"type": "text", "x": 0, "y": 0, "w": 300, "h": 14, "expr": "AllTrim(Ds:firma:naziv)", "font": {"name": "'Arial'", "size": 11, "bold": true}},
   {"type": "text", "x": 0, "y": 14, "w": 300, "h": 12, "expr": "AllTrim(Ds:firma:adresa) + \", \" + AllTrim(Ds:firma:mesto)"},
   {"type": "text", "x": 0, "y": 30, "w": 515, "h": 18, "expr": "AllTrim(Ds:vrsta:naziv) + \" broj \" + AllTrim(Row:broj)", "align": "center", "font": {"name": "'Arial'", "size": 13, "bold": true}},
   {"type": "text", "x": 0, "y": 48, "w": 515, "h": 12, "expr": "\"Dokument: \" + Row:dokid + \"   Datum: \" + DToC(Row:datum)", "align": "center"},
   {"type": "text", "x": 0, "y": 64, "w": 60, "h": 12, "text": "Partner:", "font": {"name": "'Arial'", "size": 8, "italic": true}},
   {"type": "text", "x": 60, "y": 64, "w": 455, "h": 12, "expr": "AllTrim(Row:par_sifra) + \" \" + AllTrim(Row:par_naziv)", "font": {"name": "'Arial'", "size": 10, "bold": true}},
   {"type": "text", "x": 60, "y": 76, "w": 455, "h": 12, "expr": "\"Račun: \" + AllTrim(Row:rac_broj)"},
   {"type": "rect", "x": 0, "y": 96, "w": 515, "h": 14, "width": 0.5, "fill": "#e8e8e8"},
   {"type": "text", "x": 4, "y": 96, "w": 22, "h": 14, "text": "Rb", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 30, "y": 96, "w": 50, "h": 14, "text": "Šifra", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 85, "y": 96, "w": 180, "h": 14, "text": "Naziv", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 270, "y": 96, "w": 70, "h": 14, "text": "Stara cena", "font": {"name": "'Arial'", "size": 9, "bold": true}, "align": "right"},
   {"type": "text", "x": 345, "y": 96, "w": 70, "h": 14, "text": "Nova cena", "font": {"name": "'Arial'", "size": 9, "bold": true}, "align": "right"},
   {"type": "text", "x": 420, "y": 96, "w": 91, "h": 14, "text": "Razlika", "font": {"name": "'Arial'", "size": 9, "bold": true}, "align": "right"}
  ]},
  {"type": "detail", "height": 14, "visible": "!Empty(Row:rb)", "items": [
   {"type": "text", "x": 4, "y": 0, "w": 22, "h": 14, "expr": "Row:rb"},
   {"type": "text", "x": 30, "y": 0, "w": 50, "h": 14, "expr": "Row:sifra"},
   {"type": "text", "x": 85, "y": 0, "w": 180, "h": 14, "expr": "AllTrim(Row:naziv)"},
   {"type": "text", "x": 270, "y": 0, "w": 70, "h": 14, "expr": "Row:stara", "picture": "99,999,999.99", "align": "right"},
   {"type": "text", "x": 345, "y": 0, "w": 70, "h": 14, "expr": "Row:nova", "picture": "99,999,999.99", "align": "right"},
   {"type": "text", "x": 420, "y": 0, "w": 91, "h": 14, "expr": "Row:razlika", "picture": "99,999,999.99", "align": "right"},
   {"type": "line", "x1": 0, "y1": 14, "x2": 515, "y2": 14, "width": 0.2}
  ]},
  {"type": "groupFooter", "group": "dok", "height": 36, "items": [
   {"type": "line", "x1": 300, "y1": 4, "x2": 515, "y2": 4, "width": 1},
   {"type": "text", "x": 300, "y": 8, "w": 115, "h": 14, "text": "Ukupna razlika:", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 420, "y": 8, "w": 91, "h": 14, "expr": "Rep:ukupno", "picture": "999,999,999.99", "align": "right", "font": {"name": "'Arial'", "size": 9, "bold": true}}
  ]},
  {"type": "pageFooter", "height": 16, "items": [
   {"type": "line", "x1": 0, "y1": 0, "x2": 515, "y2": 0, "width": 0.5},
   {"type": "text", "x": 0, "y": 2, "w": 515, "h": 14, "expr": "\"Strana \" + LTrim(Str(Rep:Page))", "align": "right", "font": {"name": "'Arial'", "size": 8}}
  ]}
 ]
}
$def$, '')
on conflict (sifra) do nothing;

insert into root.vd_report_link (vd, vid, sifra, poredak)
select v.sifra, v.vid, case v.klasa when 'F' then 'DOKUMENT_FIN' when 'C' then 'DOKUMENT_CENE'
                                     else 'DOKUMENT_ROBA' end, 1
from root.vd_vid v
on conflict (vd, vid, sifra) do nothing;
