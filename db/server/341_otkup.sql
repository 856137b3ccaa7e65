-- The prints of produce purchase (group "OTKUP"): the purchase and packaging lists, which
-- are the farmer's receipt with the flat-rate compensation (after posting, "O" and "A", and of
-- the documents marked, "D"), the cash payout ("P") and a producer's ledger card ("S").

-- A list per document: the farmer, the masses, each line with its quantity, the price with
-- the compensation, the value without it and the compensation, as they are posted.
insert into root.vd_report (sifra, naziv, sadrzaj, skript) values ('OTKUPNI_LIST', 'Otkupni list', $def$
{
 "title": "Otkupni list",
 "page": {"width": 595, "height": 842, "margins": [40, 36, 40, 36]},
 "pdfFont": "poHelvetica",
 "font": {"name": "'Arial'", "size": 9},
 "params": {"LISTA": "''", "OBJEKAT": "", "VD": "", "VID": "", "ARTSHEMA": "", "TABELA": ""},
 "datasets": [
  {"name": "main", "sql": "select d.dokid, d.broj, to_char(d.datum, 'DD.MM.YYYY') as datum, btrim(coalesce(d.rac_broj, '')) as naslov, d.objekat, coalesce(btrim(m.naziv), '') as objekat_naziv, coalesce(btrim(p.sifra), '') as par_sifra, coalesce(btrim(p.naziv), '') as par_naziv, coalesce(btrim(p.pib), '') as par_jmbg, coalesce(btrim(p.pp_gazdinstvo), '') as par_pg, btrim(concat_ws(', ', btrim(p.adresa), btrim(p.mesto))) as par_adresa, coalesce(d.dataniz[1], 0) as bruto, coalesce(d.dataniz[2], 0) as tara, coalesce(d.dataniz[3], 0) as neto, r.dokstav as rb, coalesce(btrim(a.orgsifra), btrim(r.sifra)) as sifra, coalesce(btrim(a.naziv), '') as naziv, coalesce(btrim(a.jm), '') as jm, r.ulaz - r.izlaz as kolicina, r.dcena as cena, round(r.ulaz * r.ncena, 2) as vrednost, funkcije.nadoknada_stavke(r.ulaz, r.ncena, r.prenet, r.dcena) as nadoknada, t.vrednost as uk_vrednost, t.nadoknada as uk_nadoknada, t.vrednost + t.nadoknada as uk_iznos from (select * from dokument where kid=$KLIJENT and objekat=$OBJEKAT and vd=$VD and broj in (@LISTA)) d left outer join partneri p on p.sifra=d.sifra left outer join magacini m on m.klijent=d.kid and m.sifra=d.objekat join rpromet r on r.kid=d.kid and r.dokid=d.dokid left outer join artikli a on a.maska=$ARTSHEMA and a.sifra=r.sifra left outer join lateral (select coalesce(sum(round(x.ulaz * x.ncena, 2)), 0) as vrednost, coalesce(sum(funkcije.nadoknada_stavke(x.ulaz, x.ncena, x.prenet, x.dcena)), 0) as nadoknada from rpromet x where x.kid=d.kid and x.dokid=d.dokid) t on true order by d.broj, r.dokstav"},
  {"name": "firma", "sql": "select coalesce(nullif(btrim(naziv1), ''), btrim(naziv)) as naziv, coalesce(btrim(adresa), '') as adresa, coalesce(btrim(mesto), '') as mesto, coalesce(btrim(pib), '') as pib from klijenti where sifra=$KLIJENT"}
 ],
 "groups": [{"name": "dok", "by": "Row:dokid"}],
 "bands": [
  {"type": "groupHeader", "group": "dok", "height": 150, "items": [
   {"type": "text", "x": 0, "y": 0, "w": 300, "h": 14, "expr": "Ds:firma:naziv", "font": {"name": "'Arial'", "size": 11, "bold": true}},
   {"type": "text", "x": 0, "y": 14, "w": 300, "h": 12, "expr": "Ds:firma:adresa + \", \" + Ds:firma:mesto"},
   {"type": "text", "x": 0, "y": 26, "w": 300, "h": 12, "expr": "\"PIB: \" + Ds:firma:pib"},
   {"type": "text", "x": 300, "y": 0, "w": 215, "h": 12, "expr": "\"Otkupno mesto: \" + Row:objekat + \" \" + Row:objekat_naziv", "align": "right"},
   {"type": "text", "x": 0, "y": 48, "w": 515, "h": 18, "expr": "Row:naslov + \" broj \" + Row:objekat + \"-\" + AllTrim(Row:broj)", "align": "center", "font": {"name": "'Arial'", "size": 13, "bold": true}},
   {"type": "text", "x": 0, "y": 68, "w": 515, "h": 12, "expr": "\"Datum: \" + Row:datum", "align": "center"},
   {"type": "rect", "x": 0, "y": 86, "w": 515, "h": 44, "width": 0.5},
   {"type": "text", "x": 6, "y": 90, "w": 110, "h": 12, "text": "Proizvođač:"},
   {"type": "text", "x": 120, "y": 90, "w": 390, "h": 12, "expr": "Row:par_sifra + \" \" + Row:par_naziv", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 120, "y": 102, "w": 390, "h": 12, "expr": "\"JMBG: \" + Row:par_jmbg + \"   PG: \" + Row:par_pg"},
   {"type": "text", "x": 120, "y": 114, "w": 390, "h": 12, "expr": "Row:par_adresa"},
   {"type": "text", "x": 0, "y": 136, "w": 30, "h": 12, "text": "Rb"},
   {"type": "text", "x": 32, "y": 136, "w": 150, "h": 12, "text": "Proizvod / ambalaža"},
   {"type": "text", "x": 184, "y": 136, "w": 30, "h": 12, "text": "JM"},
   {"type": "text", "x": 216, "y": 136, "w": 70, "h": 12, "text": "Količina", "align": "right"},
   {"type": "text", "x": 288, "y": 136, "w": 70, "h": 12, "text": "Cena sa PDV", "align": "right"},
   {"type": "text", "x": 360, "y": 136, "w": 75, "h": 12, "text": "Vrednost", "align": "right"},
   {"type": "text", "x": 437, "y": 136, "w": 78, "h": 12, "text": "PDV nadoknada", "align": "right"},
   {"type": "line", "x1": 0, "y1": 149, "x2": 515, "y2": 149, "width": 0.5}
  ]},
  {"type": "detail", "height": 14, "items": [
   {"type": "text", "x": 0, "y": 1, "w": 30, "h": 12, "expr": "Row:rb"},
   {"type": "text", "x": 32, "y": 1, "w": 150, "h": 12, "expr": "Row:sifra + \" \" + Row:naziv"},
   {"type": "text", "x": 184, "y": 1, "w": 30, "h": 12, "expr": "Row:jm"},
   {"type": "text", "x": 216, "y": 1, "w": 70, "h": 12, "expr": "Row:kolicina", "picture": "999,999.999", "align": "right"},
   {"type": "text", "x": 288, "y": 1, "w": 70, "h": 12, "expr": "Row:cena", "picture": "9,999,999.999", "align": "right"},
   {"type": "text", "x": 360, "y": 1, "w": 75, "h": 12, "expr": "Row:vrednost", "picture": "999,999,999.99", "align": "right"},
   {"type": "text", "x": 437, "y": 1, "w": 78, "h": 12, "expr": "Row:nadoknada", "picture": "999,999,999.99", "align": "right"}
  ]},
  {"type": "groupFooter", "group": "dok", "height": 110, "items": [
   {"type": "line", "x1": 0, "y1": 4, "x2": 515, "y2": 4, "width": 0.5},
   {"type": "text", "x": 0, "y": 8, "w": 240, "h": 12, "expr": "\"Bruto masa: \" + Transform(Row:bruto, \"999,999.999\")"},
   {"type": "text", "x": 0, "y": 20, "w": 240, "h": 12, "expr": "\"Tara (vraćena ambalaža): \" + Transform(Row:tara, \"999,999.999\")"},
   {"type": "text", "x": 0, "y": 32, "w": 240, "h": 12, "expr": "\"Neto masa: \" + Transform(Row:neto, \"999,999.999\")"},
   {"type": "text", "x": 270, "y": 8, "w": 160, "h": 13, "text": "Vrednost bez PDV nadoknade:"},
   {"type": "text", "x": 430, "y": 8, "w": 85, "h": 13, "expr": "Row:uk_vrednost", "picture": "999,999,999.99", "align": "right"},
   {"type": "text", "x": 270, "y": 21, "w": 160, "h": 13, "text": "PDV nadoknada:"},
   {"type": "text", "x": 430, "y": 21, "w": 85, "h": 13, "expr": "Row:uk_nadoknada", "picture": "999,999,999.99", "align": "right"},
   {"type": "text", "x": 270, "y": 36, "w": 160, "h": 15, "text": "Ukupno za isplatu (RSD):", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 430, "y": 36, "w": 85, "h": 15, "expr": "Row:uk_iznos", "picture": "999,999,999.99", "align": "right", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "line", "x1": 0, "y1": 86, "x2": 160, "y2": 86, "width": 0.5},
   {"type": "text", "x": 0, "y": 88, "w": 160, "h": 12, "text": "Proizvođač", "align": "center"},
   {"type": "line", "x1": 355, "y1": 86, "x2": 515, "y2": 86, "width": 0.5},
   {"type": "text", "x": 355, "y": 88, "w": 160, "h": 12, "text": "Otkupljivač", "align": "center"}
  ]}
 ]
}
$def$, '')
on conflict (sifra) do nothing;

-- The payout: the cash desk, the number and date, the producer, the purpose and the amount.
insert into root.vd_report (sifra, naziv, sadrzaj, skript) values ('OTKUP_ISPLATA', 'Isplata proizvođaču', $def$
{
 "title": "Isplata proizvođaču",
 "page": {"width": 595, "height": 842, "margins": [40, 36, 40, 36]},
 "pdfFont": "poHelvetica",
 "font": {"name": "'Arial'", "size": 9},
 "params": {"LISTA": "''", "OBJEKAT": "", "VD": "", "VID": "", "ARTSHEMA": "", "TABELA": ""},
 "datasets": [
  {"name": "main", "sql": "select d.dokid, d.broj, to_char(d.datum, 'DD.MM.YYYY') as datum, d.objekat, coalesce(btrim(t.naziv), '') as blagajna, coalesce(btrim(p.sifra), '') as par_sifra, coalesce(btrim(p.naziv), '') as par_naziv, coalesce(btrim(p.pib), '') as par_jmbg, btrim(coalesce(f.rac_broj, '')) as svrha, f.dug as iznos from (select * from dokument where kid=$KLIJENT and objekat=$OBJEKAT and vd=$VD and broj in (@LISTA)) d join fpromet f on f.kid=d.kid and f.dokid=d.dokid left outer join partneri p on p.sifra=f.sifra left outer join tekuci t on t.entitet='I' and t.id=d.kid and t.sifra=d.objekat order by d.broj, f.dokstav"},
  {"name": "firma", "sql": "select coalesce(nullif(btrim(naziv1), ''), btrim(naziv)) as naziv, coalesce(btrim(adresa), '') as adresa, coalesce(btrim(mesto), '') as mesto from klijenti where sifra=$KLIJENT"}
 ],
 "groups": [{"name": "dok", "by": "Row:dokid"}],
 "bands": [
  {"type": "detail", "height": 170, "items": [
   {"type": "text", "x": 0, "y": 0, "w": 300, "h": 14, "expr": "Ds:firma:naziv", "font": {"name": "'Arial'", "size": 11, "bold": true}},
   {"type": "text", "x": 0, "y": 14, "w": 300, "h": 12, "expr": "Ds:firma:adresa + \", \" + Ds:firma:mesto"},
   {"type": "text", "x": 300, "y": 0, "w": 215, "h": 12, "expr": "\"Blagajna: \" + Row:objekat + \" \" + Row:blagajna", "align": "right"},
   {"type": "text", "x": 0, "y": 40, "w": 515, "h": 18, "expr": "\"ISPLATNICA broj \" + Row:objekat + \"-\" + AllTrim(Row:broj)", "align": "center", "font": {"name": "'Arial'", "size": 13, "bold": true}},
   {"type": "text", "x": 0, "y": 60, "w": 515, "h": 12, "expr": "\"Datum: \" + Row:datum", "align": "center"},
   {"type": "text", "x": 0, "y": 84, "w": 110, "h": 12, "text": "Primalac:"},
   {"type": "text", "x": 115, "y": 84, "w": 400, "h": 12, "expr": "Row:par_sifra + \" \" + Row:par_naziv + \"  JMBG: \" + Row:par_jmbg", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 0, "y": 98, "w": 110, "h": 12, "text": "Svrha:"},
   {"type": "text", "x": 115, "y": 98, "w": 400, "h": 12, "expr": "Row:svrha"},
   {"type": "text", "x": 0, "y": 114, "w": 110, "h": 14, "text": "Isplaćeno (RSD):", "font": {"name": "'Arial'", "size": 10, "bold": true}},
   {"type": "text", "x": 115, "y": 114, "w": 110, "h": 14, "expr": "Row:iznos", "picture": "999,999,999.99", "align": "right", "font": {"name": "'Arial'", "size": 10, "bold": true}},
   {"type": "line", "x1": 0, "y1": 150, "x2": 160, "y2": 150, "width": 0.5},
   {"type": "text", "x": 0, "y": 152, "w": 160, "h": 12, "text": "Primio", "align": "center"},
   {"type": "line", "x1": 355, "y1": 150, "x2": 515, "y2": 150, "width": 0.5},
   {"type": "text", "x": 355, "y": 152, "w": 160, "h": 12, "text": "Blagajnik", "align": "center"}
  ]}
 ]
}
$def$, '')
on conflict (sifra) do nothing;

-- A producer's ledger card on the farmers' account in a period, with its running balance.
insert into root.vd_report (sifra, naziv, sadrzaj, skript) values ('OTKUP_KARTICA', 'Kartica proizvođača', $def$
{
 "title": "Kartica proizvođača",
 "page": {"width": 595, "height": 842, "margins": [40, 36, 40, 36]},
 "pdfFont": "poHelvetica",
 "font": {"name": "'Arial'", "size": 8},
 "params": {"KONTO": "", "ENTITET": "", "SIFRA": "", "DATUMOD": "", "DATUMDO": "", "OBJEKAT": "", "ARTSHEMA": ""},
 "datasets": [
  {"name": "main", "sql": "select to_char(g.rac_datum, 'DD.MM.YYYY') as datum, (substr(g.dokid,1,3)||'.'||substr(g.dokid,4,3)||'.'||substr(g.dokid,7,6)) as dokument, coalesce(btrim(v.naziv), '') as naziv, btrim(coalesce(g.rac_broj, '')) as opis, g.dug, g.pot, sum(g.dug - g.pot) over (order by g.rac_datum, g.dokid, g.dokstav) as saldo, coalesce(btrim(p.naziv), '') as par_naziv from (select * from gknjiga where kid=$KLIJENT and konto=$KONTO and entitet=$ENTITET and sifra=$SIFRA and (rac_datum>=$DATUMOD and rac_datum<=$DATUMDO)) g left outer join vd_vid v on v.sifra=g.vd and v.vid=g.vid left outer join partneri p on p.sifra=g.sifra order by g.rac_datum, g.dokid, g.dokstav"},
  {"name": "firma", "sql": "select coalesce(nullif(btrim(naziv1), ''), btrim(naziv)) as naziv from klijenti where sifra=$KLIJENT"}
 ],
 "bands": [
  {"type": "pageHeader", "height": 52, "items": [
   {"type": "text", "x": 0, "y": 0, "w": 300, "h": 14, "expr": "Ds:firma:naziv", "font": {"name": "'Arial'", "size": 10, "bold": true}},
   {"type": "text", "x": 0, "y": 16, "w": 515, "h": 16, "expr": "\"Kartica proizvođača \" + Row:par_naziv", "align": "center", "font": {"name": "'Arial'", "size": 12, "bold": true}},
   {"type": "text", "x": 0, "y": 38, "w": 60, "h": 12, "text": "Datum"},
   {"type": "text", "x": 62, "y": 38, "w": 80, "h": 12, "text": "Dokument"},
   {"type": "text", "x": 144, "y": 38, "w": 140, "h": 12, "text": "Vrsta"},
   {"type": "text", "x": 286, "y": 38, "w": 75, "h": 12, "text": "Duguje", "align": "right"},
   {"type": "text", "x": 363, "y": 38, "w": 75, "h": 12, "text": "Potražuje", "align": "right"},
   {"type": "text", "x": 440, "y": 38, "w": 75, "h": 12, "text": "Saldo", "align": "right"},
   {"type": "line", "x1": 0, "y1": 51, "x2": 515, "y2": 51, "width": 0.5}
  ]},
  {"type": "detail", "height": 13, "items": [
   {"type": "text", "x": 0, "y": 1, "w": 60, "h": 11, "expr": "Row:datum"},
   {"type": "text", "x": 62, "y": 1, "w": 80, "h": 11, "expr": "Row:dokument"},
   {"type": "text", "x": 144, "y": 1, "w": 140, "h": 11, "expr": "Row:naziv"},
   {"type": "text", "x": 286, "y": 1, "w": 75, "h": 11, "expr": "Row:dug", "picture": "999,999,999.99", "align": "right"},
   {"type": "text", "x": 363, "y": 1, "w": 75, "h": 11, "expr": "Row:pot", "picture": "999,999,999.99", "align": "right"},
   {"type": "text", "x": 440, "y": 1, "w": 75, "h": 11, "expr": "Row:saldo", "picture": "999,999,999.99", "align": "right"}
  ]}
 ]
}
$def$, '')
on conflict (sifra) do nothing;

insert into root.vd_report_link (vd, vid, sifra, poredak) values
    ('OTKUP', 'O', 'OTKUPNI_LIST', 0),
    ('OTKUP', 'A', 'OTKUPNI_LIST', 0),
    ('OTKUP', 'D', 'OTKUPNI_LIST', 0),
    ('OTKUP', 'P', 'OTKUP_ISPLATA', 0),
    ('OTKUP', 'S', 'OTKUP_KARTICA', 0)
on conflict (vd, vid, sifra) do nothing;
