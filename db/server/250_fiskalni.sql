-- Cash-register reports and the retail sales analysis: the lines deleted at the registers, the
-- last prices of an item across the business years, the indexes the reports read by, the
-- receipt print and the menu.

-- Lines deleted at a register before the receipt was closed, as they were entered; written by
-- the register's export like the receipts, only read here.
select funkcije.ddl_sve_godine($ddl$
create table if not exists @SHEMA.kasa_stav_bris (
    kid      char(3) not null,
    dokid    char(12) not null,
    dokstav  int not null,
    magacin  char(3),
    dokstamp timestamp not null default now(),
    sifra    char(6),
    kol      numeric(15,3) not null default 0,
    cena     numeric(15,2) not null default 0,
    iznos    numeric(15,2) not null default 0,
    primary key (kid, dokid, dokstav, dokstamp)
);
create index if not exists kasa_stav_bris_objekat on @SHEMA.kasa_stav_bris (kid, magacin, dokid);
-- The register and cashier columns of a day are read by register.
create index if not exists kasa_dok_kasa on @SHEMA.kasa_dok (kid, objekat, datum);
$ddl$);

-- Rows of register receipts: the firm's, for a user with the receipts' kind (255).
select zastita.pravilo_firme('@SHEMA.kasa_stav_bris', 'kid', '''255''');

-- The latest goods line of each business year for one item in one object: incoming ("U") or
-- outgoing ("I") with a positive quantity, of one document kind when one is given. Typed
-- arguments only; each year's table is named from `godina` and the values are bound, so no
-- caller's text reaches a statement. It reads with the caller's rights (the firm policies).
create function funkcije.cy_rpromet(p_kid text, p_tip text, p_vd text, p_magacin text, p_sifra text)
returns table (godina int, datum date, ncena numeric, lager_cena numeric)
language plpgsql stable set search_path = pg_catalog, pg_temp as $$
declare
    s text;
begin
    if p_tip is null or p_tip not in ('U', 'I') then
        raise exception 'Nepoznat smer prometa "%".', p_tip;
    end if;
    for s in select 'posl' || g.godina from public.godina g order by g.godina loop
        continue when pg_catalog.to_regclass(pg_catalog.quote_ident(s) || '.rpromet') is null;
        return query execute pg_catalog.format(
            'select %L::int, r.datum, r.ncena, r.lager_cena from %I.rpromet r'
            ' where r.kid = $1 and r.tip = $2 and ($3 is null or r.vd = $3)'
            ' and r.magacin = $4 and r.sifra = $5'
            ' and case when $2 = ''U'' then r.ulaz > 0 else r.izlaz > 0 end'
            ' order by r.datum desc nulls last limit 1', pg_catalog.substr(s, 5), s)
            using p_kid, p_tip, p_vd, p_magacin, p_sifra;
    end loop;
end;
$$;

-- A receipt as the register printed it ("255" and the receipt's type): the shop's catalogue
-- names the items. Every type of receipt prints the same way.
do $do$
begin
    if to_regclass('root.vd_report') is null or to_regclass('root.vd_report_link') is null then
        return;
    end if;

    insert into root.vd_report (sifra, naziv, sadrzaj, skript) values ('FISK_RACUN', 'Kasa račun', $def$
{
 "title": "Kasa račun",
 "page": {"width": 298, "height": 420, "margins": [16, 16, 16, 16]},
 "pdfFont": "poHelvetica",
 "font": {"name": "'Arial'", "size": 8},
 "params": {"ARTSHEMA": "", "MAGACIN": "", "KASA": "", "BROJ": ""},
 "datasets": [
  {"name": "main", "sql": "select s.dokstav, a.orgsifra, a.naziv, s.kol, s.cena, s.iznos from kasa_dok d join kasa_stav s on s.kid=d.kid and s.dokid=d.dokid left join artikli a on a.maska=$ARTSHEMA and a.sifra=s.sifra where d.kid=$KLIJENT and d.magacin=$MAGACIN and d.objekat=$KASA and d.broj=$BROJ order by s.dokstav"},
  {"name": "racun", "sql": "select d.broj, d.datum, d.iznos, d.iznos-(coalesce(d.pl_cek,0)+coalesce(d.pl_kre,0)+coalesce(d.pl_ost,0)) as gotovina, coalesce(d.pl_cek,0) as cek, coalesce(d.pl_kre,0) as kartica, coalesce(d.pl_ost,0) as ostalo, m.naziv as objekat from kasa_dok d left join magacini m on m.klijent=d.kid and m.sifra=d.magacin where d.kid=$KLIJENT and d.magacin=$MAGACIN and d.objekat=$KASA and d.broj=$BROJ order by d.datum desc limit 1"},
  {"name": "firma", "sql": "select naziv from klijenti where sifra=$KLIJENT"}
 ],
 "bands": [
  {"type": "pageHeader", "height": 58, "items": [
   {"type": "text", "x": 0, "y": 0, "w": 266, "h": 12, "expr": "AllTrim(Ds:firma:naziv)", "align": "center", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 0, "y": 12, "w": 266, "h": 12, "expr": "AllTrim(Ds:racun:objekat)", "align": "center"},
   {"type": "text", "x": 0, "y": 26, "w": 266, "h": 12, "expr": "\"Račun broj \" + AllTrim(Ds:racun:broj) + \", kasa \" + AllTrim(Par:KASA)", "align": "center", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "line", "x1": 0, "y1": 44, "x2": 266, "y2": 44, "width": 0.5},
   {"type": "text", "x": 0, "y": 46, "w": 40, "h": 12, "text": "Šifra", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 40, "y": 46, "w": 106, "h": 12, "text": "Naziv", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 146, "y": 46, "w": 36, "h": 12, "text": "Kol", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 182, "y": 46, "w": 40, "h": 12, "text": "Cena", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 222, "y": 46, "w": 44, "h": 12, "text": "Iznos", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}}
  ]},
  {"type": "detail", "height": 11, "items": [
   {"type": "text", "x": 0, "y": 0, "w": 40, "h": 11, "expr": "Row:orgsifra"},
   {"type": "text", "x": 40, "y": 0, "w": 106, "h": 11, "expr": "Row:naziv"},
   {"type": "text", "x": 146, "y": 0, "w": 36, "h": 11, "expr": "Row:kol", "picture": "99,999.999", "align": "right"},
   {"type": "text", "x": 182, "y": 0, "w": 40, "h": 11, "expr": "Row:cena", "picture": "999,999.99", "align": "right"},
   {"type": "text", "x": 222, "y": 0, "w": 44, "h": 11, "expr": "Row:iznos", "picture": "9,999,999.99", "align": "right"}
  ]},
  {"type": "summary", "height": 40, "items": [
   {"type": "line", "x1": 0, "y1": 2, "x2": 266, "y2": 2, "width": 0.5},
   {"type": "text", "x": 0, "y": 4, "w": 180, "h": 12, "text": "UKUPNO", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 180, "y": 4, "w": 86, "h": 12, "expr": "Ds:racun:iznos", "picture": "9,999,999.99", "align": "right", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 0, "y": 18, "w": 266, "h": 11, "expr": "\"Gotovina \" + AllTrim(Transform(Ds:racun:gotovina, \"9,999,999.99\")) + \"  Ček \" + AllTrim(Transform(Ds:racun:cek, \"9,999,999.99\")) + \"  Kartica \" + AllTrim(Transform(Ds:racun:kartica, \"9,999,999.99\"))"},
   {"type": "text", "x": 0, "y": 29, "w": 266, "h": 11, "expr": "DToC(Ds:racun:datum)"}
  ]}
 ]
}
$def$, '');

    delete from root.vd_report_link where vd = '255';
    insert into root.vd_report_link (vd, vid, sifra, poredak)
    select '255', t, 'FISK_RACUN', 1 from unnest(array['S', 'V', 'J', 'T', 'P']) t;
end;
$do$;

-- Menu "Fiskalne kase" with the five report windows; the administrators see them.
insert into root.meniji (sifra, naziv, pripada, poredak, tip, lib, interfejs, plista) values
    (2500, '~Fiskalne kase', 0, 250, 'M', '', '', ''),
    (2501, 'Prodaje po fiskalnim kasama', 2500, 1, 'D', 'FISKALNI', 'FISKKASARACUNI', ''),
    (2502, 'Pregled brisanih stavki računa', 2500, 2, 'D', 'FISKALNI', 'FISKKASABRIS', ''),
    (2503, 'Prodaje po artiklima', 2500, 3, 'D', 'FISKALNI', 'FISKKASAARTIKLI', ''),
    (2504, '', 2500, 4, 'S', '', '', ''),
    (2505, 'Prodaje u prodavnicama', 2500, 5, 'D', 'FISKALNI', 'FISKKASABILANS', ''),
    (2506, 'Unakrsne prodaje', 2500, 6, 'D', 'FISKALNI', 'FISKKASAUNAKRSNO', '');
insert into root.korisnik_grupa_meni (grupa, meni, status)
select '001', sifra, true from root.meniji where sifra between 2500 and 2506;
select setval('root.meniji_sifra_seq', greatest((select max(sifra) from root.meniji),
                                                 (select last_value from root.meniji_sifra_seq)));
