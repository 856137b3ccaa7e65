-- The prints of collections and billing: the receipt ("340"/"9", first before the plain
-- money document) and the monthly bill of a service customer ("400"/"8", "401"/"8").

-- The receipt: the firm, the collection place, number, date and time, the customer with his
-- address, the bill paid (or the whole debt), the amount and how it was paid, the collector.
insert into root.vd_report (sifra, naziv, sadrzaj, skript) values ('PRIZNANICA', 'Priznanica o naplati', $def$
{
 "title": "Priznanica",
 "page": {"width": 595, "height": 842, "margins": [40, 36, 40, 36]},
 "pdfFont": "poHelvetica",
 "font": {"name": "'Arial'", "size": 9},
 "params": {"LISTA": "''", "OBJEKAT": "", "VD": "", "VID": "", "ARTSHEMA": "", "TABELA": ""},
 "datasets": [
  {"name": "main", "sql": "select p.dokid, p.broj, to_char(p.datum, 'DD.MM.YYYY') as datum, p.vreme::char(8) as vreme, p.objekat, coalesce(btrim(t.naziv), '') as mesto_naplate, p.komitent, coalesce(btrim(k.naziv), '') as naziv, btrim(concat_ws(' ', btrim(u.naziv), btrim(k.broj) || case when coalesce(btrim(k.stan), '') = '' then '' else '/' || btrim(k.stan) end)) as adresa, btrim(concat_ws(' ', btrim(k.ptt_broj), btrim(m.naziv))) as mesto, coalesce(nullif(btrim(s.poziv), ''), 'ukupan dug') as poziv, p.iznos, coalesce(s.gotovina, 0) as gotovina, coalesce(s.cek, 0) as cek, coalesce(s.kartica, 0) as kartica, btrim(coalesce(c.ime, '') || ' ' || coalesce(c.prezime, '')) as inkasant from priznanica p join dokument d on d.kid = p.kid and d.dokid = p.dokid left outer join komitenti k on k.klijent = p.kid and k.sifra = p.komitent left outer join adr_mesta m on m.drzava = k.drzava and m.sifra = k.mesto left outer join adr_ulice u on u.drzava = k.drzava and u.mesto = k.mesto and u.sifra = k.ulica left outer join tekuci t on t.entitet = 'I' and t.id = p.kid and t.sifra = p.objekat left outer join korisnik c on c.sifra = p.owner_id left outer join lateral (select max(x.poziv) as poziv, sum(x.iznos) filter (where x.nacin = 'G') as gotovina, sum(x.iznos) filter (where x.nacin = 'C') as cek, sum(x.iznos) filter (where x.nacin = 'K') as kartica from priznanica_stav x where x.kid = p.kid and x.dokid = p.dokid) s on true where p.kid = $KLIJENT and d.objekat = $OBJEKAT and d.vd = $VD and d.broj in (@LISTA) order by p.broj"},
  {"name": "firma", "sql": "select coalesce(nullif(btrim(naziv1), ''), btrim(naziv)) as naziv, coalesce(btrim(adresa), '') as adresa, coalesce(btrim(mesto), '') as mesto, coalesce(btrim(pib), '') as pib from klijenti where sifra=$KLIJENT"}
 ],
 "groups": [{"name": "dok", "by": "Row:dokid"}],
 "bands": [
  {"type": "detail", "height": 250, "items": [
   {"type": "text", "x": 0, "y": 0, "w": 300, "h": 14, "expr": "Ds:firma:naziv", "font": {"name": "'Arial'", "size": 11, "bold": true}},
   {"type": "text", "x": 0, "y": 14, "w": 300, "h": 12, "expr": "Ds:firma:adresa + \", \" + Ds:firma:mesto"},
   {"type": "text", "x": 0, "y": 26, "w": 300, "h": 12, "expr": "\"PIB: \" + Ds:firma:pib"},
   {"type": "text", "x": 300, "y": 0, "w": 215, "h": 12, "expr": "\"Mesto naplate: \" + Row:objekat + \" \" + Row:mesto_naplate", "align": "right"},
   {"type": "text", "x": 0, "y": 48, "w": 515, "h": 18, "expr": "\"PRIZNANICA broj \" + Row:objekat + \"-\" + AllTrim(Row:broj)", "align": "center", "font": {"name": "'Arial'", "size": 13, "bold": true}},
   {"type": "text", "x": 0, "y": 68, "w": 515, "h": 12, "expr": "\"Datum: \" + Row:datum + \"   Vreme: \" + Row:vreme", "align": "center"},
   {"type": "rect", "x": 0, "y": 88, "w": 515, "h": 50, "width": 0.5},
   {"type": "text", "x": 6, "y": 92, "w": 110, "h": 12, "text": "Uplatilac (komitent):"},
   {"type": "text", "x": 120, "y": 92, "w": 390, "h": 12, "expr": "Row:komitent + \" \" + Row:naziv", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 120, "y": 106, "w": 390, "h": 12, "expr": "Row:adresa"},
   {"type": "text", "x": 120, "y": 120, "w": 390, "h": 12, "expr": "Row:mesto"},
   {"type": "text", "x": 0, "y": 146, "w": 160, "h": 12, "text": "Po osnovu (poziv na broj):"},
   {"type": "text", "x": 165, "y": 146, "w": 350, "h": 12, "expr": "Row:poziv"},
   {"type": "text", "x": 0, "y": 162, "w": 160, "h": 14, "text": "Naplaćeno (RSD):", "font": {"name": "'Arial'", "size": 10, "bold": true}},
   {"type": "text", "x": 165, "y": 162, "w": 110, "h": 14, "expr": "Row:iznos", "picture": "999,999,999.99", "align": "right", "font": {"name": "'Arial'", "size": 10, "bold": true}},
   {"type": "text", "x": 0, "y": 180, "w": 160, "h": 12, "text": "od toga gotovinom:"},
   {"type": "text", "x": 165, "y": 180, "w": 110, "h": 12, "expr": "Row:gotovina", "picture": "999,999,999.99", "align": "right"},
   {"type": "text", "x": 0, "y": 192, "w": 160, "h": 12, "text": "čekom:"},
   {"type": "text", "x": 165, "y": 192, "w": 110, "h": 12, "expr": "Row:cek", "picture": "999,999,999.99", "align": "right"},
   {"type": "text", "x": 0, "y": 204, "w": 160, "h": 12, "text": "platnom karticom:"},
   {"type": "text", "x": 165, "y": 204, "w": 110, "h": 12, "expr": "Row:kartica", "picture": "999,999,999.99", "align": "right"},
   {"type": "line", "x1": 355, "y1": 222, "x2": 515, "y2": 222, "width": 0.5},
   {"type": "text", "x": 355, "y": 224, "w": 160, "h": 12, "expr": "\"Inkasant: \" + Row:inkasant", "align": "center"},
   {"type": "line", "x1": 0, "y1": 246, "x2": 515, "y2": 246, "width": 0.2}
  ]}
 ]
}
$def$, '')
on conflict (sifra) do nothing;

insert into root.vd_report_link (vd, vid, sifra, poredak) values ('340', '9', 'PRIZNANICA', 0)
on conflict (vd, vid, sifra) do nothing;

-- The monthly bill: the firm, the customer and his billing place, the services with quantity,
-- price, base, VAT rate and VAT, the totals, the payment reference and the due date. Each bill
-- starts with its own header; lines are the bill's own, amounts rounded as posted.
insert into root.vd_report (sifra, naziv, sadrzaj, skript) values ('RACUN_KOMITENTA', 'Račun za komunalne usluge', $def$
{
 "title": "Račun za komunalne usluge",
 "page": {"width": 595, "height": 842, "margins": [40, 36, 40, 36]},
 "pdfFont": "poHelvetica",
 "font": {"name": "'Arial'", "size": 8},
 "params": {"LISTA": "''", "OBJEKAT": "", "VD": "", "VID": "", "ARTSHEMA": "", "TABELA": ""},
 "datasets": [
  {"name": "main", "sql": "select d.dokid, d.broj, to_char(d.rac_datum, 'MM.YYYY') as period, to_char(d.datum, 'DD.MM.YYYY') as datum, coalesce(to_char(d.rac_valuta, 'DD.MM.YYYY'), '') as valuta, coalesce(btrim(d.rac_poziv), '') as poziv, d.sifra as komitent, coalesce(btrim(k.naziv), '') as naziv, coalesce(btrim(k.pib), '') as pib, btrim(concat_ws(' ', btrim(u.naziv), btrim(k.broj) || case when coalesce(btrim(k.stan), '') = '' then '' else '/' || btrim(k.stan) end)) as adresa, btrim(concat_ws(' ', btrim(k.ptt_broj), btrim(m.naziv))) as mesto, d.objekat || ' ' || coalesce(btrim(o.naziv), '') as mesto_obracuna, f.dokstav as rb, coalesce(btrim(a.naziv), f.sifra) as usluga, coalesce(btrim(a.jm), '') as jm, f.osnovica as osnovica, f.stopa, round(f.dug, 2) - round(f.pdv, 2) as neto, round(f.pdv, 2) as pdv, round(f.dug, 2) as iznos, t.osnovica as uk_osnovica, t.pdv as uk_pdv, t.iznos as uk_iznos from (select * from dokument where kid=$KLIJENT and objekat=$OBJEKAT and vd=$VD and broj in (@LISTA)) d left outer join komitenti k on k.klijent=d.kid and k.sifra=d.sifra left outer join adr_mesta m on m.drzava=k.drzava and m.sifra=k.mesto left outer join adr_ulice u on u.drzava=k.drzava and u.mesto=k.mesto and u.sifra=k.ulica left outer join magacini o on o.klijent=d.kid and o.sifra=d.objekat join fpromet f on f.kid=d.kid and f.dokid=d.dokid left outer join artikli a on a.maska=$ARTSHEMA and a.sifra=f.sifra cross join lateral (select sum(round(x.dug, 2) - round(x.pdv, 2)) as osnovica, sum(round(x.pdv, 2)) as pdv, sum(round(x.dug, 2)) as iznos from fpromet x where x.kid=d.kid and x.dokid=d.dokid) t order by m.naziv, u.naziv, k.naziv, d.broj, f.dokstav"},
  {"name": "firma", "sql": "select coalesce(nullif(btrim(naziv1), ''), btrim(naziv)) as naziv, coalesce(btrim(adresa), '') as adresa, coalesce(btrim(mesto), '') as mesto, coalesce(btrim(pib), '') as pib, coalesce(btrim(mb), '') as mb, coalesce(btrim(rb), '') as rb from klijenti where sifra=$KLIJENT"}
 ],
 "groups": [{"name": "dok", "by": "Row:dokid"}],
 "bands": [
  {"type": "groupHeader", "group": "dok", "height": 150, "items": [
   {"type": "text", "x": 0, "y": 0, "w": 260, "h": 14, "expr": "Ds:firma:naziv", "font": {"name": "'Arial'", "size": 10, "bold": true}},
   {"type": "text", "x": 0, "y": 14, "w": 260, "h": 11, "expr": "Ds:firma:adresa + \", \" + Ds:firma:mesto"},
   {"type": "text", "x": 0, "y": 25, "w": 260, "h": 11, "expr": "\"PIB: \" + Ds:firma:pib + \"  MB: \" + Ds:firma:mb"},
   {"type": "text", "x": 0, "y": 36, "w": 260, "h": 11, "expr": "\"Tekući račun: \" + Ds:firma:rb", "visible": "!Empty(Ds:firma:rb)"},
   {"type": "text", "x": 0, "y": 50, "w": 260, "h": 11, "expr": "\"Mesto obračuna: \" + Row:mesto_obracuna"},
   {"type": "rect", "x": 276, "y": 0, "w": 239, "h": 64, "width": 0.5},
   {"type": "text", "x": 282, "y": 2, "w": 230, "h": 11, "text": "Korisnik usluga:", "font": {"name": "'Arial'", "size": 7, "italic": true}},
   {"type": "text", "x": 282, "y": 13, "w": 230, "h": 13, "expr": "AllTrim(Row:komitent) + \" \" + Row:naziv", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 282, "y": 27, "w": 230, "h": 11, "expr": "Row:adresa"},
   {"type": "text", "x": 282, "y": 38, "w": 230, "h": 11, "expr": "Row:mesto"},
   {"type": "text", "x": 282, "y": 49, "w": 230, "h": 11, "expr": "\"PIB/JMBG: \" + Row:pib", "visible": "!Empty(Row:pib)"},
   {"type": "text", "x": 0, "y": 72, "w": 515, "h": 16, "expr": "\"Račun broj \" + AllTrim(Row:broj) + \" za period \" + Row:period", "align": "center", "font": {"name": "'Arial'", "size": 12, "bold": true}},
   {"type": "text", "x": 0, "y": 92, "w": 90, "h": 11, "text": "Datum računa:"},
   {"type": "text", "x": 90, "y": 92, "w": 100, "h": 11, "expr": "Row:datum", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 276, "y": 92, "w": 110, "h": 11, "text": "Rok plaćanja:"},
   {"type": "text", "x": 386, "y": 92, "w": 129, "h": 11, "expr": "Row:valuta", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 276, "y": 104, "w": 110, "h": 11, "text": "Poziv na broj:"},
   {"type": "text", "x": 386, "y": 104, "w": 129, "h": 11, "expr": "Row:poziv", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "rect", "x": 0, "y": 128, "w": 515, "h": 14, "width": 0.5, "fill": "#e8e8e8"},
   {"type": "text", "x": 2, "y": 128, "w": 18, "h": 14, "text": "Rb", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 22, "y": 128, "w": 180, "h": 14, "text": "Usluga", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 204, "y": 128, "w": 24, "h": 14, "text": "JM", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 230, "y": 128, "w": 80, "h": 14, "text": "Osnovica", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 312, "y": 128, "w": 40, "h": 14, "text": "PDV %", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 354, "y": 128, "w": 70, "h": 14, "text": "PDV", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 426, "y": 128, "w": 87, "h": 14, "text": "Iznos", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}}
  ]},
  {"type": "detail", "height": 14, "items": [
   {"type": "text", "x": 2, "y": 0, "w": 18, "h": 14, "expr": "Row:rb"},
   {"type": "text", "x": 22, "y": 0, "w": 180, "h": 14, "expr": "Row:usluga"},
   {"type": "text", "x": 204, "y": 0, "w": 24, "h": 14, "expr": "Row:jm"},
   {"type": "text", "x": 230, "y": 0, "w": 80, "h": 14, "expr": "Row:neto", "picture": "999,999,999.99", "align": "right"},
   {"type": "text", "x": 312, "y": 0, "w": 40, "h": 14, "expr": "Row:stopa", "picture": "999.99", "align": "right"},
   {"type": "text", "x": 354, "y": 0, "w": 70, "h": 14, "expr": "Row:pdv", "picture": "999,999,999.99", "align": "right"},
   {"type": "text", "x": 426, "y": 0, "w": 87, "h": 14, "expr": "Row:iznos", "picture": "999,999,999.99", "align": "right"},
   {"type": "line", "x1": 0, "y1": 14, "x2": 515, "y2": 14, "width": 0.2}
  ]},
  {"type": "groupFooter", "group": "dok", "height": 96, "items": [
   {"type": "text", "x": 276, "y": 6, "w": 140, "h": 13, "text": "Ukupna osnovica:"},
   {"type": "text", "x": 416, "y": 6, "w": 97, "h": 13, "expr": "Row:uk_osnovica", "picture": "999,999,999.99", "align": "right"},
   {"type": "text", "x": 276, "y": 19, "w": 140, "h": 13, "text": "Ukupan PDV:"},
   {"type": "text", "x": 416, "y": 19, "w": 97, "h": 13, "expr": "Row:uk_pdv", "picture": "999,999,999.99", "align": "right"},
   {"type": "text", "x": 276, "y": 34, "w": 140, "h": 15, "text": "Ukupno za uplatu (RSD):", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 416, "y": 34, "w": 97, "h": 15, "expr": "Row:uk_iznos", "picture": "999,999,999.99", "align": "right", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 0, "y": 56, "w": 515, "h": 12, "expr": "\"Uplatu izvršiti do \" + Row:valuta + \" sa pozivom na broj \" + Row:poziv + \".\""},
   {"type": "line", "x1": 0, "y1": 88, "x2": 515, "y2": 88, "width": 1}
  ]},
  {"type": "pageFooter", "height": 16, "items": [
   {"type": "text", "x": 0, "y": 2, "w": 515, "h": 14, "expr": "\"Strana \" + LTrim(Str(Rep:Page))", "align": "right", "font": {"name": "'Arial'", "size": 7}}
  ]}
 ]
}
$def$, '')
on conflict (sifra) do nothing;

insert into root.vd_report_link (vd, vid, sifra, poredak) values
    ('400', '8', 'RACUN_KOMITENTA', 0),
    ('401', '8', 'RACUN_KOMITENTA', 0)
on conflict (vd, vid, sifra) do nothing;
