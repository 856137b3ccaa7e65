-- Purchasing: the requisition's work rows, the indexes the supplier price lists and the
-- requisition read by, the paste rule that turns a price list's row list into the lines of a
-- price change, and the requisition's report ("TREBOVANJE", "0").

-- The requisition's work rows of one firm, object and user (dokid: object, "170", the user's
-- code). Lines are numbered from one sequence in the order of insertion, so a set keeps the
-- order its insert-select wrote it in without a per-row count of the set.
create sequence root.trebovanje_dokstav_seq;
create table root.trebovanje (
    kid         char(3) not null,
    dokid       char(12) not null,
    dokstav     bigint not null default nextval('root.trebovanje_dokstav_seq'),
    sifra       char(6),
    sel         bool not null default false,
    trebovano   numeric(9,3),
    stanje      numeric(9,3),
    cena        numeric(9,2),
    alarm       numeric(9,3),
    ocena       int,
    prosek      numeric(15,0),
    pak         char(2),
    pjm         char(3),
    pkom        numeric(9,4),
    minkol      numeric,
    optkol      numeric,
    maxkol      numeric,
    ulaz        numeric(9,3),
    ulaz_stamp  timestamp,
    izlaz       numeric(9,3),
    izlaz_stamp timestamp,
    oid         bigint not null default nextval('public.oid_seq') unique,
    primary key (kid, dokid, dokstav)
);
-- Rows of the session's firms, and only the logged-in user's own: one workstation role serves
-- every user, so the server tells them apart by the login.
insert into zastita.pravilo (tabela, uslov) values ('root.trebovanje',
    'kid::text = any ((select zastita.firme())::text[]) and '
    'right(dokid, 6) = lpad(rtrim((select prijava.korisnik())), 6, ''0'')')
on conflict (tabela) do update set uslov = excluded.uslov;
select zastita.primeni();

-- The other suppliers' terms of one item.
create index cenovnik_artikal on root.cenovnik (kid, sifra);

-- The requisition's weekly passes read the posted lines of one object, and the stock of one
-- object from its index alone.
select funkcije.ddl_sve_godine($ddl$
create index if not exists rpromet_trebovanje on @SHEMA.rpromet (kid, magacin, stt)
    include (tip, sifra, dokid, izlaz);
create index if not exists dokument_otpremljen on @SHEMA.dokument (kid, dokid) include (otp_datum);
$ddl$);

-- A price list's row list ("RLI") pasted into a price change: each item's new price, the
-- object's current price as the old one. Only for the firm and object that wrote the list, and
-- the object's kind as the document's sub-kind.
insert into root.qakcije (vd, tip, izvor, naziv, poredak, cl, cl_rules, cl_source, query) values
('260', 'I', 'RLI', 'Cene iz cenovnika dobavljača', 1, true, 'klijent;objekat;vid', '',
 'insert into @DST_TABELA (kid, dokid, tip, entitet, id, objekat, sifra, stt, trzisna, planska, rabat)
select $MB.KLIJENT, $HDR.DOKID, ''N'', ''M'', $MB.SIFRA, $MB.SIFRA, r.id, $HDR.STT, r.cena::numeric,
  coalesce(l.cena, 0), 0
from @SRC_TABELA
left outer join lager l on l.kid=$MB.KLIJENT and l.magacin=$MB.SIFRA and l.sifra=r.id
order by r.rbroj::int;')
on conflict (vd, tip, izvor) do nothing;

-- The requisition as printed: the work rows of the window's firm, object and user, the marked
-- ones first, with the quantity in pieces.
insert into root.vd_report (sifra, naziv, sadrzaj, skript) values ('TREBOVANJE', 'Trebovanje', $def$
{
 "title": "Trebovanje",
 "page": {"width": 595, "height": 842, "margins": [36, 36, 36, 36]},
 "pdfFont": "poHelvetica",
 "font": {"name": "'Arial'", "size": 8},
 "params": {"ArtShema": "", "Objekat": "", "Partner": "", "DokId": "", "Dana": 0},
 "datasets": [
  {"name": "main", "sql": "select a.orgsifra as sifra, a.naziv, a.barkod, t.pak, t.pjm, t.pkom, t.trebovano, round(t.trebovano*t.pkom, 3) as kolicina, t.stanje, t.sel from trebovanje t left outer join artikli a on a.maska=$ARTSHEMA and a.sifra=t.sifra where t.kid=$KLIJENT and t.dokid=$DOKID and t.trebovano>0 order by t.sel desc, a.orgsifra"},
  {"name": "firma", "sql": "select naziv, adresa, mesto, pib from klijenti where sifra=$KLIJENT"},
  {"name": "objekat", "sql": "select sifra, naziv, adresa, mesto from magacini where klijent=$KLIJENT and sifra=$OBJEKAT"}
 ],
 "bands": [
  {"type": "pageHeader", "height": 62, "items": [
   {"type": "text", "x": 0, "y": 0, "w": 330, "h": 14, "expr": "AllTrim(Ds:firma:naziv)", "font": {"name": "'Arial'", "size": 10, "bold": true}},
   {"type": "text", "x": 330, "y": 0, "w": 193, "h": 14, "expr": "\"Datum: \" + DToC(Rep:Date)", "align": "right"},
   {"type": "text", "x": 0, "y": 20, "w": 523, "h": 16, "text": "TREBOVANJE", "align": "center", "font": {"name": "'Arial'", "size": 12, "bold": true}},
   {"type": "text", "x": 0, "y": 34, "w": 523, "h": 12, "expr": "\"Objekat [\" + Par:Objekat + \"] \" + AllTrim(Ds:objekat:naziv)", "align": "center"},
   {"type": "rect", "x": 0, "y": 48, "w": 523, "h": 14, "width": 0.5, "fill": "#e8e8e8"},
   {"type": "text", "x": 4, "y": 48, "w": 44, "h": 14, "text": "Šifra", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 50, "y": 48, "w": 80, "h": 14, "text": "Barkod", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 132, "y": 48, "w": 190, "h": 14, "text": "Naziv", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 324, "y": 48, "w": 40, "h": 14, "text": "Pak.", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 366, "y": 48, "w": 70, "h": 14, "text": "Pakovanja", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 440, "y": 48, "w": 80, "h": 14, "text": "Količina", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}}
  ]},
  {"type": "detail", "height": 12, "items": [
   {"type": "text", "x": 4, "y": 0, "w": 44, "h": 12, "expr": "Row:sifra"},
   {"type": "text", "x": 50, "y": 0, "w": 80, "h": 12, "expr": "AllTrim(Row:barkod)"},
   {"type": "text", "x": 132, "y": 0, "w": 190, "h": 12, "expr": "AllTrim(Row:naziv)"},
   {"type": "text", "x": 324, "y": 0, "w": 40, "h": 12, "expr": "Row:pak + \" \" + AllTrim(Row:pjm)"},
   {"type": "text", "x": 366, "y": 0, "w": 70, "h": 12, "expr": "Row:trebovano", "picture": "999,999.999", "align": "right"},
   {"type": "text", "x": 440, "y": 0, "w": 80, "h": 12, "expr": "Row:kolicina", "picture": "999,999.999", "align": "right"}
  ]},
  {"type": "pageFooter", "height": 16, "items": [
   {"type": "line", "x1": 0, "y1": 0, "x2": 523, "y2": 0, "width": 0.5},
   {"type": "text", "x": 0, "y": 2, "w": 523, "h": 14, "expr": "\"Strana \" + LTrim(Str(Rep:Page)) + \" od \" + LTrim(Str(Rep:PageCount))", "align": "right", "font": {"name": "'Arial'", "size": 7}}
  ]}
 ]
}
$def$, '');

insert into root.vd_report_link (vd, vid, sifra, poredak) values ('TREBOVANJE', '0', 'TREBOVANJE', 1);
