-- The stock lists of the goods module: the shelf-label rows of a firm's objects, the menu that
-- opens the goods windows of one object, the printed stock list ("ROBNO", "0") and the shelf
-- labels ("ETIKETE", "0").

-- One label row per firm, object and item: the stock list and the label list's paste write a
-- row or replace its price under this key, so two workstations never make two rows.
create table root.etikete (
    kid     char(3) not null,
    magacin char(3) not null,
    sifra   char(6) not null check (btrim(sifra) <> ''),
    cena    numeric(15,2) not null default 0,
    oid     bigint not null default nextval('public.oid_seq') unique,
    constraint etikete_kljuc primary key (kid, magacin, sifra)
);
select zastita.pravilo_firme('root.etikete', 'kid');

-- The stock view takes each item's newest posted price row of the object. A stock row allows
-- receipts, issues and turnover until its properties say otherwise: the stock list shows, as
-- it opens, the items whose turnover is allowed, so a row made by posting must not hide.
select funkcije.ddl_sve_godine($ddl$
create index if not exists cpromet_artikal on @SHEMA.cpromet (kid, objekat, sifra, owner_stamp desc);
alter table @SHEMA.lager alter column stt_ulaz set default true,
                         alter column stt_izlaz set default true,
                         alter column stt set default true;
update @SHEMA.lager set stt_ulaz = coalesce(stt_ulaz, true), stt_izlaz = coalesce(stt_izlaz, true),
                        stt = coalesce(stt, true)
where stt_ulaz is null or stt_izlaz is null or stt is null;
$ddl$);

-- The 95 modules of an EAN-13 code as "1" (bar) and "0" (space), guards included; an empty
-- text for anything that is not 13 digits with a right check digit.
create function funkcije.ean13_crte(p_kod text)
returns text
language plpgsql immutable set search_path = pg_catalog, pg_temp as $$
declare
    k text := pg_catalog.btrim(coalesce(p_kod, ''));
    l text[] := array['0001101', '0011001', '0010011', '0111101', '0100011',
                      '0110001', '0101111', '0111011', '0110111', '0001011'];
    g text[] := array['0100111', '0110011', '0011011', '0100001', '0011101',
                      '0111001', '0000101', '0010001', '0001001', '0010111'];
    r text[] := array['1110010', '1100110', '1101100', '1000010', '1011100',
                      '1001110', '1010000', '1000100', '1001000', '1110100'];
    parnost text[] := array['LLLLLL', 'LLGLGG', 'LLGGLG', 'LLGGGL', 'LGLLGG',
                            'LGGLLG', 'LGGGLL', 'LGLGLG', 'LGLGGL', 'LGGLGL'];
    s int := 0;
    d int;
    p text;
    crte text := '101';
begin
    if k !~ '^[0-9]{13}$' then
        return '';
    end if;
    for i in 1..12 loop
        s := s + pg_catalog.substr(k, i, 1)::int * case when i % 2 = 0 then 3 else 1 end;
    end loop;
    if (10 - s % 10) % 10 <> pg_catalog.substr(k, 13, 1)::int then
        return '';
    end if;
    p := parnost[pg_catalog.substr(k, 1, 1)::int + 1];
    for i in 2..7 loop
        d := pg_catalog.substr(k, i, 1)::int;
        crte := crte || case pg_catalog.substr(p, i - 1, 1) when 'L' then l[d + 1] else g[d + 1] end;
    end loop;
    crte := crte || '01010';
    for i in 8..13 loop
        crte := crte || r[pg_catalog.substr(k, i, 1)::int + 1];
    end loop;
    return crte || '101';
end;
$$;

-- Menu "Robno": the goods windows of one object, chosen in the object list; the administrators
-- see them.
insert into root.meniji (sifra, naziv, pripada, poredak, tip, lib, interfejs, plista) values
    (2000, 'Ro~bno', 0, 200, 'M', '', '', ''),
    (2001, 'Robna lista', 2000, 1, 'D', 'ROBNO', 'ROBNO', '"R"'),
    (2002, 'Etikete', 2000, 2, 'D', 'ROBNO', 'ROBNO', '"A"'),
    (2003, 'Trebovanje', 2000, 3, 'D', 'ROBNO', 'ROBNO', '"T"'),
    (2004, 'Cenovnici dobavljača', 2000, 4, 'D', 'ROBNO', 'ROBNO', '"C"');
insert into root.korisnik_grupa_meni (grupa, meni, status)
select '001', sifra, true from root.meniji where sifra between 2000 and 2004;
select setval('root.meniji_sifra_seq', greatest((select max(sifra) from root.meniji),
                                                 (select last_value from root.meniji_sifra_seq)));

-- The stock list of the marked items ("ROBNO", "0"): the list hands the catalogue, the object,
-- the items' keys as quoted literals (Lista), the period, the ticked statuses as quoted letters
-- (Stt) and the order (Uredi: 1 code, 2 name, 3 barcode). Receipts and issues are the period's
-- movements of those statuses; stock, price and value are the object's stock now.
insert into root.vd_report (sifra, naziv, sadrzaj, skript) values ('ROBNO_LISTA', 'Robna lista', $def$
{
 "title": "Robna lista",
 "page": {"width": 595, "height": 842, "margins": [40, 36, 40, 36]},
 "pdfFont": "poHelvetica",
 "font": {"name": "'Arial'", "size": 8},
 "params": {"LISTA": "''", "OBJEKAT": "", "ARTSHEMA": "", "STT": "'U','N','K'", "UREDI": 1},
 "datasets": [
  {"name": "main", "sql": "select l.art_sifra as sifra, l.art_naziv as naziv, l.art_jm as jm, coalesce(k.ulaz, 0) as ulaz, coalesce(k.izlaz, 0) as izlaz, l.lag_stanje as stanje, l.lag_cena as cena, round(l.lag_stanje * l.lag_cena, 2) as iznos from vw_lager l left join (select sifra, sum(ulaz) as ulaz, sum(izlaz) as izlaz from vw_robno_kartica where kid=$KLIJENT and magacin=$OBJEKAT and sifra in (@LISTA) and datum>=$DATUMOD and datum<=$DATUMDO and strpos($STT, s) > 0 group by sifra) k on k.sifra=l.art_id where l.kli_sifra=$KLIJENT and l.kli_magacin=$OBJEKAT and l.art_id in (@LISTA) order by case $UREDI when 2 then l.art_naziv::text when 3 then l.art_barkod::text else l.art_sifra::text end, l.art_sifra"},
  {"name": "firma", "sql": "select naziv from klijenti where sifra=$KLIJENT"},
  {"name": "objekat", "sql": "select sifra, naziv, $DATUMOD::date as datod, $DATUMDO::date as datdo from magacini where klijent=$KLIJENT and sifra=$OBJEKAT"}
 ],
 "totals": [{"name": "ukupno", "expr": "Row:iznos", "reset": "report"}],
 "bands": [
  {"type": "pageHeader", "height": 66, "items": [
   {"type": "text", "x": 0, "y": 0, "w": 300, "h": 14, "expr": "AllTrim(Ds:firma:naziv)", "font": {"name": "'Arial'", "size": 10, "bold": true}},
   {"type": "text", "x": 315, "y": 0, "w": 200, "h": 14, "expr": "\"Datum: \" + DToC(Rep:Date)", "align": "right"},
   {"type": "text", "x": 0, "y": 18, "w": 515, "h": 16, "text": "ROBNA LISTA", "align": "center", "font": {"name": "'Arial'", "size": 12, "bold": true}},
   {"type": "text", "x": 0, "y": 34, "w": 515, "h": 14, "expr": "\"Objekat: \" + Ds:objekat:sifra + \" \" + AllTrim(Ds:objekat:naziv) + \", period \" + DToC(Ds:objekat:datod) + \" - \" + DToC(Ds:objekat:datdo)", "align": "center"},
   {"type": "rect", "x": 0, "y": 52, "w": 515, "h": 14, "width": 0.5, "fill": "#e8e8e8"},
   {"type": "text", "x": 2, "y": 52, "w": 44, "h": 14, "text": "Šifra", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 48, "y": 52, "w": 160, "h": 14, "text": "Naziv", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 210, "y": 52, "w": 24, "h": 14, "text": "Jm", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 234, "y": 52, "w": 52, "h": 14, "text": "Ulaz", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 286, "y": 52, "w": 52, "h": 14, "text": "Izlaz", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 338, "y": 52, "w": 56, "h": 14, "text": "Stanje", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 394, "y": 52, "w": 54, "h": 14, "text": "Cena", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 448, "y": 52, "w": 67, "h": 14, "text": "Iznos", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}}
  ]},
  {"type": "detail", "height": 12, "items": [
   {"type": "text", "x": 2, "y": 0, "w": 44, "h": 12, "expr": "Row:sifra"},
   {"type": "text", "x": 48, "y": 0, "w": 160, "h": 12, "expr": "AllTrim(Row:naziv)"},
   {"type": "text", "x": 210, "y": 0, "w": 24, "h": 12, "expr": "Row:jm"},
   {"type": "text", "x": 234, "y": 0, "w": 52, "h": 12, "expr": "Row:ulaz", "picture": "9,999,999.999", "align": "right"},
   {"type": "text", "x": 286, "y": 0, "w": 52, "h": 12, "expr": "Row:izlaz", "picture": "9,999,999.999", "align": "right"},
   {"type": "text", "x": 338, "y": 0, "w": 56, "h": 12, "expr": "Row:stanje", "picture": "9,999,999.999", "align": "right"},
   {"type": "text", "x": 394, "y": 0, "w": 54, "h": 12, "expr": "Row:cena", "picture": "9,999,999.99", "align": "right"},
   {"type": "text", "x": 448, "y": 0, "w": 67, "h": 12, "expr": "Row:iznos", "picture": "999,999,999.99", "align": "right"}
  ]},
  {"type": "summary", "height": 20, "items": [
   {"type": "line", "x1": 0, "y1": 2, "x2": 515, "y2": 2, "width": 1},
   {"type": "text", "x": 4, "y": 4, "w": 300, "h": 14, "text": "Ukupno:", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 415, "y": 4, "w": 100, "h": 14, "expr": "Rep:ukupno", "picture": "999,999,999.99", "align": "right", "font": {"name": "'Arial'", "size": 9, "bold": true}}
  ]},
  {"type": "pageFooter", "height": 16, "items": [
   {"type": "line", "x1": 0, "y1": 0, "x2": 515, "y2": 0, "width": 0.5},
   {"type": "text", "x": 0, "y": 2, "w": 515, "h": 14, "expr": "\"Strana \" + LTrim(Str(Rep:Page))", "align": "right", "font": {"name": "'Arial'", "size": 8}}
  ]}
 ]
}
$def$, '');
insert into root.vd_report_link (vd, vid, sifra, poredak) values ('ROBNO', '0', 'ROBNO_LISTA', 1);

-- Shelf labels ("ETIKETE", "0"), one under the other: name, code, the label's price, the price
-- per kilogram (items with a net mass) or per unit, the barcode drawn as bars with its digits,
-- and the day of the print. The list hands the catalogue (ArtSchema) and the object (Magacin).
insert into root.vd_report (sifra, naziv, sadrzaj, skript) values ('ETIKETE_POLICA', 'Etikete za police', replace($def$
{
 "title": "Etikete",
 "page": {"width": 595, "height": 842, "margins": [40, 36, 40, 36]},
 "pdfFont": "poHelvetica",
 "font": {"name": "'Arial'", "size": 8},
 "params": {"ARTSCHEMA": "", "MAGACIN": ""},
 "datasets": [
  {"name": "main", "sql": "select a.orgsifra as sifra, a.naziv, a.jm, a.barkod, e.cena, case when coalesce(a.tez_neto, 0) > 0 then round(e.cena / a.tez_neto, 2) else e.cena end as jcena, case when coalesce(a.tez_neto, 0) > 0 then 'kg' else btrim(coalesce(a.jm, '')) end as jjm, funkcije.ean13_crte(a.barkod) as crte from etikete e left join artikli a on a.maska=$ARTSCHEMA and a.sifra=e.sifra where e.kid=$KLIJENT and e.magacin=$MAGACIN order by a.orgsifra, e.sifra"}
 ],
 "bands": [
  {"type": "detail", "height": 92, "items": [
   {"type": "rect", "x": 0, "y": 0, "w": 260, "h": 86, "width": 0.8},
   {"type": "text", "x": 6, "y": 3, "w": 248, "h": 14, "expr": "AllTrim(Row:naziv)", "font": {"name": "'Arial'", "size": 10, "bold": true}},
   {"type": "text", "x": 6, "y": 18, "w": 120, "h": 11, "expr": "\"Šifra: \" + AllTrim(Row:sifra) + \"  \" + AllTrim(Row:jm)"},
   {"type": "text", "x": 6, "y": 30, "w": 120, "h": 11, "expr": "\"Datum: \" + DToC(Rep:Date)"},
   {"type": "text", "x": 130, "y": 17, "w": 96, "h": 24, "expr": "Row:cena", "picture": "9,999,999.99", "align": "right", "font": {"name": "'Arial'", "size": 18, "bold": true}},
   {"type": "text", "x": 228, "y": 25, "w": 28, "h": 14, "text": "RSD", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 130, "y": 44, "w": 56, "h": 11, "text": "Jed. cena:", "align": "right"},
   {"type": "text", "x": 186, "y": 44, "w": 42, "h": 11, "expr": "Row:jcena", "picture": "9,999,999.99", "align": "right"},
   {"type": "text", "x": 229, "y": 44, "w": 28, "h": 11, "expr": "\"/\" + Row:jjm"},
   "BARS",
   {"type": "text", "x": 8, "y": 71, "w": 114, "h": 11, "expr": "AllTrim(Row:barkod)", "align": "center", "font": {"name": "'Courier'", "size": 8}}
  ]}
 ]
}
$def$, '"BARS"', (select string_agg(pg_catalog.format(
    '{"type": "rect", "x": %s, "y": 44, "w": 1.2, "h": 26, "width": 0, "fill": "#000000", '
    '"visible": "SubStr(Row:crte, %s, 1) == \"1\""}', 8 + (i - 1) * 1.2, i), ', ' order by i)
    from generate_series(1, 95) i)), '');
insert into root.vd_report_link (vd, vid, sifra, poredak) values ('ETIKETE', '0', 'ETIKETE_POLICA', 1);
