-- The service customer register: the index its balances read, the refusal to delete a
-- customer the books still name, its menu, its two report definitions and the addresses of
-- its web look-ups.

-- The collection's debt check and the delete check below read a customer's ledger rows by his
-- code as text (customer codes are text): the index carries it as text and the amounts with it,
-- so a debt is read from the index alone. (The register's list compares the ledger's own type
-- and reads the ledger's analytic index.)
select funkcije.ddl_sve_godine($ddl$
create index gknjiga_komitent on @SHEMA.gknjiga
    (kid, entitet, (sifra::text), konto) include (dug, pot);
$ddl$);

-- A customer named by a document or a ledger row of any year stays: deleting him would leave
-- his debt without its debtor. Otherwise his accounts, delivery places, locations and their
-- services go with him in the delete's own transaction (the keys and triggers of 270). A
-- definer function, so the check sees every row whatever the user's rights to documents.
create function funkcije.komitenti_brisanje() returns trigger
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
    s text;
    ima bool;
begin
    for s in select 'posl' union all select 'posl' || g.godina from public.godina g loop
        if pg_catalog.to_regclass(pg_catalog.format('%I.dokument', s)) is not null then
            execute pg_catalog.format('select exists (select 1 from %I.dokument d where d.kid = $1 '
                                      'and d.entitet = ''K'' and d.sifra = $2)', s)
                into ima using old.klijent, old.sifra;
            if ima then
                raise exception 'Komitent [%] se ne može obrisati: postoje dokumenti (%).',
                    old.sifra, s using errcode = 'foreign_key_violation';
            end if;
        end if;
        if pg_catalog.to_regclass(pg_catalog.format('%I.gknjiga', s)) is not null then
            execute pg_catalog.format('select exists (select 1 from %I.gknjiga g where g.kid = $1 '
                                      'and g.entitet = ''K'' and g.sifra::text = $2)', s)
                into ima using old.klijent, old.sifra;
            if ima then
                raise exception 'Komitent [%] se ne može obrisati: postoje knjiženja u glavnoj knjizi (%).',
                    old.sifra, s using errcode = 'foreign_key_violation';
            end if;
        end if;
    end loop;
    return old;
end;
$$;
create trigger komitenti_brisanje before delete on root.komitenti
    for each row execute function funkcije.komitenti_brisanje();

-- Menu "Komitenti" with the register; the administrators see it.
insert into root.meniji (sifra, naziv, pripada, poredak, tip, lib, interfejs, plista) values
    (2700, 'Komit~enti', 0, 270, 'M', '', '', ''),
    (2701, 'Registar komitenata', 2700, 1, 'D', 'KOMITENTI', 'KOMITENTI', '');
insert into root.korisnik_grupa_meni (grupa, meni, status)
select '001', sifra, true from root.meniji where sifra between 2700 and 2701;
select setval('root.meniji_sifra_seq', greatest((select max(sifra) from root.meniji),
                                                 (select last_value from root.meniji_sifra_seq)));

-- Where the look-ups go: the three registers by tax number ("$PIB" stands for it), the postal
-- service's site and the map site. Settings, so an administrator follows the sites when they move.
insert into root.postavke (sifra, naziv, sadrzaj, pripada, poredak, status) values
    ('url.pib', 'Poreska uprava - obveznici PDV-a',
     'https://eportal.purs.gov.rs/registar-pdv/?pib=$PIB', null, 1, true),
    ('url.nbstr', 'NBS - tekući računi',
     'https://webappcenter.nbs.rs/PretragaRacuna/Racun/Index?pib=$PIB', null, 1, true),
    ('url.nbspn', 'NBS - prinudna naplata',
     'https://webappcenter.nbs.rs/PretragaRacuna/PrinudnaNaplata/Index?pib=$PIB', null, 1, true),
    ('url.ptt', 'Pošta Srbije', 'https://www.posta.rs', null, 1, true),
    ('url.mapa', 'Mapa', 'https://www.google.com', null, 1, true)
on conflict (sifra) do nothing;

-- The customer's sheet: his data, delivery places and service locations with their services.
insert into root.vd_report (sifra, naziv, sadrzaj, skript) values ('KOM_REP_SET_00', 'Podaci o komitentu', $def$
{
 "title": "Podaci o komitentu",
 "page": {"width": 595, "height": 842, "margins": [36, 36, 36, 36]},
 "pdfFont": "poHelvetica",
 "font": {"name": "'Arial'", "size": 8},
 "params": {"Komitent": ""},
 "datasets": [
  {"name": "main", "sql": "select o.sifra as lok, o.naziv as lok_naziv, o.mfakt, coalesce(a.orgsifra,'') as art, coalesce(a.naziv,'') as art_naziv, u.kol, u.period_od, u.period_do from komitenti_objekti o left join magacini g on g.klijent=o.klijent and g.sifra=o.mbroj left join komitenti_usluge u on u.klijent=o.klijent and u.komitent=o.komitent and u.objekat=o.sifra left join artikli a on a.maska=g.maska and a.sifra=u.sifra where o.klijent=$KLIJENT and o.komitent=$KOMITENT order by o.sifra, u.broj"},
  {"name": "kom", "sql": "select k.sifra, k.naziv, k.pib, k.tip, coalesce(m.naziv,'') as mesto, coalesce(u.naziv,'') as ulica, coalesce(k.broj,'') as broj, coalesce(k.telefon,'') as telefon from komitenti k left join adr_mesta m on m.drzava=k.drzava and m.sifra=k.mesto left join adr_ulice u on u.drzava=k.drzava and u.mesto=k.mesto and u.sifra=k.ulica where k.klijent=$KLIJENT and k.sifra=$KOMITENT"},
  {"name": "firma", "sql": "select naziv from klijenti where sifra=$KLIJENT"}
 ],
 "groups": [{"name": "lok", "by": "Row:lok"}],
 "bands": [
  {"type": "pageHeader", "height": 76, "items": [
   {"type": "text", "x": 0, "y": 0, "w": 330, "h": 14, "expr": "AllTrim(Ds:firma:naziv)", "font": {"name": "'Arial'", "size": 10, "bold": true}},
   {"type": "text", "x": 330, "y": 0, "w": 193, "h": 14, "expr": "\"Datum: \" + DToC(Rep:Date)", "align": "right"},
   {"type": "text", "x": 0, "y": 20, "w": 523, "h": 16, "expr": "\"KOMITENT \" + AllTrim(Ds:kom:sifra) + \" \" + AllTrim(Ds:kom:naziv)", "align": "center", "font": {"name": "'Arial'", "size": 11, "bold": true}},
   {"type": "text", "x": 0, "y": 38, "w": 523, "h": 12, "expr": "\"PIB/JMBG: \" + AllTrim(Ds:kom:pib) + \",  tip: \" + AllTrim(Ds:kom:tip) + \",  tel: \" + AllTrim(Ds:kom:telefon)", "align": "center"},
   {"type": "text", "x": 0, "y": 52, "w": 523, "h": 12, "expr": "AllTrim(Ds:kom:mesto) + \", \" + AllTrim(Ds:kom:ulica) + \" \" + AllTrim(Ds:kom:broj)", "align": "center"}
  ]},
  {"type": "groupHeader", "group": "lok", "height": 32, "items": [
   {"type": "text", "x": 0, "y": 2, "w": 523, "h": 14, "expr": "\"Mesto vršenja usluga \" + Row:lok + \" \" + AllTrim(Row:lok_naziv) + \" (dostava \" + Row:mfakt + \")\"", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "rect", "x": 0, "y": 18, "w": 523, "h": 14, "width": 0.5, "fill": "#e8e8e8"},
   {"type": "text", "x": 2, "y": 18, "w": 50, "h": 14, "text": "Šifra", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 54, "y": 18, "w": 230, "h": 14, "text": "Usluga", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 286, "y": 18, "w": 80, "h": 14, "text": "Količina", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 380, "y": 18, "w": 70, "h": 14, "text": "Od", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 452, "y": 18, "w": 70, "h": 14, "text": "Do", "font": {"name": "'Arial'", "size": 8, "bold": true}}
  ]},
  {"type": "detail", "height": 12, "items": [
   {"type": "text", "x": 2, "y": 0, "w": 50, "h": 12, "expr": "Row:art"},
   {"type": "text", "x": 54, "y": 0, "w": 230, "h": 12, "expr": "AllTrim(Row:art_naziv)"},
   {"type": "text", "x": 286, "y": 0, "w": 80, "h": 12, "expr": "Row:kol", "picture": "9,999,999", "align": "right"},
   {"type": "text", "x": 380, "y": 0, "w": 70, "h": 12, "expr": "DToC(Row:period_od)"},
   {"type": "text", "x": 452, "y": 0, "w": 70, "h": 12, "expr": "DToC(Row:period_do)"}
  ]},
  {"type": "pageFooter", "height": 16, "items": [
   {"type": "line", "x1": 0, "y1": 0, "x2": 523, "y2": 0, "width": 0.5},
   {"type": "text", "x": 0, "y": 2, "w": 523, "h": 14, "expr": "\"Strana \" + LTrim(Str(Rep:Page))", "align": "right", "font": {"name": "'Arial'", "size": 7}}
  ]}
 ]
}
$def$, '');

-- The customer's ledger rows of a period on one account (every account when none is given),
-- with the running balance, by the chosen date column.
insert into root.vd_report (sifra, naziv, sadrzaj, skript) values ('KOM_REP_SET_02', 'Promet komitenta', $def$
{
 "title": "Promet komitenta",
 "page": {"width": 842, "height": 595, "margins": [30, 30, 30, 30]},
 "pdfFont": "poHelvetica",
 "font": {"name": "'Arial'", "size": 8},
 "params": {"Konto": "", "Sifra": "", "Polje": "rac_datum", "DatumOd": "", "DatumDo": ""},
 "datasets": [
  {"name": "main", "sql": "select g.konto, g.datum, substr(g.dokid,1,3)||'.'||substr(g.dokid,4,3)||'.'||substr(g.dokid,7,6) as dokument, g.rac_broj, g.rac_datum, g.rac_valuta, g.dug, g.pot, sum(g.dug-g.pot) over (partition by g.konto order by g.d, g.dokid, g.dokstav, g.oid) as saldo from (select *, case $POLJE when 'datum' then datum when 'rac_valuta' then rac_valuta else rac_datum end as d from gknjiga where kid=$KLIJENT and entitet='K' and sifra::text=$SIFRA and ($KONTO='' or konto=$KONTO)) g where g.d between $DATUMOD and $DATUMDO order by g.konto, g.d, g.dokid, g.dokstav, g.oid"},
  {"name": "kom", "sql": "select sifra, naziv from komitenti where klijent=$KLIJENT and sifra=$SIFRA"},
  {"name": "firma", "sql": "select naziv from klijenti where sifra=$KLIJENT"},
  {"name": "period", "sql": "select to_char($DATUMOD::date, 'DD.MM.YYYY') as od, to_char($DATUMDO::date, 'DD.MM.YYYY') as do"}
 ],
 "groups": [{"name": "konto", "by": "Row:konto"}],
 "bands": [
  {"type": "pageHeader", "height": 48, "items": [
   {"type": "text", "x": 0, "y": 0, "w": 400, "h": 14, "expr": "AllTrim(Ds:firma:naziv)", "font": {"name": "'Arial'", "size": 10, "bold": true}},
   {"type": "text", "x": 582, "y": 0, "w": 200, "h": 14, "expr": "\"Datum: \" + DToC(Rep:Date)", "align": "right"},
   {"type": "text", "x": 0, "y": 20, "w": 782, "h": 16, "expr": "\"PROMET KOMITENTA \" + AllTrim(Par:Sifra) + \" \" + AllTrim(Ds:kom:naziv)", "align": "center", "font": {"name": "'Arial'", "size": 11, "bold": true}},
   {"type": "text", "x": 0, "y": 34, "w": 782, "h": 12, "expr": "\"Period \" + AllTrim(Ds:period:od) + \" - \" + AllTrim(Ds:period:do)", "align": "center"}
  ]},
  {"type": "groupHeader", "group": "konto", "height": 32, "items": [
   {"type": "text", "x": 0, "y": 2, "w": 782, "h": 14, "expr": "\"Konto \" + Row:konto", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "rect", "x": 0, "y": 18, "w": 782, "h": 14, "width": 0.5, "fill": "#e8e8e8"},
   {"type": "text", "x": 2, "y": 18, "w": 52, "h": 14, "text": "Datum", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 56, "y": 18, "w": 80, "h": 14, "text": "Dokument", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 138, "y": 18, "w": 110, "h": 14, "text": "Račun", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 250, "y": 18, "w": 60, "h": 14, "text": "Dat. rač.", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 312, "y": 18, "w": 60, "h": 14, "text": "Valuta", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 400, "y": 18, "w": 120, "h": 14, "text": "Duguje", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 530, "y": 18, "w": 120, "h": 14, "text": "Potražuje", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 660, "y": 18, "w": 120, "h": 14, "text": "Saldo", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}}
  ]},
  {"type": "detail", "height": 12, "items": [
   {"type": "text", "x": 2, "y": 0, "w": 52, "h": 12, "expr": "DToC(Row:datum)"},
   {"type": "text", "x": 56, "y": 0, "w": 80, "h": 12, "expr": "Row:dokument"},
   {"type": "text", "x": 138, "y": 0, "w": 110, "h": 12, "expr": "AllTrim(Row:rac_broj)"},
   {"type": "text", "x": 250, "y": 0, "w": 60, "h": 12, "expr": "DToC(Row:rac_datum)"},
   {"type": "text", "x": 312, "y": 0, "w": 60, "h": 12, "expr": "DToC(Row:rac_valuta)"},
   {"type": "text", "x": 400, "y": 0, "w": 120, "h": 12, "expr": "Row:dug", "picture": "9,999,999,999.99", "align": "right"},
   {"type": "text", "x": 530, "y": 0, "w": 120, "h": 12, "expr": "Row:pot", "picture": "9,999,999,999.99", "align": "right"},
   {"type": "text", "x": 660, "y": 0, "w": 120, "h": 12, "expr": "Row:saldo", "picture": "9,999,999,999.99", "align": "right"}
  ]},
  {"type": "pageFooter", "height": 16, "items": [
   {"type": "line", "x1": 0, "y1": 0, "x2": 782, "y2": 0, "width": 0.5},
   {"type": "text", "x": 0, "y": 2, "w": 782, "h": 14, "expr": "\"Strana \" + LTrim(Str(Rep:Page)) + \" od \" + LTrim(Str(Rep:PageCount))", "align": "right", "font": {"name": "'Arial'", "size": 7}}
  ]}
 ]
}
$def$, '');

insert into root.vd_report_link (vd, vid, sifra, poredak) values
    ('KOM_REP_SET_00', '0', 'KOM_REP_SET_00', 1),
    ('KOM_REP_SET_02', '0', 'KOM_REP_SET_02', 1);
