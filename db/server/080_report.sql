-- Report output: report definitions, their links to report groups, the print log, and the
-- definitions every installation starts with.

create table root.vd_report (
    sifra   text primary key,
    naziv   text,
    sadrzaj text,
    skript  text
);

create table root.vd_report_link (
    vd      text not null,
    vid     text not null,
    sifra   text not null,
    poredak int default 0,
    primary key (vd, vid, sifra)
);

create table root.korisnik_act_print (
    korisnik char(2) not null,
    id       int not null,
    hid      char(20),
    sifra    text,
    naziv    text,
    vd       text,
    vid      text,
    param    text,
    tip      text,
    info     text,
    vreme    timestamp,
    primary key (korisnik, id)
);

-- A codebook list: title block, column captions, one line per row, page numbers, totals.
-- Callers pass Filter (conditions starting with " and ", built by the program) and Sort.
insert into root.vd_report (sifra, naziv, sadrzaj, skript) values ('PRIMER_SIFARNIK', 'Lista partnera', $def$
{
 "title": "Lista partnera",
 "page": {"width": 595, "height": 842, "margins": [40, 36, 40, 36]},
 "pdfFont": "poHelvetica",
 "font": {"name": "'Arial'", "size": 9},
 "params": {"Filter": "", "Sort": "a.sifra"},
 "datasets": [
  {"name": "main", "sql": "select a.sifra, a.naziv, a.mesto, a.pib, a.mb from partneri a where true @Filter order by @Sort"},
  {"name": "firma", "sql": "select naziv, adresa, mesto, pib from klijenti where sifra=$KLIJENT"}
 ],
 "totals": [{"name": "broj", "kind": "count", "reset": "report"}],
 "bands": [
  {"type": "pageHeader", "height": 62, "items": [
   {"type": "text", "x": 0, "y": 0, "w": 300, "h": 14, "expr": "AllTrim(Ds:firma:naziv)", "font": {"name": "'Arial'", "size": 11, "bold": true}},
   {"type": "text", "x": 0, "y": 14, "w": 300, "h": 12, "expr": "AllTrim(Ds:firma:adresa) + \", \" + AllTrim(Ds:firma:mesto)"},
   {"type": "text", "x": 315, "y": 0, "w": 200, "h": 14, "expr": "\"Datum: \" + DToC(Rep:Date)", "align": "right"},
   {"type": "text", "x": 0, "y": 30, "w": 515, "h": 16, "text": "LISTA PARTNERA", "align": "center", "font": {"name": "'Arial'", "size": 12, "bold": true}},
   {"type": "rect", "x": 0, "y": 48, "w": 515, "h": 14, "width": 0.5, "fill": "#e8e8e8"},
   {"type": "text", "x": 4, "y": 48, "w": 50, "h": 14, "text": "Šifra", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 60, "y": 48, "w": 180, "h": 14, "text": "Naziv", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 245, "y": 48, "w": 110, "h": 14, "text": "Mesto", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 360, "y": 48, "w": 80, "h": 14, "text": "PIB", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 445, "y": 48, "w": 66, "h": 14, "text": "MB", "font": {"name": "'Arial'", "size": 9, "bold": true}}
  ]},
  {"type": "detail", "height": 14, "items": [
   {"type": "text", "x": 4, "y": 0, "w": 50, "h": 14, "expr": "Row:sifra"},
   {"type": "text", "x": 60, "y": 0, "w": 180, "h": 14, "expr": "AllTrim(Row:naziv)"},
   {"type": "text", "x": 245, "y": 0, "w": 110, "h": 14, "expr": "AllTrim(Row:mesto)"},
   {"type": "text", "x": 360, "y": 0, "w": 80, "h": 14, "expr": "AllTrim(Row:pib)"},
   {"type": "text", "x": 445, "y": 0, "w": 66, "h": 14, "expr": "AllTrim(Row:mb)"},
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

-- A document: header block of the firm and the partner, lines, totals by tax rate, the
-- stamp and the signature (pictures kept as large objects in arhiva). The lines here are a
-- sample; a document module replaces the lines' data set with its own line table.
insert into root.vd_report (sifra, naziv, sadrzaj, skript) values ('PRIMER_DOKUMENT', 'Primer dokumenta', $def$
{
 "title": "Primer dokumenta",
 "page": {"width": 595, "height": 842, "margins": [40, 36, 40, 36]},
 "pdfFont": "poHelvetica",
 "font": {"name": "'Arial'", "size": 9},
 "params": {"PECAT": false, "POTPIS": false, "Partner": "00001", "Broj": "000001"},
 "datasets": [
  {"name": "stavke", "sql": "select s.rb, s.naziv, s.jm, s.kolicina, s.cena, s.stopa, round(s.kolicina*s.cena, 2) as iznos, round(s.kolicina*s.cena*s.stopa/100, 2) as pdv from (values (1, 'Usluga održavanja', 'sat', 12, 2500.00, 20), (2, 'Rezervni deo A-100', 'kom', 3, 1833.33, 20), (3, 'Štampana knjiga', 'kom', 5, 990.00, 10), (4, 'Prevoz', 'km', 84, 45.50, 20)) s(rb, naziv, jm, kolicina, cena, stopa) order by s.rb"},
  {"name": "firma", "sql": "select naziv, naziv1, adresa, mesto, pib, mb, tel from klijenti where sifra=$KLIJENT"},
  {"name": "partner", "sql": "select sifra, naziv, adresa, mesto, pib, mb from partneri where sifra=$PARTNER"}
 ],
 "totals": [
  {"name": "osnovica", "expr": "Row:iznos", "reset": "report"},
  {"name": "pdv", "expr": "Row:pdv", "reset": "report"}
 ],
 "bands": [
  {"type": "reportHeader", "height": 150, "items": [
   {"type": "text", "x": 0, "y": 0, "w": 300, "h": 16, "expr": "AllTrim(Ds:firma:naziv1)", "font": {"name": "'Arial'", "size": 12, "bold": true}},
   {"type": "text", "x": 0, "y": 16, "w": 300, "h": 12, "expr": "AllTrim(Ds:firma:adresa) + \", \" + AllTrim(Ds:firma:mesto)"},
   {"type": "text", "x": 0, "y": 28, "w": 300, "h": 12, "expr": "\"PIB: \" + AllTrim(Ds:firma:pib) + \"   MB: \" + AllTrim(Ds:firma:mb)"},
   {"type": "text", "x": 0, "y": 40, "w": 300, "h": 12, "expr": "\"Tel: \" + AllTrim(Ds:firma:tel)"},
   {"type": "rect", "x": 300, "y": 0, "w": 215, "h": 70, "width": 0.8},
   {"type": "text", "x": 308, "y": 4, "w": 200, "h": 12, "text": "Kupac:", "font": {"name": "'Arial'", "size": 8, "italic": true}},
   {"type": "text", "x": 308, "y": 18, "w": 200, "h": 14, "expr": "AllTrim(Ds:partner:naziv)", "font": {"name": "'Arial'", "size": 10, "bold": true}},
   {"type": "text", "x": 308, "y": 32, "w": 200, "h": 12, "expr": "AllTrim(Ds:partner:adresa)"},
   {"type": "text", "x": 308, "y": 44, "w": 200, "h": 12, "expr": "AllTrim(Ds:partner:mesto)"},
   {"type": "text", "x": 308, "y": 56, "w": 200, "h": 12, "expr": "\"PIB: \" + AllTrim(Ds:partner:pib)"},
   {"type": "text", "x": 0, "y": 88, "w": 515, "h": 20, "expr": "\"RAČUN broj \" + Par:Broj", "align": "center", "font": {"name": "'Arial'", "size": 14, "bold": true}},
   {"type": "text", "x": 0, "y": 108, "w": 515, "h": 14, "expr": "\"Datum: \" + DToC(Rep:Date)", "align": "center"},
   {"type": "rect", "x": 0, "y": 134, "w": 515, "h": 16, "width": 0.5, "fill": "#dde4ee"},
   {"type": "text", "x": 4, "y": 134, "w": 22, "h": 16, "text": "Rb", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 30, "y": 134, "w": 170, "h": 16, "text": "Naziv", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 205, "y": 134, "w": 30, "h": 16, "text": "JM", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 240, "y": 134, "w": 55, "h": 16, "text": "Količina", "align": "right", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 300, "y": 134, "w": 70, "h": 16, "text": "Cena", "align": "right", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 375, "y": 134, "w": 40, "h": 16, "text": "PDV %", "align": "right", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 420, "y": 134, "w": 91, "h": 16, "text": "Iznos", "align": "right", "font": {"name": "'Arial'", "size": 9, "bold": true}}
  ]},
  {"type": "detail", "height": 15, "items": [
   {"type": "text", "x": 4, "y": 0, "w": 22, "h": 15, "expr": "Row:rb"},
   {"type": "text", "x": 30, "y": 0, "w": 170, "h": 15, "expr": "Row:naziv"},
   {"type": "text", "x": 205, "y": 0, "w": 30, "h": 15, "expr": "Row:jm"},
   {"type": "text", "x": 240, "y": 0, "w": 55, "h": 15, "expr": "Row:kolicina", "picture": "999,999.99", "align": "right"},
   {"type": "text", "x": 300, "y": 0, "w": 70, "h": 15, "expr": "Row:cena", "picture": "99,999,999.99", "align": "right"},
   {"type": "text", "x": 375, "y": 0, "w": 40, "h": 15, "expr": "Row:stopa", "align": "right"},
   {"type": "text", "x": 420, "y": 0, "w": 91, "h": 15, "expr": "Row:iznos", "picture": "999,999,999.99", "align": "right"},
   {"type": "line", "x1": 0, "y1": 15, "x2": 515, "y2": 15, "width": 0.2}
  ]},
  {"type": "summary", "height": 190, "items": [
   {"type": "line", "x1": 300, "y1": 4, "x2": 515, "y2": 4, "width": 1},
   {"type": "text", "x": 300, "y": 8, "w": 115, "h": 14, "text": "Osnovica:"},
   {"type": "text", "x": 420, "y": 8, "w": 91, "h": 14, "expr": "Rep:osnovica", "picture": "999,999,999.99", "align": "right"},
   {"type": "text", "x": 300, "y": 22, "w": 115, "h": 14, "text": "PDV:"},
   {"type": "text", "x": 420, "y": 22, "w": 91, "h": 14, "expr": "Rep:pdv", "picture": "999,999,999.99", "align": "right"},
   {"type": "rect", "x": 300, "y": 38, "w": 215, "h": 18, "width": 0.8, "fill": "#f0f0f0"},
   {"type": "text", "x": 304, "y": 38, "w": 111, "h": 18, "text": "UKUPNO ZA UPLATU:", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 420, "y": 38, "w": 91, "h": 18, "expr": "Rep:osnovica + Rep:pdv", "picture": "999,999,999.99", "align": "right", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 0, "y": 100, "w": 160, "h": 14, "text": "M.P.", "align": "center"},
   {"type": "image", "x": 30, "y": 110, "w": 100, "h": 70, "sql": "select lo_oid from arhiva where klijent='KLI' and godina='0000' and dokid=$KLIJENT and naziv='PECAT' order by poredak limit 1", "visible": "Par:PECAT"},
   {"type": "line", "x1": 330, "y1": 170, "x2": 515, "y2": 170, "width": 0.5},
   {"type": "text", "x": 330, "y": 172, "w": 185, "h": 14, "text": "Potpis odgovornog lica", "align": "center", "font": {"name": "'Arial'", "size": 8}},
   {"type": "image", "x": 370, "y": 120, "w": 110, "h": 48, "sql": "select lo_oid from arhiva where klijent='USR' and godina='0000' and dokid=$KORISNIK and naziv='POTPIS' order by poredak limit 1", "visible": "Par:POTPIS"}
  ]},
  {"type": "pageFooter", "height": 16, "items": [
   {"type": "line", "x1": 0, "y1": 0, "x2": 515, "y2": 0, "width": 0.5},
   {"type": "text", "x": 0, "y": 2, "w": 515, "h": 14, "expr": "\"Strana \" + LTrim(Str(Rep:Page))", "align": "right", "font": {"name": "'Arial'", "size": 8}}
  ]}
 ]
}
$def$, '');

insert into root.vd_report_link (vd, vid, sifra, poredak) values
    ('PRIMER', '0', 'PRIMER_SIFARNIK', 1),
    ('PRIMER', '0', 'PRIMER_DOKUMENT', 2),
    ('PARTNERI', '0', 'PRIMER_SIFARNIK', 1);
