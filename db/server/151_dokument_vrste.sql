-- The document kinds of every installation: kinds and sub-kinds, their header and line forms
-- with fields and scripts, the list, line and sum datasets with their browse columns, the
-- code lists of the list filter, and the menu rows of the document module.

-- An item's name for the line lists: a plain lookup the planner keeps, since the lists call it
-- once per line and the catalogue is always there by now.
create function funkcije.artikal_naziv(p_maska text, p_sifra text)
returns text
language sql stable as $$
    select coalesce((select btrim(a.naziv::text) from root.artikli a
                     where a.maska = p_maska::bpchar and a.sifra = p_sifra::bpchar limit 1), '');
$$;

insert into root.vidovi (mbroj, vid, naziv) values
    ('F', '0', 'Firma'),
    ('O', '0', 'Radne jedinice'),
    ('M', '0', 'Ostali objekti'),
    ('M', '1', 'Maloprodajni objekti'),
    ('M', '2', 'Veleprodajni objekti'),
    ('M', '3', 'Magacini sirovina'),
    ('M', '8', 'Objekti masovnih usluga'),
    ('T', '0', 'Tekući računi'),
    ('L', '9', 'Blagajne');

insert into root.placanja (sifra, naziv) values
    ('01', 'Gotovina'),
    ('02', 'Virman'),
    ('03', 'Platna kartica'),
    ('04', 'Kompenzacija'),
    ('05', 'Avans')
on conflict (sifra) do nothing;

insert into root.placanja_valute (sifra, naziv) values
    ('00', 'Odmah'),
    ('08', '8 dana'),
    ('15', '15 dana'),
    ('30', '30 dana'),
    ('45', '45 dana'),
    ('60', '60 dana');

insert into root.prevoz (sifra, naziv) values
    ('01', 'Sopstveni prevoz'),
    ('02', 'Prevoz dobavljača'),
    ('03', 'Prevoz kupca'),
    ('04', 'Kurirska služba');

-- Kinds. The line class gives the line table: R goods (rpromet), F financial (fpromet).
insert into root.vd (sifra, naziv, mbroj, hdrform, bdyform, klasa) values
    ('001', 'Početno stanje', 'M', 'HDR_PS', 'STV_RU', 'R'),
    ('100', 'Kalkulacija - prijem robe', 'M', 'HDR_RU', 'STV_RU', 'R'),
    ('120', 'Ulazni račun', 'F', 'HDR_FU', 'STV_FU', 'F'),
    ('126', 'Avans dobavljaču', 'F', 'HDR_AV', 'STV_AV', 'F'),
    ('130', 'Zavisni troškovi - prevoz', 'F', 'HDR_ZT', 'STV_ZT', 'F'),
    ('131', 'Zavisni troškovi - carina', 'F', 'HDR_ZT', 'STV_ZT', 'F'),
    ('132', 'Zavisni troškovi - osiguranje', 'F', 'HDR_ZT', 'STV_ZT', 'F'),
    ('133', 'Zavisni troškovi - špedicija', 'F', 'HDR_ZT', 'STV_ZT', 'F'),
    ('134', 'Ostali zavisni troškovi', 'F', 'HDR_ZT', 'STV_ZT', 'F'),
    ('200', 'Faktura - izlazni račun', 'M', 'HDR_RI', 'STV_RI', 'R'),
    ('226', 'Avans kupca', 'F', 'HDR_AV', 'STV_AV', 'F'),
    ('252', 'Dnevni izveštaj - gotovina', 'M', 'HDR_MP', 'STV_MP', 'R'),
    ('253', 'Dnevni izveštaj - kartice', 'M', 'HDR_MP', 'STV_MP', 'R'),
    ('260', 'Nivelacija cena', 'M', 'HDR_NV', 'STV_NV', 'C'),
    ('300', 'Izvod banke', 'T', 'HDR_IZ', 'STV_IZ', 'F'),
    ('340', 'Isplata iz blagajne', 'L', 'HDR_IZ', 'STV_IZ', 'F')
on conflict (sifra) do update
    set naziv = excluded.naziv, mbroj = excluded.mbroj, hdrform = excluded.hdrform,
        bdyform = excluded.bdyform, klasa = excluded.klasa;

insert into root.vd_vid (sifra, vid, naziv, mbroj, klasa, tip, vrsta, osnov, konto, entitet,
                         placanje, prevoz, valuta, config, model) values
    ('001', '1', 'Početno stanje maloprodaje', 'M', 'R', 'U', 'R', '', '13400', 'N', '', '', '', '', ''),
    ('001', '2', 'Početno stanje veleprodaje', 'M', 'R', 'U', 'R', '', '13200', 'N', '', '', '', '', ''),
    ('100', '1', 'Kalkulacija maloprodaje', 'M', 'R', 'U', 'R', 'Nabavka robe', '13400', 'P', '02', '02', '15', 'AVZT', 'R'),
    ('100', '2', 'Kalkulacija veleprodaje', 'M', 'R', 'U', 'R', 'Nabavka robe', '13200', 'P', '02', '02', '15', 'AVZT', 'R'),
    ('120', '0', 'Ulazni račun za usluge', 'F', 'F', 'U', 'U', 'Usluge', '53900', 'P', '02', '', '15', 'AV', 'F'),
    ('126', '0', 'Avans dobavljaču', 'F', 'F', 'U', 'A', 'Dati avans', '15000', 'P', '02', '', '00', '', 'F'),
    ('130', '0', 'Prevoz robe', 'F', 'F', 'U', 'T', 'Zavisni troškovi', '13090', 'P', '02', '', '15', '', 'F'),
    ('131', '0', 'Carina i dažbine', 'F', 'F', 'U', 'T', 'Zavisni troškovi', '13090', 'P', '02', '', '15', '', 'F'),
    ('132', '0', 'Osiguranje robe', 'F', 'F', 'U', 'T', 'Zavisni troškovi', '13090', 'P', '02', '', '15', '', 'F'),
    ('133', '0', 'Špedicija', 'F', 'F', 'U', 'T', 'Zavisni troškovi', '13090', 'P', '02', '', '15', '', 'F'),
    ('134', '0', 'Ostali zavisni troškovi', 'F', 'F', 'U', 'T', 'Zavisni troškovi', '13090', 'P', '02', '', '15', '', 'F'),
    ('200', '2', 'Faktura veleprodaje', 'M', 'R', 'I', 'R', 'Prodaja robe', '61200', 'P', '02', '01', '15', 'AV', 'R'),
    ('226', '0', 'Avans kupca', 'F', 'F', 'I', 'A', 'Primljeni avans', '43000', 'P', '02', '', '00', '', 'F'),
    ('252', '1', 'Dnevni izveštaj - gotovina', 'M', 'R', 'I', 'M', 'Maloprodaja', '60400', 'N', '01', '', '00', '', 'R'),
    ('253', '1', 'Dnevni izveštaj - kartice', 'M', 'R', 'I', 'M', 'Maloprodaja', '60400', 'N', '03', '', '00', '', 'R'),
    ('260', '1', 'Nivelacija maloprodajnih cena', 'M', 'C', 'N', 'C', 'Promena cena', '13400', 'N', '', '', '', '', 'C'),
    ('260', '2', 'Nivelacija veleprodajnih cena', 'M', 'C', 'N', 'C', 'Promena cena', '13200', 'N', '', '', '', '', 'C'),
    ('300', '0', 'Izvod tekućeg računa', 'T', 'F', 'N', 'B', 'Banka', '24100', 'P', '02', '', '00', '', 'F'),
    ('340', '9', 'Isplata iz blagajne', 'L', 'F', 'I', 'G', 'Blagajna', '24300', 'P', '01', '', '00', '', 'F');

-- Field classes: the defaults of a field by class and name.
insert into root.qklase (class, name, init, lookup, caption, message, picture) values
    ('str', 'Broj', 'DOKCTRLNEW(bMb:Klijent, bMb:Sifra, bVd:Sifra)', null, 'Broj', 'Broj dokumenta', '@N'),
    ('dat', 'Datum', 'Date()', null, 'Datum', 'Datum dokumenta', ''),
    ('str', 'Partner', '""', null, 'Partner', 'Šifra partnera', '@!'),
    ('str', 'Racun', '""', null, 'Broj računa', 'Broj računa partnera', ''),
    ('dat', 'Racun', 'Date()', null, 'Datum računa', 'Datum računa partnera', ''),
    ('dat', 'Valuta', 'Date() + 15', null, 'Valuta plaćanja', 'Rok plaćanja', ''),
    ('dat', 'Promet', 'Date()', null, 'Datum prometa', 'Datum prometa dobara i usluga', ''),
    ('str', 'Veza', '""', null, 'Veza', 'Dokument na koji se odnosi', '@N'),
    ('str', 'Napomena', '""', null, 'Napomena', 'Napomena uz dokument', ''),
    ('str', 'Artikal', '""', null, 'Artikal', 'Šifra artikla', '@N'),
    ('num', 'Tarifa', '1', null, 'Tarifa', 'Poreska tarifa', '99'),
    ('num', 'Kolicina', '0', null, 'Količina', 'Količina', '9,999,999.999'),
    ('num', 'Cena', '0', null, 'Nabavna cena', 'Nabavna cena po jedinici', '9,999,999.99'),
    ('num', 'Rabat', '0', null, 'Rabat %', 'Rabat u procentima', '99.99'),
    ('num', 'Marza', '0', null, 'Marža %', 'Marža u procentima', '999.99'),
    ('num', 'Prodajna', '0', null, 'Prodajna cena', 'Prodajna cena sa PDV-om', '9,999,999.99'),
    ('str', 'Konto', '""', null, 'Konto', 'Konto glavne knjige', '@N'),
    ('num', 'Osnovica', '0', null, 'Osnovica', 'Poreska osnovica', '999,999,999.99'),
    ('num', 'Pdv', '0', null, 'PDV', 'Iznos PDV-a', '999,999,999.99'),
    ('num', 'Iznos', '0', null, 'Iznos', 'Iznos', '999,999,999.99'),
    ('sel', 'Konto', '""', null, 'Konto', 'Konto glavne knjige', ''),
    ('qry', 'Entitet', '""', null, 'Entitet', 'Vrsta analitike', ''),
    ('sel', 'Partner', '""', null, 'Partner', 'Partner', ''),
    ('sel', 'Artikal', '""', null, 'Artikal', 'Artikal', ''),
    ('qry', 'ArtMaska', '""', null, 'Šifarnik', 'Šifarnik artikala', '');

-- Datasets. Header lists filter inside the derived table over dokument alone (the filter's
-- names are bare), the counterpart and the totals are joined after it.
insert into root.qquery (sifra, upit, sum_upit, kolone, sum_kolone) values
('DS_RUH',
 'select false as sel, d.dokid, d.broj, d.datum, d.stt, d.oblik, d.sifra as par_sifra,
  coalesce(btrim(p.naziv), '''') as par_naziv, d.rac_broj, d.rac_datum,
  d.rac_valuta, coalesce(s.nabavna, 0)::numeric(15,2) as nabavna,
  coalesce(s.prodajna, 0)::numeric(15,2) as prodajna, d.csd, d.valuta, d.placanje, d.prevoz,
  d.linija, d.ispravljen, d.storniran, d.lnk_dokid, btrim(d.info) as info, d.oid
from (select * from dokument where kid=$KLIJENT and objekat=$OBJEKAT and vd=$VD @FILTER #OID) d
left outer join partneri p on d.entitet=''P'' and p.sifra=d.sifra
left outer join lateral (select sum(r.ulaz*(r.ncena-r.rabizn)) as nabavna,
  sum(r.ulaz*r.pcena) as prodajna from rpromet r where r.kid=d.kid and r.dokid=d.dokid) s on true
where $ENTITET='''' or d.sifra ilike $ENTITET||''%'' or p.naziv ilike ''%''||$ENTITET||''%''
order by d.broj
@LIMIT',
 null,
 'broj;datum;stt;par_sifra:5;par_naziv:25;rac_broj:12;rac_datum;rac_valuta;
  nabavna:"999,999,999.99";prodajna:"999,999,999.99"',
 null),
('DS_RIH',
 'select false as sel, d.dokid, d.broj, d.datum, d.stt, d.oblik, d.sifra as par_sifra,
  coalesce(btrim(p.naziv), '''') as par_naziv, d.otp_datum, d.rac_valuta,
  coalesce(s.osnovica, 0)::numeric(15,2) as osnovica, coalesce(s.pdv, 0)::numeric(15,2) as pdv,
  coalesce(s.iznos, 0)::numeric(15,2) as iznos, d.rac_broj, d.rac_datum, d.csd, d.valuta,
  d.placanje, d.prevoz, d.linija, d.ispravljen, d.storniran, d.lnk_dokid,
  btrim(d.info) as info, d.oid
from (select * from dokument where kid=$KLIJENT and objekat=$OBJEKAT and vd=$VD @FILTER #OID) d
left outer join partneri p on d.entitet=''P'' and p.sifra=d.sifra
left outer join lateral (select sum(r.izlaz*r.osnovica) as osnovica,
  sum(r.izlaz*r.porez) as pdv, sum(r.izlaz*r.pcena) as iznos
  from rpromet r where r.kid=d.kid and r.dokid=d.dokid) s on true
where $ENTITET='''' or d.sifra ilike $ENTITET||''%'' or p.naziv ilike ''%''||$ENTITET||''%''
order by d.broj
@LIMIT',
 null,
 'broj;datum;stt;par_sifra:5;par_naziv:25;otp_datum;rac_valuta;osnovica:"999,999,999.99";
  pdv:"999,999,999.99";iznos:"999,999,999.99"',
 null),
('DS_MPH',
 'select false as sel, d.dokid, d.broj, d.datum, d.stt, d.oblik,
  coalesce(s.osnovica, 0)::numeric(15,2) as osnovica, coalesce(s.pdv, 0)::numeric(15,2) as pdv,
  coalesce(s.iznos, 0)::numeric(15,2) as iznos, d.rac_broj, d.rac_datum, d.csd, d.valuta,
  d.placanje, d.prevoz, d.linija, d.ispravljen, d.storniran, btrim(d.info) as info, d.oid
from (select * from dokument where kid=$KLIJENT and objekat=$OBJEKAT and vd=$VD @FILTER #OID) d
left outer join lateral (select sum(r.izlaz*r.osnovica) as osnovica,
  sum(r.izlaz*r.porez) as pdv, sum(r.izlaz*r.pcena) as iznos
  from rpromet r where r.kid=d.kid and r.dokid=d.dokid) s on true
where $ENTITET='''' or d.info ilike ''%''||$ENTITET||''%''
order by d.broj
@LIMIT',
 null,
 'broj;datum;stt;osnovica:"999,999,999.99";pdv:"999,999,999.99";iznos:"999,999,999.99";info:30',
 null),
('DS_FH',
 'select false as sel, d.dokid, d.broj, d.datum, d.stt, d.oblik, d.sifra as par_sifra,
  coalesce(btrim(p.naziv), '''') as par_naziv, d.rac_broj, d.rac_datum,
  d.rac_valuta, d.lnk_dokid, coalesce(s.osnovica, 0)::numeric(15,2) as osnovica,
  coalesce(s.pdv, 0)::numeric(15,2) as pdv, coalesce(s.iznos, 0)::numeric(15,2) as iznos,
  d.csd, d.valuta, d.placanje, d.prevoz, d.linija, d.ispravljen, d.storniran,
  btrim(d.info) as info, d.oid
from (select * from dokument where kid=$KLIJENT and objekat=$OBJEKAT and vd=$VD @FILTER #OID) d
left outer join partneri p on d.entitet=''P'' and p.sifra=d.sifra
left outer join lateral (select sum(f.osnovica) as osnovica, sum(f.pdv) as pdv,
  sum(f.dug) as iznos from fpromet f where f.kid=d.kid and f.dokid=d.dokid) s on true
where $ENTITET='''' or d.sifra ilike $ENTITET||''%'' or p.naziv ilike ''%''||$ENTITET||''%''
order by d.broj
@LIMIT',
 null,
 'broj;datum;stt;par_sifra:5;par_naziv:25;rac_broj:12;rac_datum;lnk_dokid;
  osnovica:"999,999,999.99";pdv:"999,999,999.99";iznos:"999,999,999.99"',
 null),
('DS_IZH',
 'select false as sel, d.dokid, d.broj, d.datum, d.stt, d.oblik,
  coalesce(s.duguje, 0)::numeric(15,2) as duguje, coalesce(s.potrazuje, 0)::numeric(15,2) as potrazuje,
  d.rac_broj, d.rac_datum, d.csd, d.valuta, d.placanje, d.prevoz, d.linija, d.ispravljen,
  d.storniran, btrim(d.info) as info, d.oid
from (select * from dokument where kid=$KLIJENT and objekat=$OBJEKAT and vd=$VD @FILTER #OID) d
left outer join lateral (select sum(greatest(f.dug, 0)) as duguje,
  sum(greatest(-f.dug, 0)) as potrazuje from fpromet f
  where f.kid=d.kid and f.dokid=d.dokid) s on true
where $ENTITET='''' or d.info ilike ''%''||$ENTITET||''%''
order by d.broj
@LIMIT',
 null,
 'broj;datum;stt;duguje:"999,999,999.99";potrazuje:"999,999,999.99";info:30',
 null),
('DS_NVH',
 'select false as sel, d.dokid, d.broj, d.datum, d.stt, d.oblik, coalesce(s.stavki, 0) as stavki,
  d.rac_broj, d.rac_datum, d.csd, d.valuta, d.placanje, d.prevoz, d.linija, d.ispravljen,
  d.storniran, btrim(d.info) as info, d.oid
from (select * from dokument where kid=$KLIJENT and objekat=$OBJEKAT and vd=$VD @FILTER #OID) d
left outer join lateral (select count(*) as stavki from cpromet c
  where c.kid=d.kid and c.dokid=d.dokid) s on true
where $ENTITET='''' or d.info ilike ''%''||$ENTITET||''%''
order by d.broj
@LIMIT',
 null,
 'broj;datum;stt;stavki:"9999";info:40',
 null),
('DS_NVB',
 'select false as sel, c.dokstav as rbroj, c.sifra,
  funkcije.artikal_naziv($MASKA, c.sifra) as naziv, c.trzisna as nova_cena,
  c.planska as stara_cena, round(c.trzisna - c.planska, 2) as razlika,
  case when c.planska = 0 then 0 else round((c.trzisna - c.planska) * 100 / c.planska, 2) end
  as promena, c.rabat, c.oid
from @TABELA c
where c.kid=$KLIJENT and c.dokid=$DOKID #OID
order by c.dokstav',
 'select count(*) as stavki, count(*) filter (where c.trzisna > c.planska) as poskupljenja,
  count(*) filter (where c.trzisna < c.planska) as pojeftinjenja
from @TABELA c
where c.kid=$KLIJENT and c.dokid=$DOKID;',
 'rbroj:"9999";sifra;naziv:24;nova_cena:"9,999,999.99";stara_cena:"9,999,999.99";
  razlika:"9,999,999.99";promena:"9999.99";rabat:"99.999"',
 'stavki:"9999";poskupljenja:"9999";pojeftinjenja:"9999"'),
('DS_RUB',
 'select false as sel, r.dokstav as rbroj, r.sifra,
  funkcije.artikal_naziv($MASKA, r.sifra) as naziv, r.tarifa, r.ulaz as kolicina,
  r.ncena as nab_cena, r.rabprc as rabat, round(r.ulaz*(r.ncena-r.rabizn), 2) as nab_vred,
  r.marprc as marza, r.osnovica, r.stopa as pdv_stopa, r.pcena as prod_cena,
  round(r.ulaz*r.pcena, 2) as prod_vred, r.oid
from @TABELA r
where r.kid=$KLIJENT and r.dokid=$DOKID #OID
order by r.dokstav',
 'select round(sum(r.ulaz*r.ncena), 2) as nab_vre, round(sum(r.ulaz*r.rabizn), 2) as nab_rab,
  round(sum(r.ulaz*(r.ncena-r.rabizn)), 2) as nab_osn, 0::numeric(15,2) as zad_ztr,
  round(sum(r.ulaz*r.marizn), 2) as zad_ruc, round(sum(r.ulaz*r.osnovica), 2) as zad_osn,
  round(sum(case when r.stopa=20 then r.ulaz*r.porez else 0 end), 2) as zad_pdv1,
  round(sum(case when r.stopa=10 then r.ulaz*r.porez else 0 end), 2) as zad_pdv2,
  round(sum(r.ulaz*r.porez), 2) as zad_pdv, round(sum(r.ulaz*r.pcena), 2) as zad_vrd,
  round(sum(r.ulaz*r.pcena), 2) as prodajna
from @TABELA r
where r.kid=$KLIJENT and r.dokid=$DOKID;',
 'rbroj:"9999";sifra;naziv:24;tarifa:"99";kolicina:"9,999,999.999";nab_cena:"9,999,999.99";
  rabat:"99.99";nab_vred:"999,999,999.99";marza:"999.99";osnovica:"9,999,999.99";
  pdv_stopa:"99";prod_cena:"9,999,999.99";prod_vred:"999,999,999.99"',
 'nab_vre:"999,999,999.99";nab_rab:"999,999,999.99";nab_osn:"999,999,999.99";
  zad_ztr:"999,999,999.99";zad_ruc:"999,999,999.99";zad_osn:"999,999,999.99";
  zad_pdv1:"999,999,999.99";zad_pdv2:"999,999,999.99";zad_vrd:"999,999,999.99"'),
('DS_RIB',
 'select false as sel, r.dokstav as rbroj, r.sifra,
  funkcije.artikal_naziv($MASKA, r.sifra) as naziv, r.tarifa, r.izlaz as kolicina,
  r.osnovica as cena, r.rabprc as rabat, r.stopa as pdv_stopa,
  round(r.izlaz*r.osnovica, 2) as osnovica, round(r.izlaz*r.porez, 2) as pdv,
  round(r.izlaz*r.pcena, 2) as iznos, r.oid
from @TABELA r
where r.kid=$KLIJENT and r.dokid=$DOKID #OID
order by r.dokstav',
 'select round(sum(r.izlaz*r.osnovica), 2) as osnovica,
  round(sum(case when r.stopa=20 then r.izlaz*r.porez else 0 end), 2) as pdv_20,
  round(sum(case when r.stopa=10 then r.izlaz*r.porez else 0 end), 2) as pdv_10,
  round(sum(r.izlaz*r.porez), 2) as pdv, round(sum(r.izlaz*r.pcena), 2) as za_uplatu
from @TABELA r
where r.kid=$KLIJENT and r.dokid=$DOKID;',
 'rbroj:"9999";sifra;naziv:24;tarifa:"99";kolicina:"9,999,999.999";cena:"9,999,999.99";
  rabat:"99.99";pdv_stopa:"99";osnovica:"999,999,999.99";pdv:"999,999,999.99";
  iznos:"999,999,999.99"',
 'osnovica:"999,999,999.99";pdv_20:"999,999,999.99";pdv_10:"999,999,999.99";
  pdv:"999,999,999.99";za_uplatu:"999,999,999.99"'),
('DS_MPB',
 'select false as sel, r.dokstav as rbroj, r.sifra,
  funkcije.artikal_naziv($MASKA, r.sifra) as naziv, r.tarifa, r.izlaz as kolicina,
  r.pcena as mp_cena, round(r.izlaz*r.pcena, 2) as iznos, r.stopa as pdv_stopa,
  round(r.izlaz*r.porez, 2) as pdv, r.oid
from @TABELA r
where r.kid=$KLIJENT and r.dokid=$DOKID #OID
order by r.dokstav',
 'select round(sum(r.izlaz*r.pcena), 2) as promet, round(sum(r.izlaz*r.osnovica), 2) as osnovica,
  round(sum(case when r.stopa=20 then r.izlaz*r.porez else 0 end), 2) as pdv_20,
  round(sum(case when r.stopa=10 then r.izlaz*r.porez else 0 end), 2) as pdv_10,
  round(sum(r.izlaz*r.porez), 2) as pdv
from @TABELA r
where r.kid=$KLIJENT and r.dokid=$DOKID;',
 'rbroj:"9999";sifra;naziv:24;tarifa:"99";kolicina:"9,999,999.999";mp_cena:"9,999,999.99";
  iznos:"999,999,999.99";pdv_stopa:"99";pdv:"999,999,999.99"',
 'promet:"999,999,999.99";osnovica:"999,999,999.99";pdv_20:"999,999,999.99";
  pdv_10:"999,999,999.99";pdv:"999,999,999.99"'),
('DS_FB',
 'select false as sel, f.dokstav as rbroj, f.konto, f.entitet, f.sifra::char(12) as sifra,
  f.rac_broj::char(20) as opis, f.tarifa, f.stopa as pdv_stopa,
  round(f.osnovica, 2) as osnovica, round(f.pdv, 2) as pdv, f.dug as iznos, f.oid
from @TABELA f
where f.kid=$KLIJENT and f.dokid=$DOKID #OID
order by f.dokstav',
 'select round(sum(f.osnovica), 2) as osnovica, round(sum(f.pdv), 2) as pdv,
  round(sum(f.priznat), 2) as priznat, round(sum(f.dug), 2) as iznos
from @TABELA f
where f.kid=$KLIJENT and f.dokid=$DOKID;',
 'rbroj:"9999";konto:5;entitet:1;sifra:8;opis:20;tarifa:"99";pdv_stopa:"99";
  osnovica:"999,999,999.99";pdv:"999,999,999.99";iznos:"999,999,999.99"',
 'osnovica:"999,999,999.99";pdv:"999,999,999.99";priznat:"999,999,999.99";
  iznos:"999,999,999.99"'),
('DS_IZB',
 'select false as sel, f.dokstav as rbroj, f.konto, f.entitet, f.sifra::char(12) as sifra,
  f.rac_broj::char(30) as opis, f.rac_poziv::char(20) as poziv,
  greatest(f.dug, 0)::numeric(15,2) as duguje, greatest(-f.dug, 0)::numeric(15,2) as potrazuje,
  f.oid
from @TABELA f
where f.kid=$KLIJENT and f.dokid=$DOKID #OID
order by f.dokstav',
 'select round(sum(greatest(f.dug, 0)), 2) as duguje,
  round(sum(greatest(-f.dug, 0)), 2) as potrazuje, round(sum(f.dug), 2) as saldo
from @TABELA f
where f.kid=$KLIJENT and f.dokid=$DOKID;',
 'rbroj:"9999";konto:5;entitet:1;sifra:8;opis:30;poziv:20;duguje:"999,999,999.99";
  potrazuje:"999,999,999.99"',
 'duguje:"999,999,999.99";potrazuje:"999,999,999.99";saldo:"999,999,999.99"');

-- The scripts of the forms. A header is inserted with the id the window made, corrected and
-- deleted by its id; a line by the firm, document and line number. Every value reaches the
-- statement through PGDATA.
insert into root.qform (sifra, klasa, tip, naziv, dobefore, doafter, doinsert, doupdate, dodelete, ds)
select f.sifra, 'H', 'F', f.naziv, '.T.', '.T.',
 'PGEXEC(, "insert into dokument (kid, objekat, vd, vid, broj, dokid, oj, datum, entitet, sifra, rac_broj, rac_datum, rac_valuta, otp_datum, placanje, prevoz, valuta, lnk_dokid, info) values ("'
 || ' + PGDATA(bMb:Klijent) + "," + PGDATA(bMb:Sifra) + "," + PGDATA(bVd:Sifra) + "," + PGDATA(bVd:Vid)'
 || ' + "," + PGDATA(SubStr(bDokId, 7, 6)) + "," + PGDATA(bDokId) + "," + PGDATA(bMb:Oj)'
 || ' + "," + PGDATA(bDlg:datDatum) + "," + PGDATA(bVd:Entitet) + "," + PGDATA(' || f.partner || ')'
 || ' + "," + PGDATA(' || f.racun || ') + "," + PGDATA(' || f.racdat || ') + "," + PGDATA(' || f.valuta || ')'
 || ' + "," + PGDATA(' || f.promet || ') + "," + PGDATA(bVd:Placanje) + "," + PGDATA(bVd:Prevoz)'
 || ' + "," + PGDATA(bVd:Valuta) + "," + PGDATA(' || f.veza || ') + "," + PGDATA(AllTrim(bDlg:strNapomena)) + ");")',
 'PGEXEC(, "update dokument set datum=" + PGDATA(bDlg:datDatum) + ", sifra=" + PGDATA(' || f.partner || ')'
 || ' + ", rac_broj=" + PGDATA(' || f.racun || ') + ", rac_datum=" + PGDATA(' || f.racdat || ')'
 || ' + ", rac_valuta=" + PGDATA(' || f.valuta || ') + ", otp_datum=" + PGDATA(' || f.promet || ')'
 || ' + ", lnk_dokid=" + PGDATA(' || f.veza || ') + ", info=" + PGDATA(AllTrim(bDlg:strNapomena))'
 || ' + " where kid=" + PGDATA(bMb:Klijent) + " and dokid=" + PGDATA(bHdr:DokId) + " and stt<>''K'';")',
 'PGEXEC(, "delete from dokument where kid=" + PGDATA(bMb:Klijent) + " and dokid=" + PGDATA(bHdr:DokId) + " and stt<>''K'';")',
 f.ds
from (values
    ('HDR_PS', 'Početno stanje', '""', '""', 'bDlg:datDatum', 'bDlg:datDatum', 'bDlg:datDatum', '""', 'DS_RUH'),
    ('HDR_RU', 'Kalkulacija - prijem robe', 'AllTrim(bDlg:strPartner)', 'AllTrim(bDlg:strRacun)',
     'bDlg:datRacun', 'bDlg:datValuta', 'bDlg:datDatum', '""', 'DS_RUH'),
    ('HDR_RI', 'Faktura', 'AllTrim(bDlg:strPartner)', 'SubStr(bDokId, 7, 6)',
     'bDlg:datDatum', 'bDlg:datValuta', 'bDlg:datPromet', '""', 'DS_RIH'),
    ('HDR_FU', 'Ulazni račun', 'AllTrim(bDlg:strPartner)', 'AllTrim(bDlg:strRacun)',
     'bDlg:datRacun', 'bDlg:datValuta', 'bDlg:datDatum', '""', 'DS_FH'),
    ('HDR_AV', 'Avans', 'AllTrim(bDlg:strPartner)', '""', 'bDlg:datDatum', 'bDlg:datDatum',
     'bDlg:datDatum', 'AllTrim(bDlg:strVeza)', 'DS_FH'),
    ('HDR_ZT', 'Zavisni troškovi', 'AllTrim(bDlg:strPartner)', 'AllTrim(bDlg:strRacun)',
     'bDlg:datRacun', 'bDlg:datValuta', 'bDlg:datDatum', 'AllTrim(bDlg:strVeza)', 'DS_FH'),
    ('HDR_MP', 'Dnevni izveštaj', '""', '""', 'bDlg:datDatum', 'bDlg:datDatum', 'bDlg:datDatum', '""', 'DS_MPH'),
    ('HDR_IZ', 'Izvod', '""', '""', 'bDlg:datDatum', 'bDlg:datDatum', 'bDlg:datDatum', '""', 'DS_IZH'),
    ('HDR_NV', 'Nivelacija', '""', '""', 'bDlg:datDatum', 'bDlg:datDatum', 'bDlg:datDatum', '""', 'DS_NVH'))
    f (sifra, naziv, partner, racun, racdat, valuta, promet, veza, ds);

-- Line forms: goods lines compute the purchase calculation on the server from what was typed.
insert into root.qform (sifra, klasa, tip, naziv, dobefore, doafter, doinsert, doupdate, dodelete, ds) values
('STV_RU', 'B', 'F', 'Stavke kalkulacije', '.T.', '.T.',
 'PGEXEC(, "insert into " + bVd:Tabela + " (kid, dokid, dokstav, magacin, sifra, tip, vd, datum, tarifa, stopa, ulaz, ncena, rabprc, rabizn, pcena, osnovica, porez, marizn, marprc, dcena)'
 || ' select k, d, n, m, s, ''U'', v, dt, t, st, q, c, rb, round(c*rb/100, 6), pc, round(pc*100/(100+st), 6), round(pc - pc*100/(100+st), 6),'
 || ' round(pc*100/(100+st) - c*(1-rb/100), 6), case when c*(1-rb/100) = 0 then 0 else round((pc*100/(100+st) - c*(1-rb/100))*100/(c*(1-rb/100)), 3) end, c'
 || ' from (select " + PGDATA(bMb:Klijent) + "::char(3) as k, " + PGDATA(bDokId) + "::char(12) as d, " + PGDATA(DOKCTRLNEWSTAV(bMb:Klijent, bVd:Tabela, bDokId)) + "::int as n,'
 || ' " + PGDATA(bMb:Sifra) + "::char(3) as m, " + PGDATA(AllTrim(bDlg:strArtikal)) + "::char(6) as s, " + PGDATA(bVd:Sifra) + "::char(3) as v, " + PGDATA(bHdr:Datum) + "::date as dt,'
 || ' " + PGDATA(bDlg:numTarifa) + "::int as t, coalesce((select stopa from tarife where sifra=" + PGDATA(bDlg:numTarifa) + "), 0) as st,'
 || ' " + PGDATA(bDlg:numKolicina) + "::numeric as q, " + PGDATA(bDlg:numCena) + "::numeric as c, " + PGDATA(bDlg:numRabat) + "::numeric as rb, " + PGDATA(bDlg:numProdajna) + "::numeric as pc) x;")',
 'PGEXEC(, "update " + bVd:Tabela + " set sifra=" + PGDATA(AllTrim(bDlg:strArtikal)) + ", ulaz=" + PGDATA(bDlg:numKolicina) + ", ncena=" + PGDATA(bDlg:numCena) + ", rabprc=" + PGDATA(bDlg:numRabat) + ", pcena=" + PGDATA(bDlg:numProdajna) + " where kid=" + PGDATA(bMb:Klijent) + " and dokid=" + PGDATA(bHdr:DokId) + " and dokstav=" + PGDATA(bBdy:RBroj) + ";")',
 'PGEXEC(, "delete from " + bVd:Tabela + " where kid=" + PGDATA(bMb:Klijent) + " and dokid=" + PGDATA(bHdr:DokId) + " and dokstav=" + PGDATA(bBdy:RBroj) + ";")',
 'DS_RUB'),
('STV_RI', 'B', 'F', 'Stavke fakture', '.T.', '.T.',
 'PGEXEC(, "insert into " + bVd:Tabela + " (kid, dokid, dokstav, magacin, sifra, tip, vd, datum, tarifa, stopa, izlaz, rabprc, osnovica, porez, pcena)'
 || ' select k, d, n, m, s, ''I'', v, dt, t, st, q, rb, round(c*(1-rb/100), 6), round(c*(1-rb/100)*st/100, 6), round(c*(1-rb/100)*(100+st)/100, 2)'
 || ' from (select " + PGDATA(bMb:Klijent) + "::char(3) as k, " + PGDATA(bDokId) + "::char(12) as d, " + PGDATA(DOKCTRLNEWSTAV(bMb:Klijent, bVd:Tabela, bDokId)) + "::int as n,'
 || ' " + PGDATA(bMb:Sifra) + "::char(3) as m, " + PGDATA(AllTrim(bDlg:strArtikal)) + "::char(6) as s, " + PGDATA(bVd:Sifra) + "::char(3) as v, " + PGDATA(bHdr:Datum) + "::date as dt,'
 || ' " + PGDATA(bDlg:numTarifa) + "::int as t, coalesce((select stopa from tarife where sifra=" + PGDATA(bDlg:numTarifa) + "), 0) as st,'
 || ' " + PGDATA(bDlg:numKolicina) + "::numeric as q, " + PGDATA(bDlg:numCena) + "::numeric as c, " + PGDATA(bDlg:numRabat) + "::numeric as rb) x;")',
 'PGEXEC(, "update " + bVd:Tabela + " set sifra=" + PGDATA(AllTrim(bDlg:strArtikal)) + ", izlaz=" + PGDATA(bDlg:numKolicina) + ", rabprc=" + PGDATA(bDlg:numRabat) + " where kid=" + PGDATA(bMb:Klijent) + " and dokid=" + PGDATA(bHdr:DokId) + " and dokstav=" + PGDATA(bBdy:RBroj) + ";")',
 'PGEXEC(, "delete from " + bVd:Tabela + " where kid=" + PGDATA(bMb:Klijent) + " and dokid=" + PGDATA(bHdr:DokId) + " and dokstav=" + PGDATA(bBdy:RBroj) + ";")',
 'DS_RIB'),
('STV_MP', 'B', 'F', 'Stavke dnevnog izveštaja', '.T.', '.T.',
 'PGEXEC(, "insert into " + bVd:Tabela + " (kid, dokid, magacin, sifra, tip, vd, datum, tarifa, stopa, izlaz, pcena, osnovica, porez)'
 || ' select k, d, m, s, ''I'', v, dt, t, st, q, pc, round(pc*100/(100+st), 6), round(pc - pc*100/(100+st), 6)'
 || ' from (select " + PGDATA(bMb:Klijent) + "::char(3) as k, " + PGDATA(bDokId) + "::char(12) as d, " + PGDATA(bMb:Sifra) + "::char(3) as m,'
 || ' " + PGDATA(AllTrim(bDlg:strArtikal)) + "::char(6) as s, " + PGDATA(bVd:Sifra) + "::char(3) as v, " + PGDATA(bHdr:Datum) + "::date as dt, " + PGDATA(bDlg:numTarifa) + "::int as t,'
 || ' coalesce((select stopa from tarife where sifra=" + PGDATA(bDlg:numTarifa) + "), 0) as st, " + PGDATA(bDlg:numKolicina) + "::numeric as q, " + PGDATA(bDlg:numProdajna) + "::numeric as pc) x;")',
 'PGEXEC(, "update " + bVd:Tabela + " set izlaz=" + PGDATA(bDlg:numKolicina) + " where kid=" + PGDATA(bMb:Klijent) + " and dokid=" + PGDATA(bHdr:DokId) + " and dokstav=" + PGDATA(bBdy:RBroj) + ";")',
 'PGEXEC(, "delete from " + bVd:Tabela + " where kid=" + PGDATA(bMb:Klijent) + " and dokid=" + PGDATA(bHdr:DokId) + " and dokstav=" + PGDATA(bBdy:RBroj) + ";")',
 'DS_MPB');

insert into root.qform (sifra, klasa, tip, naziv, dobefore, doafter, doinsert, doupdate, dodelete, ds)
select f.sifra, 'B', 'F', f.naziv, '.T.', '.T.',
 'PGEXEC(, "insert into " + bVd:Tabela + " (kid, dokid, datum, tip, vd, rac_broj, rac_datum, rac_valuta, konto, entitet, sifra, tarifa, stopa, osnovica, pdv, priznat, dug) select k, d, dt, tp, v, rb, dt, dt, kt, e, s, t, st, '
 || f.osnovica || ', ' || f.pdv || ', ' || f.pdv || ', ' || f.dug
 || ' from (select " + PGDATA(bMb:Klijent) + "::char(3) as k, " + PGDATA(bDokId) + "::char(12) as d, " + PGDATA(bHdr:Datum) + "::date as dt, " + PGDATA(bVd:Tip) + "::char(1) as tp,'
 || ' " + PGDATA(bVd:Sifra) + "::char(3) as v, " + PGDATA(AllTrim(bDlg:strNapomena)) + " as rb, " + PGDATA(AllTrim(bDlg:strKonto)) + "::char(5) as kt, " + PGDATA(bVd:Entitet) + "::char(1) as e,'
 || ' " + PGDATA(AllTrim(bHdr:Par_Sifra)) + " as s, " + PGDATA(bDlg:numTarifa) + "::int as t, coalesce((select stopa from tarife where sifra=" + PGDATA(bDlg:numTarifa) + "), 0) as st,'
 || ' " + PGDATA(bDlg:numIznos) + "::numeric as iz) x;")',
 'PGEXEC(, "update " + bVd:Tabela + " set konto=" + PGDATA(AllTrim(bDlg:strKonto)) + ", rac_broj=" + PGDATA(AllTrim(bDlg:strNapomena)) + ", dug=" + PGDATA(bDlg:numIznos) + " where kid=" + PGDATA(bMb:Klijent) + " and dokid=" + PGDATA(bHdr:DokId) + " and dokstav=" + PGDATA(bBdy:RBroj) + ";")',
 'PGEXEC(, "delete from " + bVd:Tabela + " where kid=" + PGDATA(bMb:Klijent) + " and dokid=" + PGDATA(bHdr:DokId) + " and dokstav=" + PGDATA(bBdy:RBroj) + ";")',
 f.ds
from (values
    -- an amount with VAT in it: base and VAT are taken out of it
    ('STV_FU', 'Stavke ulaznog računa', 'round(iz*100/(100+st), 2)', 'round(iz - iz*100/(100+st), 2)', 'iz', 'DS_FB'),
    ('STV_ZT', 'Stavke zavisnih troškova', 'round(iz*100/(100+st), 2)', 'round(iz - iz*100/(100+st), 2)', 'iz', 'DS_FB'),
    -- an advance lowers what is left to pay: its lines carry the amounts negated
    ('STV_AV', 'Stavke avansa', '-round(iz*100/(100+st), 2)', '-round(iz - iz*100/(100+st), 2)', '-iz', 'DS_FB'),
    -- a statement line is a debit (positive) or a credit (negative) amount
    ('STV_IZ', 'Stavke izvoda', '0', '0', 'iz', 'DS_IZB'))
    f (sifra, naziv, osnovica, pdv, dug, ds);

-- A price change line: the item's new and old price in the object.
insert into root.qform (sifra, klasa, tip, naziv, dobefore, doafter, doinsert, doupdate, dodelete, ds) values
('STV_NV', 'B', 'F', 'Stavke nivelacije', '.T.', '.T.',
 'PGEXEC(, "insert into " + bVd:Tabela + " (kid, dokid, tip, entitet, id, objekat, sifra, stt, trzisna, planska, rabat) values ("'
 || ' + PGDATA(bMb:Klijent) + "," + PGDATA(bDokId) + ",''N'',''M''," + PGDATA(bMb:Sifra) + "," + PGDATA(bMb:Sifra)'
 || ' + "," + PGDATA(AllTrim(bDlg:strArtikal)) + "," + PGDATA(bHdr:Stt) + "," + PGDATA(bDlg:numProdajna)'
 || ' + "," + PGDATA(bDlg:numCena) + "," + PGDATA(bDlg:numRabat) + ");")',
 'PGEXEC(, "update " + bVd:Tabela + " set trzisna=" + PGDATA(bDlg:numProdajna) + ", planska=" + PGDATA(bDlg:numCena) + ", rabat=" + PGDATA(bDlg:numRabat) + " where kid=" + PGDATA(bMb:Klijent) + " and dokid=" + PGDATA(bHdr:DokId) + " and dokstav=" + PGDATA(bBdy:RBroj) + ";")',
 'PGEXEC(, "delete from " + bVd:Tabela + " where kid=" + PGDATA(bMb:Klijent) + " and dokid=" + PGDATA(bHdr:DokId) + " and dokstav=" + PGDATA(bBdy:RBroj) + ";")',
 'DS_NVB');

-- Fields of the forms. Captions that differ from the class's are the field's own.
insert into root.qformdef (form, id, class, name, value, caption, picture, disabled)
select f.form, f.id, f.class, f.name, f.value, f.caption, null, f.disabled
from (values
    ('HDR_PS', 1, 'str', 'Broj', 'bDs:Broj', null, true),
    ('HDR_PS', 2, 'dat', 'Datum', 'bDs:Datum', null, false),
    ('HDR_PS', 3, 'str', 'Napomena', 'bDs:Info', null, false),
    ('HDR_RU', 1, 'str', 'Broj', 'bDs:Broj', null, true),
    ('HDR_RU', 2, 'dat', 'Datum', 'bDs:Datum', 'Datum prijema', false),
    ('HDR_RU', 3, 'str', 'Partner', 'bDs:Par_Sifra', 'Dobavljač', false),
    ('HDR_RU', 4, 'str', 'Racun', 'bDs:Rac_Broj', 'Račun dobavljača', false),
    ('HDR_RU', 5, 'dat', 'Racun', 'bDs:Rac_Datum', null, false),
    ('HDR_RU', 6, 'dat', 'Valuta', 'bDs:Rac_Valuta', null, false),
    ('HDR_RU', 7, 'str', 'Napomena', 'bDs:Info', null, false),
    ('HDR_RI', 1, 'str', 'Broj', 'bDs:Broj', 'Broj fakture', true),
    ('HDR_RI', 2, 'dat', 'Datum', 'bDs:Datum', 'Datum izdavanja', false),
    ('HDR_RI', 3, 'str', 'Partner', 'bDs:Par_Sifra', 'Kupac', false),
    ('HDR_RI', 4, 'dat', 'Promet', 'bDs:Otp_Datum', null, false),
    ('HDR_RI', 5, 'dat', 'Valuta', 'bDs:Rac_Valuta', null, false),
    ('HDR_RI', 6, 'str', 'Napomena', 'bDs:Info', null, false),
    ('HDR_FU', 1, 'str', 'Broj', 'bDs:Broj', null, true),
    ('HDR_FU', 2, 'dat', 'Datum', 'bDs:Datum', 'Datum knjiženja', false),
    ('HDR_FU', 3, 'str', 'Partner', 'bDs:Par_Sifra', 'Dobavljač', false),
    ('HDR_FU', 4, 'str', 'Racun', 'bDs:Rac_Broj', null, false),
    ('HDR_FU', 5, 'dat', 'Racun', 'bDs:Rac_Datum', null, false),
    ('HDR_FU', 6, 'dat', 'Valuta', 'bDs:Rac_Valuta', null, false),
    ('HDR_FU', 7, 'str', 'Napomena', 'bDs:Info', null, false),
    ('HDR_AV', 1, 'str', 'Broj', 'bDs:Broj', null, true),
    ('HDR_AV', 2, 'dat', 'Datum', 'bDs:Datum', 'Datum uplate', false),
    ('HDR_AV', 3, 'str', 'Partner', 'bDs:Par_Sifra', null, false),
    ('HDR_AV', 4, 'str', 'Veza', 'bDs:Lnk_DokId', 'Za račun', false),
    ('HDR_AV', 5, 'str', 'Napomena', 'bDs:Info', null, false),
    ('HDR_ZT', 1, 'str', 'Broj', 'bDs:Broj', null, true),
    ('HDR_ZT', 2, 'dat', 'Datum', 'bDs:Datum', null, false),
    ('HDR_ZT', 3, 'str', 'Partner', 'bDs:Par_Sifra', 'Dobavljač usluge', false),
    ('HDR_ZT', 4, 'str', 'Racun', 'bDs:Rac_Broj', null, false),
    ('HDR_ZT', 5, 'dat', 'Racun', 'bDs:Rac_Datum', null, false),
    ('HDR_ZT', 6, 'dat', 'Valuta', 'bDs:Rac_Valuta', null, false),
    ('HDR_ZT', 7, 'str', 'Veza', 'bDs:Lnk_DokId', 'Kalkulacija', false),
    ('HDR_ZT', 8, 'str', 'Napomena', 'bDs:Info', null, false),
    ('HDR_MP', 1, 'str', 'Broj', 'bDs:Broj', null, true),
    ('HDR_MP', 2, 'dat', 'Datum', 'bDs:Datum', 'Dan prodaje', false),
    ('HDR_MP', 3, 'str', 'Napomena', 'bDs:Info', null, false),
    ('HDR_IZ', 1, 'str', 'Broj', 'bDs:Broj', 'Broj izvoda', true),
    ('HDR_IZ', 2, 'dat', 'Datum', 'bDs:Datum', null, false),
    ('HDR_IZ', 3, 'str', 'Napomena', 'bDs:Info', null, false),
    ('STV_RU', 1, 'str', 'Artikal', 'bDs:Sifra', null, false),
    ('STV_RU', 2, 'num', 'Tarifa', 'bDs:Tarifa', null, false),
    ('STV_RU', 3, 'num', 'Kolicina', 'bDs:Kolicina', null, false),
    ('STV_RU', 4, 'num', 'Cena', 'bDs:Nab_Cena', 'Fakturna cena', false),
    ('STV_RU', 5, 'num', 'Rabat', 'bDs:Rabat', null, false),
    ('STV_RU', 6, 'num', 'Prodajna', 'bDs:Prod_Cena', null, false),
    ('STV_RI', 1, 'str', 'Artikal', 'bDs:Sifra', null, false),
    ('STV_RI', 2, 'num', 'Tarifa', 'bDs:Tarifa', null, false),
    ('STV_RI', 3, 'num', 'Kolicina', 'bDs:Kolicina', null, false),
    ('STV_RI', 4, 'num', 'Cena', 'bDs:Cena', 'Cena bez PDV-a', false),
    ('STV_RI', 5, 'num', 'Rabat', 'bDs:Rabat', null, false),
    ('STV_MP', 1, 'str', 'Artikal', 'bDs:Sifra', null, false),
    ('STV_MP', 2, 'num', 'Tarifa', 'bDs:Tarifa', null, false),
    ('STV_MP', 3, 'num', 'Kolicina', 'bDs:Kolicina', null, false),
    ('STV_MP', 4, 'num', 'Prodajna', 'bDs:Mp_Cena', 'Maloprodajna cena', false),
    ('STV_FU', 1, 'str', 'Konto', 'bDs:Konto', null, false),
    ('STV_FU', 2, 'str', 'Napomena', 'bDs:Opis', 'Opis', false),
    ('STV_FU', 3, 'num', 'Tarifa', 'bDs:Tarifa', null, false),
    ('STV_FU', 4, 'num', 'Iznos', 'bDs:Iznos', 'Iznos sa PDV-om', false),
    ('STV_ZT', 1, 'str', 'Konto', 'bDs:Konto', null, false),
    ('STV_ZT', 2, 'str', 'Napomena', 'bDs:Opis', 'Opis', false),
    ('STV_ZT', 3, 'num', 'Tarifa', 'bDs:Tarifa', null, false),
    ('STV_ZT', 4, 'num', 'Iznos', 'bDs:Iznos', 'Iznos sa PDV-om', false),
    ('STV_AV', 1, 'str', 'Konto', 'bDs:Konto', null, false),
    ('STV_AV', 2, 'str', 'Napomena', 'bDs:Opis', 'Opis', false),
    ('STV_AV', 3, 'num', 'Tarifa', 'bDs:Tarifa', null, false),
    ('STV_AV', 4, 'num', 'Iznos', 'bDs:Iznos', 'Iznos avansa', false),
    ('HDR_NV', 1, 'str', 'Broj', 'bDs:Broj', 'Broj nivelacije', true),
    ('HDR_NV', 2, 'dat', 'Datum', 'bDs:Datum', 'Važi od', false),
    ('HDR_NV', 3, 'str', 'Napomena', 'bDs:Info', null, false),
    ('STV_NV', 1, 'str', 'Artikal', 'bDs:Sifra', null, false),
    ('STV_NV', 2, 'num', 'Prodajna', 'bDs:Nova_Cena', 'Nova cena', false),
    ('STV_NV', 3, 'num', 'Cena', 'bDs:Stara_Cena', 'Stara cena', false),
    ('STV_NV', 4, 'num', 'Rabat', 'bDs:Rabat', null, false),
    ('STV_IZ', 1, 'str', 'Konto', 'bDs:Konto', null, false),
    ('STV_IZ', 2, 'str', 'Napomena', 'bDs:Opis', 'Svrha', false),
    ('STV_IZ', 3, 'num', 'Tarifa', '0', null, true),
    ('STV_IZ', 4, 'num', 'Iznos', 'bDs:Duguje - bDs:Potrazuje', 'Iznos (+ duguje, - potražuje)', false))
    f (form, id, class, name, value, caption, disabled);

-- The rights: the administrators see every kind.
insert into root.korisnik_grupa_vd (grupa, vd, ievent, uevent, devent, status)
values ('001', '*', 'U,N', 'UU,UN,NN,NK', 'U,N', true)
on conflict (grupa, vd) do nothing;

-- Menu: the documents with the navigator and the full-text search.
insert into root.meniji (sifra, naziv, pripada, poredak, tip, lib, interfejs, plista) values
    (1500, '~Dokumenta', 0, 150, 'M', '', '', ''),
    (1501, 'Navigator dokumenata', 1500, 1, 'D', 'DOKUMENT', 'DOKNAVIGATOR', ''),
    (1502, 'Pretraga dokumenata', 1500, 2, 'D', 'DOKUMENT', 'DOKPRETRAGA', '');
insert into root.korisnik_grupa_meni (grupa, meni, status)
select '001', sifra, true from root.meniji where sifra between 1500 and 1502;
select setval('root.meniji_sifra_seq', greatest((select max(sifra) from root.meniji),
                                               (select last_value from root.meniji_sifra_seq)));
