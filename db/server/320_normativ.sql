-- Norms (bills of materials) and technology lists of a firm's objects, their menu and the
-- norm report ("NORMATIV", "0").

-- One row per norm line: a component, from which object and how much of it goes into a
-- product of an object.
create table root.normativ (
    klijent      char(3) not null,
    magacin      char(3) not null,
    sifra        char(6) not null,
    norm_magacin char(3),
    norm_sifra   char(6),
    norm_kol     numeric(15,6) not null default 0,
    oid          bigint not null default nextval('public.oid_seq') unique
);
create index normativ_proizvod on root.normativ (klijent, magacin, sifra);
select zastita.pravilo_firme('root.normativ', 'klijent');

-- Technology lists of a plant, their operations and each operation's inputs and outputs.
-- Deleting a list takes its operations and their components with it.
create table root.tehn (
    klijent char(3) not null,
    objekat char(3) not null,
    broj    text not null,
    naziv   char(40),
    sifra   char(6),
    info    char(100),
    oid     bigint not null default nextval('public.oid_seq') unique,
    constraint tehn_kljuc primary key (klijent, objekat, broj)
);
select zastita.pravilo_firme('root.tehn', 'klijent');

create table root.tehn_op (
    klijent   char(3) not null,
    objekat   char(3) not null,
    broj      text not null,
    id        text not null,
    rj        char(3),
    odeljenje char(3),
    operacija text,
    nivo      int not null default 0,
    poredak   int not null default 0,
    crtez     text,
    vreme     char(8) default '00:00:00',
    info      char(100),
    oid       bigint not null default nextval('public.oid_seq') unique,
    constraint tehn_op_kljuc primary key (klijent, objekat, broj, id),
    constraint tehn_op_lista foreign key (klijent, objekat, broj)
        references root.tehn (klijent, objekat, broj) on update cascade on delete cascade
);
select zastita.pravilo_firme('root.tehn_op', 'klijent');

create table root.tehn_op_ui (
    klijent char(3) not null,
    objekat char(3) not null,
    broj    text not null,
    id      text not null,
    tip     char(1) not null check (tip in ('U', 'I')),
    sifra   char(6) not null,
    kom     int default 0,
    kol     numeric(15,3) default 0,
    oid     bigint not null default nextval('public.oid_seq') unique,
    constraint tehn_op_ui_kljuc primary key (klijent, objekat, broj, id, tip, sifra),
    constraint tehn_op_ui_operacija foreign key (klijent, objekat, broj, id)
        references root.tehn_op (klijent, objekat, broj, id) on update cascade on delete cascade
);
select zastita.pravilo_firme('root.tehn_op_ui', 'klijent');

-- The number of a new list (per plant) and of a new operation (per list) is given here, under
-- a lock on the plant or on the list, so two workstations never take the same one.
create function funkcije.tehn_broj() returns trigger
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
begin
    if coalesce(btrim(new.broj), '') = '' then
        perform pg_catalog.pg_advisory_xact_lock(pg_catalog.hashtext('tehn:' || new.klijent || new.objekat));
        select pg_catalog.lpad((coalesce(max(nullif(pg_catalog.regexp_replace(t.broj, '\D', '', 'g'), '')::bigint), 0) + 1)::text, 6, '0')
          into new.broj
          from root.tehn t where t.klijent = new.klijent and t.objekat = new.objekat;
    end if;
    return new;
end;
$$;
create trigger tehn_broj before insert on root.tehn
    for each row execute function funkcije.tehn_broj();

create function funkcije.tehn_op_id() returns trigger
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
begin
    if coalesce(btrim(new.id), '') = '' then
        perform 1 from root.tehn t
         where t.klijent = new.klijent and t.objekat = new.objekat and t.broj = new.broj for update;
        select pg_catalog.lpad((coalesce(max(nullif(pg_catalog.regexp_replace(o.id, '\D', '', 'g'), '')::bigint), 0) + 1)::text, 4, '0')
          into new.id
          from root.tehn_op o
         where o.klijent = new.klijent and o.objekat = new.objekat and o.broj = new.broj;
    end if;
    return new;
end;
$$;
create trigger tehn_op_id before insert on root.tehn_op
    for each row execute function funkcije.tehn_op_id();

-- Menu "Normativi" with the norms and the technology window; the administrators see them.
insert into root.meniji (sifra, naziv, pripada, poredak, tip, lib, interfejs, plista) values
    (3200, 'Normat~ivi', 0, 320, 'M', '', '', ''),
    (3201, 'Normativi proizvoda', 3200, 1, 'D', 'NORMATIV', 'NORMATIV', ''),
    (3202, 'Tehnologija proizvodnje', 3200, 2, 'D', 'NORMATIV', 'TEHNOLOGIJA', '');
insert into root.korisnik_grupa_meni (grupa, meni, status)
select '001', sifra, true from root.meniji where sifra between 3200 and 3202;
select setval('root.meniji_sifra_seq', greatest((select max(sifra) from root.meniji),
                                                 (select last_value from root.meniji_sifra_seq)));

-- The norm report: each product of the object (or the one asked for), its inputs with
-- quantities, their stock prices and values, the product's total and the grand total.
insert into root.vd_report (sifra, naziv, sadrzaj, skript) values ('NORMATIV', 'Normativi proizvoda', $def$
{
 "title": "Normativi proizvoda",
 "page": {"width": 595, "height": 842, "margins": [40, 36, 40, 36]},
 "pdfFont": "poHelvetica",
 "font": {"name": "'Arial'", "size": 8},
 "params": {"OBJEKAT": "", "SIFRA": "*"},
 "datasets": [
  {"name": "main", "sql": "select p.orgsifra as p_sifra, p.naziv as p_naziv, n.sifra as proizvod, n.norm_magacin as magacin, a.orgsifra as sifra, a.naziv, a.jm, n.norm_kol as kol, l.cena, round(n.norm_kol*coalesce(l.cena, 0), 2) as iznos from normativ n join magacini o on o.klijent=n.klijent and o.sifra=n.magacin left join artikli p on p.maska=o.maska and p.sifra=n.sifra left join magacini m on m.klijent=n.klijent and m.sifra=n.norm_magacin left join artikli a on a.maska=m.maska and a.sifra=n.norm_sifra left join lager l on l.kid=n.klijent and l.magacin=n.norm_magacin and l.sifra=n.norm_sifra where n.klijent=$KLIJENT and n.magacin=$OBJEKAT and ($SIFRA='*' or n.sifra=$SIFRA) order by p.orgsifra, n.sifra, n.norm_magacin, a.orgsifra"},
  {"name": "firma", "sql": "select naziv from klijenti where sifra=$KLIJENT"},
  {"name": "objekat", "sql": "select sifra, naziv from magacini where klijent=$KLIJENT and sifra=$OBJEKAT"}
 ],
 "groups": [{"name": "proizvod", "by": "Row:proizvod"}],
 "totals": [
  {"name": "ukupno", "expr": "Row:iznos", "reset": "proizvod"},
  {"name": "sve", "expr": "Row:iznos", "reset": "report"}
 ],
 "bands": [
  {"type": "pageHeader", "height": 52, "items": [
   {"type": "text", "x": 0, "y": 0, "w": 300, "h": 14, "expr": "AllTrim(Ds:firma:naziv)", "font": {"name": "'Arial'", "size": 10, "bold": true}},
   {"type": "text", "x": 315, "y": 0, "w": 200, "h": 14, "expr": "\"Datum: \" + DToC(Rep:Date)", "align": "right"},
   {"type": "text", "x": 0, "y": 18, "w": 515, "h": 16, "text": "NORMATIVI PROIZVODA", "align": "center", "font": {"name": "'Arial'", "size": 12, "bold": true}},
   {"type": "text", "x": 0, "y": 34, "w": 515, "h": 14, "expr": "\"Objekat: \" + Ds:objekat:sifra + \" \" + AllTrim(Ds:objekat:naziv)", "align": "center"}
  ]},
  {"type": "groupHeader", "group": "proizvod", "height": 32, "items": [
   {"type": "text", "x": 0, "y": 2, "w": 515, "h": 14, "expr": "\"Proizvod: \" + AllTrim(Row:p_sifra) + \" \" + AllTrim(Row:p_naziv)", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "rect", "x": 0, "y": 18, "w": 515, "h": 14, "width": 0.5, "fill": "#e8e8e8"},
   {"type": "text", "x": 2, "y": 18, "w": 30, "h": 14, "text": "Obj.", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 34, "y": 18, "w": 46, "h": 14, "text": "Šifra", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 82, "y": 18, "w": 200, "h": 14, "text": "Naziv", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 284, "y": 18, "w": 30, "h": 14, "text": "Jm", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 316, "y": 18, "w": 70, "h": 14, "text": "Količina", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 388, "y": 18, "w": 60, "h": 14, "text": "Cena", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 450, "y": 18, "w": 65, "h": 14, "text": "Iznos", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}}
  ]},
  {"type": "detail", "height": 12, "items": [
   {"type": "text", "x": 2, "y": 0, "w": 30, "h": 12, "expr": "Row:magacin"},
   {"type": "text", "x": 34, "y": 0, "w": 46, "h": 12, "expr": "Row:sifra"},
   {"type": "text", "x": 82, "y": 0, "w": 200, "h": 12, "expr": "AllTrim(Row:naziv)"},
   {"type": "text", "x": 284, "y": 0, "w": 30, "h": 12, "expr": "Row:jm"},
   {"type": "text", "x": 316, "y": 0, "w": 70, "h": 12, "expr": "Row:kol", "picture": "999,999.999999", "align": "right"},
   {"type": "text", "x": 388, "y": 0, "w": 60, "h": 12, "expr": "Row:cena", "picture": "999,999.99", "align": "right"},
   {"type": "text", "x": 450, "y": 0, "w": 65, "h": 12, "expr": "Row:iznos", "picture": "9,999,999.99", "align": "right"}
  ]},
  {"type": "groupFooter", "group": "proizvod", "height": 18, "items": [
   {"type": "line", "x1": 316, "y1": 1, "x2": 515, "y2": 1, "width": 0.5},
   {"type": "text", "x": 316, "y": 3, "w": 132, "h": 12, "text": "Ukupno proizvod:", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 450, "y": 3, "w": 65, "h": 12, "expr": "Rep:ukupno", "picture": "9,999,999.99", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}}
  ]},
  {"type": "summary", "height": 20, "items": [
   {"type": "line", "x1": 0, "y1": 2, "x2": 515, "y2": 2, "width": 1},
   {"type": "text", "x": 4, "y": 4, "w": 300, "h": 14, "text": "Ukupno:", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 430, "y": 4, "w": 85, "h": 14, "expr": "Rep:sve", "picture": "999,999,999.99", "align": "right", "font": {"name": "'Arial'", "size": 9, "bold": true}}
  ]},
  {"type": "pageFooter", "height": 16, "items": [
   {"type": "line", "x1": 0, "y1": 0, "x2": 515, "y2": 0, "width": 0.5},
   {"type": "text", "x": 0, "y": 2, "w": 515, "h": 14, "expr": "\"Strana \" + LTrim(Str(Rep:Page))", "align": "right", "font": {"name": "'Arial'", "size": 8}}
  ]}
 ]
}
$def$, '');
insert into root.vd_report_link (vd, vid, sifra, poredak) values ('NORMATIV', '0', 'NORMATIV', 1);
