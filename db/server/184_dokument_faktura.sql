-- The invoice as a Serbian invoice must read: the seller and the buyer with their addresses
-- and tax numbers, the place and dates of issue and of delivery, per line the quantity, the
-- unit price and the base, then the base and VAT per rate and the total. It is the first
-- report the invoice kinds offer; the plain goods print stays beside it.
--
-- The main data set gives per document its lines (vrsta "S") and then one row per VAT rate
-- (vrsta "T"); every row carries the document's header and totals, so the group footer reads
-- them from its last row. Amounts are rounded per rate before they are added up, as posting
-- does, so the print agrees with the ledger and the VAT records to the cent.

insert into root.vd_report (sifra, naziv, sadrzaj, skript) values ('FAKTURA', 'Faktura (račun)', $def$
{
 "title": "Faktura",
 "page": {"width": 595, "height": 842, "margins": [40, 36, 40, 36]},
 "pdfFont": "poHelvetica",
 "font": {"name": "'Arial'", "size": 8},
 "params": {"LISTA": "''", "OBJEKAT": "", "VD": "", "VID": "", "ARTSHEMA": ""},
 "datasets": [
  {"name": "main", "sql": "select d.dokid, d.broj, to_char(d.datum, 'DD.MM.YYYY') as datum, to_char(coalesce(d.otp_datum, d.datum), 'DD.MM.YYYY') as promet, coalesce(to_char(d.rac_valuta, 'DD.MM.YYYY'), '') as valuta, coalesce(nullif(btrim(m.mesto), ''), btrim(k.mesto), '') as mesto, coalesce(btrim(p.naziv), '') as kup_naziv, coalesce(btrim(p.adresa), '') as kup_adresa, btrim(coalesce(btrim(p.pttbroj), '') || ' ' || coalesce(btrim(p.mesto), '')) as kup_mesto, coalesce(btrim(p.pib), '') as kup_pib, coalesce(btrim(p.mb), '') as kup_mb, coalesce(btrim(d.info), '') as napomena, coalesce(x.vrsta, '') as vrsta, x.rb, x.sifra, x.naziv, x.jm, x.kolicina, x.cena, x.rabat, x.osnovica, x.stopa, coalesce(trim_scale(x.stopa)::text || '%', '') as stopa_txt, x.pdv, x.iznos, t.osnovica as uk_osnovica, t.pdv as uk_pdv, t.osnovica + t.pdv as uk_iznos from (select * from dokument where kid=$KLIJENT and objekat=$OBJEKAT and vd=$VD and broj in (@LISTA)) d left outer join partneri p on d.entitet='P' and p.sifra=d.sifra left outer join klijenti k on k.sifra=d.kid left outer join magacini m on m.klijent=d.kid and m.sifra=d.objekat left outer join lateral (select 'S'::text as vrsta, r.dokstav as rb, r.sifra::text as sifra, funkcije.artikal_naziv($ARTSHEMA, r.sifra) as naziv, coalesce(btrim(a.jm), '') as jm, r.izlaz as kolicina, case when r.rabprc < 100 then round(r.osnovica*100/(100 - r.rabprc), 2) else round(r.osnovica, 2) end as cena, r.rabprc as rabat, round(r.izlaz*r.osnovica, 2) as osnovica, r.stopa, round(r.izlaz*r.porez, 2) as pdv, null::numeric as iznos from rpromet r left outer join artikli a on a.maska=$ARTSHEMA and a.sifra=r.sifra where r.kid=d.kid and r.dokid=d.dokid union all select 'T', null, '', '', '', null, null, null, round(sum(r.izlaz*r.osnovica), 2), r.stopa, round(sum(r.izlaz*r.porez), 2), round(sum(r.izlaz*r.osnovica), 2) + round(sum(r.izlaz*r.porez), 2) from rpromet r where r.kid=d.kid and r.dokid=d.dokid group by r.stopa) x on true left outer join lateral (select coalesce(sum(g.o), 0) as osnovica, coalesce(sum(g.p), 0) as pdv from (select round(sum(r.izlaz*r.osnovica), 2) as o, round(sum(r.izlaz*r.porez), 2) as p from rpromet r where r.kid=d.kid and r.dokid=d.dokid group by r.stopa) g) t on true order by d.broj, x.vrsta, case when x.vrsta = 'T' then -x.stopa else x.rb end"},
  {"name": "firma", "sql": "select coalesce(nullif(btrim(naziv1), ''), btrim(naziv)) as naziv, coalesce(btrim(adresa), '') as adresa, coalesce(btrim(mesto), '') as mesto, coalesce(btrim(pib), '') as pib, coalesce(btrim(mb), '') as mb, coalesce(btrim(rb), '') as rb from klijenti where sifra=$KLIJENT"}
 ],
 "groups": [{"name": "dok", "by": "Row:dokid"}, {"name": "deo", "by": "Row:dokid + Row:vrsta"}],
 "bands": [
  {"type": "groupHeader", "group": "dok", "height": 142, "items": [
   {"type": "text", "x": 0, "y": 0, "w": 260, "h": 11, "text": "Prodavac (izdavalac računa):", "font": {"name": "'Arial'", "size": 7, "italic": true}},
   {"type": "text", "x": 0, "y": 11, "w": 260, "h": 14, "expr": "Ds:firma:naziv", "font": {"name": "'Arial'", "size": 10, "bold": true}},
   {"type": "text", "x": 0, "y": 25, "w": 260, "h": 11, "expr": "Ds:firma:adresa"},
   {"type": "text", "x": 0, "y": 36, "w": 260, "h": 11, "expr": "Ds:firma:mesto"},
   {"type": "text", "x": 0, "y": 47, "w": 260, "h": 11, "expr": "\"PIB: \" + Ds:firma:pib"},
   {"type": "text", "x": 0, "y": 58, "w": 260, "h": 11, "expr": "\"Matični broj: \" + Ds:firma:mb"},
   {"type": "text", "x": 0, "y": 69, "w": 260, "h": 11, "expr": "\"Tekući račun: \" + Ds:firma:rb", "visible": "!Empty(Ds:firma:rb)"},
   {"type": "rect", "x": 276, "y": 0, "w": 239, "h": 80, "width": 0.5},
   {"type": "text", "x": 282, "y": 2, "w": 230, "h": 11, "text": "Kupac (primalac računa):", "font": {"name": "'Arial'", "size": 7, "italic": true}},
   {"type": "text", "x": 282, "y": 13, "w": 230, "h": 14, "expr": "Row:kup_naziv", "font": {"name": "'Arial'", "size": 10, "bold": true}},
   {"type": "text", "x": 282, "y": 27, "w": 230, "h": 11, "expr": "Row:kup_adresa"},
   {"type": "text", "x": 282, "y": 38, "w": 230, "h": 11, "expr": "Row:kup_mesto"},
   {"type": "text", "x": 282, "y": 49, "w": 230, "h": 11, "expr": "\"PIB: \" + Row:kup_pib"},
   {"type": "text", "x": 282, "y": 60, "w": 230, "h": 11, "expr": "\"Matični broj: \" + Row:kup_mb"},
   {"type": "text", "x": 0, "y": 90, "w": 515, "h": 18, "expr": "\"Faktura broj \" + AllTrim(Row:broj)", "align": "center", "font": {"name": "'Arial'", "size": 13, "bold": true}},
   {"type": "text", "x": 0, "y": 112, "w": 90, "h": 11, "text": "Mesto izdavanja:"},
   {"type": "text", "x": 90, "y": 112, "w": 170, "h": 11, "expr": "Row:mesto", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 0, "y": 123, "w": 90, "h": 11, "text": "Datum izdavanja:"},
   {"type": "text", "x": 90, "y": 123, "w": 170, "h": 11, "expr": "Row:datum", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 276, "y": 112, "w": 130, "h": 11, "text": "Datum prometa (isporuke):"},
   {"type": "text", "x": 406, "y": 112, "w": 109, "h": 11, "expr": "Row:promet", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 276, "y": 123, "w": 130, "h": 11, "text": "Valuta plaćanja:"},
   {"type": "text", "x": 406, "y": 123, "w": 109, "h": 11, "expr": "Row:valuta", "font": {"name": "'Arial'", "size": 8, "bold": true}}
  ]},
  {"type": "groupHeader", "group": "deo", "height": 22, "visible": "!Empty(Row:vrsta)", "items": [
   {"type": "rect", "x": 0, "y": 6, "w": 515, "h": 14, "width": 0.5, "fill": "#e8e8e8", "visible": "Row:vrsta == \"S\""},
   {"type": "text", "x": 2, "y": 6, "w": 18, "h": 14, "text": "Rb", "font": {"name": "'Arial'", "size": 8, "bold": true}, "visible": "Row:vrsta == \"S\""},
   {"type": "text", "x": 22, "y": 6, "w": 40, "h": 14, "text": "Šifra", "font": {"name": "'Arial'", "size": 8, "bold": true}, "visible": "Row:vrsta == \"S\""},
   {"type": "text", "x": 64, "y": 6, "w": 150, "h": 14, "text": "Naziv", "font": {"name": "'Arial'", "size": 8, "bold": true}, "visible": "Row:vrsta == \"S\""},
   {"type": "text", "x": 216, "y": 6, "w": 24, "h": 14, "text": "JM", "font": {"name": "'Arial'", "size": 8, "bold": true}, "visible": "Row:vrsta == \"S\""},
   {"type": "text", "x": 242, "y": 6, "w": 55, "h": 14, "text": "Količina", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}, "visible": "Row:vrsta == \"S\""},
   {"type": "text", "x": 299, "y": 6, "w": 60, "h": 14, "text": "Cena", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}, "visible": "Row:vrsta == \"S\""},
   {"type": "text", "x": 361, "y": 6, "w": 34, "h": 14, "text": "Rab. %", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}, "visible": "Row:vrsta == \"S\""},
   {"type": "text", "x": 397, "y": 6, "w": 78, "h": 14, "text": "Osnovica", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}, "visible": "Row:vrsta == \"S\""},
   {"type": "text", "x": 477, "y": 6, "w": 36, "h": 14, "text": "PDV %", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}, "visible": "Row:vrsta == \"S\""},
   {"type": "line", "x1": 160, "y1": 20, "x2": 515, "y2": 20, "width": 0.5, "visible": "Row:vrsta == \"T\""},
   {"type": "text", "x": 160, "y": 6, "w": 80, "h": 14, "text": "Poreska stopa", "font": {"name": "'Arial'", "size": 8, "bold": true}, "visible": "Row:vrsta == \"T\""},
   {"type": "text", "x": 242, "y": 6, "w": 90, "h": 14, "text": "Osnovica", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}, "visible": "Row:vrsta == \"T\""},
   {"type": "text", "x": 334, "y": 6, "w": 70, "h": 14, "text": "PDV", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}, "visible": "Row:vrsta == \"T\""},
   {"type": "text", "x": 406, "y": 6, "w": 109, "h": 14, "text": "Ukupno", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}, "visible": "Row:vrsta == \"T\""}
  ]},
  {"type": "detail", "height": 14, "visible": "!Empty(Row:vrsta)", "items": [
   {"type": "text", "x": 2, "y": 0, "w": 18, "h": 14, "expr": "Row:rb", "visible": "Row:vrsta == \"S\""},
   {"type": "text", "x": 22, "y": 0, "w": 40, "h": 14, "expr": "Row:sifra", "visible": "Row:vrsta == \"S\""},
   {"type": "text", "x": 64, "y": 0, "w": 150, "h": 14, "expr": "Row:naziv", "visible": "Row:vrsta == \"S\""},
   {"type": "text", "x": 216, "y": 0, "w": 24, "h": 14, "expr": "Row:jm", "visible": "Row:vrsta == \"S\""},
   {"type": "text", "x": 242, "y": 0, "w": 55, "h": 14, "expr": "Row:kolicina", "picture": "9,999,999.999", "align": "right", "visible": "Row:vrsta == \"S\""},
   {"type": "text", "x": 299, "y": 0, "w": 60, "h": 14, "expr": "Row:cena", "picture": "99,999,999.99", "align": "right", "visible": "Row:vrsta == \"S\""},
   {"type": "text", "x": 361, "y": 0, "w": 34, "h": 14, "expr": "Row:rabat", "picture": "999.99", "align": "right", "visible": "Row:vrsta == \"S\""},
   {"type": "text", "x": 397, "y": 0, "w": 78, "h": 14, "expr": "Row:osnovica", "picture": "999,999,999.99", "align": "right", "visible": "Row:vrsta == \"S\""},
   {"type": "text", "x": 477, "y": 0, "w": 36, "h": 14, "expr": "Row:stopa_txt", "align": "right", "visible": "Row:vrsta == \"S\""},
   {"type": "line", "x1": 0, "y1": 14, "x2": 515, "y2": 14, "width": 0.2, "visible": "Row:vrsta == \"S\""},
   {"type": "text", "x": 160, "y": 0, "w": 80, "h": 14, "expr": "\"PDV \" + Row:stopa_txt", "visible": "Row:vrsta == \"T\""},
   {"type": "text", "x": 242, "y": 0, "w": 90, "h": 14, "expr": "Row:osnovica", "picture": "999,999,999.99", "align": "right", "visible": "Row:vrsta == \"T\""},
   {"type": "text", "x": 334, "y": 0, "w": 70, "h": 14, "expr": "Row:pdv", "picture": "999,999,999.99", "align": "right", "visible": "Row:vrsta == \"T\""},
   {"type": "text", "x": 406, "y": 0, "w": 109, "h": 14, "expr": "Row:iznos", "picture": "999,999,999.99", "align": "right", "visible": "Row:vrsta == \"T\""}
  ]},
  {"type": "groupFooter", "group": "dok", "height": 120, "items": [
   {"type": "line", "x1": 242, "y1": 6, "x2": 515, "y2": 6, "width": 1},
   {"type": "text", "x": 242, "y": 10, "w": 160, "h": 13, "text": "Ukupna osnovica:"},
   {"type": "text", "x": 406, "y": 10, "w": 109, "h": 13, "expr": "Row:uk_osnovica", "picture": "999,999,999.99", "align": "right"},
   {"type": "text", "x": 242, "y": 23, "w": 160, "h": 13, "text": "Ukupan PDV:"},
   {"type": "text", "x": 406, "y": 23, "w": 109, "h": 13, "expr": "Row:uk_pdv", "picture": "999,999,999.99", "align": "right"},
   {"type": "text", "x": 242, "y": 38, "w": 160, "h": 15, "text": "Ukupno za plaćanje (RSD):", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 406, "y": 38, "w": 109, "h": 15, "expr": "Row:uk_iznos", "picture": "999,999,999.99", "align": "right", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 0, "y": 60, "w": 515, "h": 12, "expr": "\"Napomena: \" + Row:napomena", "visible": "!Empty(Row:napomena)"},
   {"type": "line", "x1": 0, "y1": 100, "x2": 160, "y2": 100, "width": 0.5},
   {"type": "text", "x": 0, "y": 102, "w": 160, "h": 12, "text": "Fakturisao", "align": "center"},
   {"type": "line", "x1": 355, "y1": 100, "x2": 515, "y2": 100, "width": 0.5},
   {"type": "text", "x": 355, "y": 102, "w": 160, "h": 12, "text": "Primio", "align": "center"}
  ]},
  {"type": "pageFooter", "height": 16, "items": [
   {"type": "line", "x1": 0, "y1": 0, "x2": 515, "y2": 0, "width": 0.5},
   {"type": "text", "x": 0, "y": 2, "w": 515, "h": 14, "expr": "\"Strana \" + LTrim(Str(Rep:Page))", "align": "right", "font": {"name": "'Arial'", "size": 7}}
  ]}
 ]
}
$def$, '')
on conflict (sifra) do nothing;

insert into root.vd_report_link (vd, vid, sifra, poredak)
select v.sifra, v.vid, 'FAKTURA', 0
  from root.vd_vid v
 where v.sifra = '200'
on conflict (vd, vid, sifra) do nothing;
