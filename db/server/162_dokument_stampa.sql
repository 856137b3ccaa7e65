-- Printing documents: one definition per line class (goods, financial, prices), each listing
-- the documents the window names (firm, object, kind and the numbers in Lista) with their
-- lines, and the link of every installed kind and sub-kind to its class's definition.
-- The three share one layout: a class gives its title, the table and query columns of its
-- lines, its total with the caption, and its printed columns, each a heading in the group header
-- and a box of the detail band (right-aligned when it has a picture).

with klasa (sifra, naziv, naslov, tabela, a, kolone, ukupno, ukupno_naziv) as (values
    ('DOKUMENT_ROBA', 'Dokument sa stavkama robe', 'Dokument - roba', 'rpromet', 'r',
     $q$coalesce(r.sifra, '') as sifra, coalesce(funkcije.artikal_naziv($ARTSHEMA, r.sifra), '') as naziv, coalesce(r.ulaz + r.izlaz, 0) as kolicina, coalesce(r.pcena, 0) as cena, coalesce(round((r.ulaz + r.izlaz) * r.pcena, 2), 0) as iznos$q$,
     'Row:iznos', 'Ukupno:'),
    ('DOKUMENT_FIN', 'Dokument sa finansijskim stavkama', 'Dokument - finansijski', 'fpromet', 'f',
     $q$coalesce(f.konto, '') as konto, coalesce(f.sifra, '') as sifra, coalesce(f.rac_broj, '') as opis, coalesce(f.osnovica, 0) as osnovica, coalesce(f.pdv, 0) as pdv, coalesce(f.dug, 0) as iznos$q$,
     'Row:iznos', 'Ukupno:'),
    ('DOKUMENT_CENE', 'Dokument promene cena', 'Dokument - cene', 'cpromet', 'c',
     $q$coalesce(c.sifra, '') as sifra, coalesce(funkcije.artikal_naziv($ARTSHEMA, c.sifra), '') as naziv, coalesce(c.planska, 0) as stara, coalesce(c.trzisna, 0) as nova, coalesce(c.trzisna - c.planska, 0) as razlika$q$,
     'Row:razlika', 'Ukupna razlika:')
),
kolona (sifra, x, w, naslov, izraz, slika) as (values
    ('DOKUMENT_ROBA', 30, 50, 'Šifra', 'Row:sifra', null),
    ('DOKUMENT_ROBA', 85, 180, 'Naziv', 'AllTrim(Row:naziv)', null),
    ('DOKUMENT_ROBA', 270, 70, 'Količina', 'Row:kolicina', '9,999,999.999'),
    ('DOKUMENT_ROBA', 345, 70, 'Cena', 'Row:cena', '99,999,999.99'),
    ('DOKUMENT_ROBA', 420, 91, 'Iznos', 'Row:iznos', '999,999,999.99'),
    ('DOKUMENT_FIN', 30, 45, 'Konto', 'Row:konto', null),
    ('DOKUMENT_FIN', 80, 60, 'Šifra', 'AllTrim(Row:sifra)', null),
    ('DOKUMENT_FIN', 145, 130, 'Opis', 'AllTrim(Row:opis)', null),
    ('DOKUMENT_FIN', 280, 70, 'Osnovica', 'Row:osnovica', '99,999,999.99'),
    ('DOKUMENT_FIN', 355, 60, 'PDV', 'Row:pdv', '9,999,999.99'),
    ('DOKUMENT_FIN', 420, 91, 'Iznos', 'Row:iznos', '999,999,999.99'),
    ('DOKUMENT_CENE', 30, 50, 'Šifra', 'Row:sifra', null),
    ('DOKUMENT_CENE', 85, 180, 'Naziv', 'AllTrim(Row:naziv)', null),
    ('DOKUMENT_CENE', 270, 70, 'Stara cena', 'Row:stara', '99,999,999.99'),
    ('DOKUMENT_CENE', 345, 70, 'Nova cena', 'Row:nova', '99,999,999.99'),
    ('DOKUMENT_CENE', 420, 91, 'Razlika', 'Row:razlika', '99,999,999.99')
),
polja (sifra, naslovi, izrazi) as (
    select sifra,
           string_agg(format('{"type": "text", "x": %s, "y": 96, "w": %s, "h": 14, "text": %s, "font": {"name": "''Arial''", "size": 9, "bold": true}%s}',
                             x, w, to_json(naslov), case when slika is not null then ', "align": "right"' else '' end),
                      E',\n   ' order by x),
           string_agg(format('{"type": "text", "x": %s, "y": 0, "w": %s, "h": 14, "expr": %s%s}',
                             x, w, to_json(izraz),
                             case when slika is not null then format(', "picture": %s, "align": "right"', to_json(slika)) else '' end),
                      E',\n   ' order by x)
    from kolona
    group by sifra
),
sablon (tekst) as (values ($def$
{
 "title": "<<naslov>>",
 "page": {"width": 595, "height": 842, "margins": [40, 36, 40, 36]},
 "pdfFont": "poHelvetica",
 "font": {"name": "'Arial'", "size": 9},
 "params": {"LISTA": "''", "OBJEKAT": "", "VD": "", "VID": "", "ARTSHEMA": ""},
 "datasets": [
  {"name": "main", "sql": "select d.dokid, d.broj, d.datum, coalesce(d.sifra, '') as par_sifra, coalesce(btrim(p.naziv), '') as par_naziv, coalesce(d.rac_broj, '') as rac_broj, <<a>>.dokstav as rb, <<kolone>> from dokument d left outer join partneri p on d.entitet='P' and p.sifra=d.sifra left outer join <<tabela>> <<a>> on <<a>>.kid=d.kid and <<a>>.dokid=d.dokid where d.kid=$KLIJENT and d.objekat=$OBJEKAT and d.vd=$VD and d.broj in (@LISTA) order by d.broj, <<a>>.dokstav"},
  {"name": "firma", "sql": "select naziv, adresa, mesto, pib from klijenti where sifra=$KLIJENT"},
  {"name": "vrsta", "sql": "select naziv from vd_vid where sifra=$VD and vid=$VID"}
 ],
 "groups": [{"name": "dok", "by": "Row:dokid"}],
 "totals": [{"name": "ukupno", "expr": "<<ukupno>>", "reset": "dok"}],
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
   <<naslovi>>
  ]},
  {"type": "detail", "height": 14, "visible": "!Empty(Row:rb)", "items": [
   {"type": "text", "x": 4, "y": 0, "w": 22, "h": 14, "expr": "Row:rb"},
   <<izrazi>>,
   {"type": "line", "x1": 0, "y1": 14, "x2": 515, "y2": 14, "width": 0.2}
  ]},
  {"type": "groupFooter", "group": "dok", "height": 36, "items": [
   {"type": "line", "x1": 300, "y1": 4, "x2": 515, "y2": 4, "width": 1},
   {"type": "text", "x": 300, "y": 8, "w": 115, "h": 14, "text": "<<ukupno_naziv>>", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 420, "y": 8, "w": 91, "h": 14, "expr": "Rep:ukupno", "picture": "999,999,999.99", "align": "right", "font": {"name": "'Arial'", "size": 9, "bold": true}}
  ]},
  {"type": "pageFooter", "height": 16, "items": [
   {"type": "line", "x1": 0, "y1": 0, "x2": 515, "y2": 0, "width": 0.5},
   {"type": "text", "x": 0, "y": 2, "w": 515, "h": 14, "expr": "\"Strana \" + LTrim(Str(Rep:Page))", "align": "right", "font": {"name": "'Arial'", "size": 8}}
  ]}
 ]
}
$def$))
insert into root.vd_report (sifra, naziv, sadrzaj, skript)
select k.sifra, k.naziv,
       replace(replace(replace(replace(replace(replace(replace(replace(s.tekst,
           '<<naslov>>', k.naslov), '<<kolone>>', k.kolone), '<<tabela>>', k.tabela), '<<a>>', k.a),
           '<<ukupno>>', k.ukupno), '<<ukupno_naziv>>', k.ukupno_naziv),
           '<<naslovi>>', p.naslovi), '<<izrazi>>', p.izrazi),
       ''
from klasa k join polja p using (sifra) cross join sablon s
on conflict (sifra) do nothing;

insert into root.vd_report_link (vd, vid, sifra, poredak)
select v.sifra, v.vid, case v.klasa when 'F' then 'DOKUMENT_FIN' when 'C' then 'DOKUMENT_CENE'
                                     else 'DOKUMENT_ROBA' end, 1
from root.vd_vid v
on conflict (vd, vid, sifra) do nothing;
