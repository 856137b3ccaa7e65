-- Payment orders of the year's documents: the list the payment-order window corrects, moves
-- between the states entered (U), prepared (P) and finished (Z) and exports to the e-banking
-- programs' files; the print of the ticked orders and the menu row.

-- Orders are made on the server's side only; a workstation corrects an order's amount,
-- references and accounts and moves its state, and never adds, removes or re-aims one.
select funkcije.ddl_sve_godine($ddl$
create table @SHEMA.virmani (
    kid        char(3) not null,
    dokid      char(12) not null,
    entitet    char(1) not null,
    par_sifra  text not null,
    par_tekuci char(3),
    kli_tekuci char(3),
    stt        char(1) not null default 'U' check (stt in ('U', 'P', 'Z')),
    sttu_owner char(2),
    sttu_stamp timestamp,
    sttp_owner char(2),
    sttp_stamp timestamp,
    sttz_owner char(2),
    sttz_stamp timestamp,
    rac_broj   text,
    rac_datum  date,
    rac_valuta date,
    rac_iznos  numeric(15,2) not null default 0,
    rac_poziv  char(20),
    dok_poziv  text,
    pla_sifra  char(3),
    pla_svrha  text,
    oid        bigint not null default nextval('public.oid_seq') unique
);
create index virmani_dokid on @SHEMA.virmani (kid, dokid);
create index virmani_stt on @SHEMA.virmani (kid, stt);
$ddl$);

create function zastita.virmani_zastita() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
    if pg_catalog.pg_has_role(current_user, 'zpv_vlasnik', 'USAGE') then
        return coalesce(new, old);
    end if;
    if tg_op <> 'UPDATE' then
        raise exception 'Virmanski nalozi nastaju i nestaju samo sa svojim dokumentima.'
            using errcode = '42501';
    end if;
    if (new.kid, new.dokid, new.entitet, new.par_sifra, new.rac_broj, new.rac_datum, new.rac_valuta,
        new.dok_poziv, new.pla_sifra, new.pla_svrha, new.oid)
       is distinct from
       (old.kid, old.dokid, old.entitet, old.par_sifra, old.rac_broj, old.rac_datum, old.rac_valuta,
        old.dok_poziv, old.pla_sifra, old.pla_svrha, old.oid) then
        raise exception 'Na virmanskom nalogu se menjaju samo iznos, poziv na broj, računi i status.'
            using errcode = '42501';
    end if;
    return new;
end
$$;

select funkcije.ddl_sve_godine($ddl$
create trigger virmani_zastita before insert or update or delete on @SHEMA.virmani
    for each row execute function zastita.virmani_zastita();
$ddl$);

-- Orders follow their document's firm and kind.
select zastita.pravilo_firme('@SHEMA.virmani', 'kid', 'substr(dokid, 4, 3)');

-- The print of the ticked orders ("VIRMAN", "0"): the window hands their row ids (Lista).
insert into root.vd_report (sifra, naziv, sadrzaj, skript) values ('VIRMANI_LISTA', 'Lista virmanskih naloga', $def$
{
 "title": "Lista virmanskih naloga",
 "page": {"width": 842, "height": 595, "margins": [30, 30, 30, 30]},
 "pdfFont": "poHelvetica",
 "font": {"name": "'Arial'", "size": 8},
 "params": {"LISTA": "0"},
 "datasets": [
  {"name": "main", "sql": "select v.stt, v.rac_broj, v.rac_valuta, v.rac_iznos, v.pla_sifra, v.pla_svrha, v.rac_poziv, v.par_sifra, case v.entitet when 'P' then p.naziv when 'R' then r.ime||' '||r.prezime when 'V' then j.naziv else '' end as naziv, coalesce(t.rn_banka||'-'||t.rn_racun||'-'||t.rn_kb, '') as racun from virmani v left join partneri p on p.sifra=v.par_sifra and v.entitet='P' left join radnici r on r.klijent=v.kid and r.sifra=v.par_sifra and v.entitet='R' left join dabor j on j.grupa||j.sifra=v.par_sifra and v.entitet='V' left join tekuci t on t.entitet=v.entitet and t.id=case v.entitet when 'R' then v.kid||':'||v.par_sifra else v.par_sifra end and t.sifra=v.par_tekuci where v.kid=$KLIJENT and v.oid in (@LISTA) order by v.dokid, v.oid"},
  {"name": "firma", "sql": "select naziv from klijenti where sifra=$KLIJENT"}
 ],
 "totals": [{"name": "ukupno", "expr": "Row:rac_iznos", "reset": "report"}],
 "bands": [
  {"type": "pageHeader", "height": 52, "items": [
   {"type": "text", "x": 0, "y": 0, "w": 400, "h": 14, "expr": "AllTrim(Ds:firma:naziv)", "font": {"name": "'Arial'", "size": 10, "bold": true}},
   {"type": "text", "x": 582, "y": 0, "w": 200, "h": 14, "expr": "\"Datum: \" + DToC(Rep:Date)", "align": "right"},
   {"type": "text", "x": 0, "y": 18, "w": 782, "h": 16, "text": "VIRMANSKI NALOZI", "align": "center", "font": {"name": "'Arial'", "size": 12, "bold": true}},
   {"type": "rect", "x": 0, "y": 38, "w": 782, "h": 14, "width": 0.5, "fill": "#e8e8e8"},
   {"type": "text", "x": 2, "y": 38, "w": 14, "h": 14, "text": "S", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 18, "y": 38, "w": 90, "h": 14, "text": "Račun", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 110, "y": 38, "w": 56, "h": 14, "text": "Valuta", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 168, "y": 38, "w": 150, "h": 14, "text": "Primalac", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 320, "y": 38, "w": 110, "h": 14, "text": "Tekući račun", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 432, "y": 38, "w": 26, "h": 14, "text": "Šifra", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 460, "y": 38, "w": 140, "h": 14, "text": "Svrha plaćanja", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 602, "y": 38, "w": 100, "h": 14, "text": "Poziv na broj", "font": {"name": "'Arial'", "size": 8, "bold": true}},
   {"type": "text", "x": 704, "y": 38, "w": 78, "h": 14, "text": "Iznos", "align": "right", "font": {"name": "'Arial'", "size": 8, "bold": true}}
  ]},
  {"type": "detail", "height": 12, "items": [
   {"type": "text", "x": 2, "y": 0, "w": 14, "h": 12, "expr": "Row:stt"},
   {"type": "text", "x": 18, "y": 0, "w": 90, "h": 12, "expr": "AllTrim(Row:rac_broj)"},
   {"type": "text", "x": 110, "y": 0, "w": 56, "h": 12, "expr": "DToC(Row:rac_valuta)"},
   {"type": "text", "x": 168, "y": 0, "w": 150, "h": 12, "expr": "AllTrim(Row:naziv)"},
   {"type": "text", "x": 320, "y": 0, "w": 110, "h": 12, "expr": "Row:racun"},
   {"type": "text", "x": 432, "y": 0, "w": 26, "h": 12, "expr": "Row:pla_sifra"},
   {"type": "text", "x": 460, "y": 0, "w": 140, "h": 12, "expr": "AllTrim(Row:pla_svrha)"},
   {"type": "text", "x": 602, "y": 0, "w": 100, "h": 12, "expr": "AllTrim(Row:rac_poziv)"},
   {"type": "text", "x": 704, "y": 0, "w": 78, "h": 12, "expr": "Row:rac_iznos", "picture": "999,999,999.99", "align": "right"}
  ]},
  {"type": "summary", "height": 20, "items": [
   {"type": "line", "x1": 0, "y1": 2, "x2": 782, "y2": 2, "width": 1},
   {"type": "text", "x": 4, "y": 4, "w": 300, "h": 14, "text": "Ukupno:", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 662, "y": 4, "w": 120, "h": 14, "expr": "Rep:ukupno", "picture": "999,999,999.99", "align": "right", "font": {"name": "'Arial'", "size": 9, "bold": true}}
  ]},
  {"type": "pageFooter", "height": 16, "items": [
   {"type": "line", "x1": 0, "y1": 0, "x2": 782, "y2": 0, "width": 0.5},
   {"type": "text", "x": 0, "y": 2, "w": 782, "h": 14, "expr": "\"Strana \" + LTrim(Str(Rep:Page))", "align": "right", "font": {"name": "'Arial'", "size": 8}}
  ]}
 ]
}
$def$, '');
insert into root.vd_report_link (vd, vid, sifra, poredak) values ('VIRMAN', '0', 'VIRMANI_LISTA', 1);

-- Menu "Izvodi": the payment orders beside the statements; the administrators see them.
insert into root.meniji (sifra, naziv, pripada, poredak, tip, lib, interfejs, plista) values
    (3610, 'Virmanski nalozi', 3600, 10, 'D', 'PRENIX', 'EXPVIRMAN', '');
insert into root.korisnik_grupa_meni (grupa, meni, status) values ('001', 3610, true);
select setval('root.meniji_sifra_seq', greatest((select max(sifra) from root.meniji),
                                                 (select last_value from root.meniji_sifra_seq)));
