-- Rules for pasting clipboard row lists into documents of the demo kinds: lines of a goods
-- receipt (100) into another receipt, lines of an invoice (200) into an invoice. Receipt lines
-- reach invoices through the import action of 171_dokument_uvoz.sql: one action row serves a
-- kind and a source kind.
-- The statements read the pasted rows from @SRC_TABELA (all columns text) and take the target
-- document from the HDR. and MB. members.

insert into root.qakcije (vd, tip, izvor, naziv, poredak, cl, cl_rules, cl_source, query) values
('200', 'I', '200', 'Stavke fakture', 2, true, 'klijent;vd;vid', '',
 'insert into @DST_TABELA (kid, dokid, magacin, sifra, ent_klasa, ent_sifra, tip, stt, vd, datum,
  tarifa, stopa, izlaz, rabprc, osnovica, porez, pcena)
select $MB.KLIJENT, $HDR.DOKID, $MB.SIFRA, r.sifra, ''P'', left($HDR.PAR_SIFRA, 5), ''I'', $HDR.STT,
  $VD.SIFRA, $HDR.DATUM, nullif(r.tarifa, '''')::int, coalesce(nullif(r.pdv_stopa, '''')::numeric, 0),
  r.kolicina::numeric, coalesce(nullif(r.rabat, '''')::numeric, 0), r.cena::numeric,
  round(r.cena::numeric * coalesce(nullif(r.pdv_stopa, '''')::numeric, 0) / 100, 6),
  round(r.cena::numeric * (100 + coalesce(nullif(r.pdv_stopa, '''')::numeric, 0)) / 100, 2)
from @SRC_TABELA;'),
('100', 'I', '100', 'Stavke kalkulacije', 1, true, 'klijent;objekat;vd', '',
 'insert into @DST_TABELA (kid, dokid, magacin, sifra, ent_klasa, ent_sifra, tip, stt, vd, datum,
  tarifa, stopa, ulaz, ncena, rabprc, rabizn, osnovica, porez, marprc, pcena, dcena)
select $MB.KLIJENT, $HDR.DOKID, $MB.SIFRA, r.sifra, ''P'', left($HDR.PAR_SIFRA, 5), ''U'', $HDR.STT,
  $VD.SIFRA, $HDR.DATUM, nullif(r.tarifa, '''')::int, coalesce(nullif(r.pdv_stopa, '''')::numeric, 0),
  r.kolicina::numeric, r.nab_cena::numeric, coalesce(nullif(r.rabat, '''')::numeric, 0),
  round(r.nab_cena::numeric * coalesce(nullif(r.rabat, '''')::numeric, 0) / 100, 6),
  coalesce(nullif(r.osnovica, '''')::numeric, 0),
  round(r.prod_cena::numeric - coalesce(nullif(r.osnovica, '''')::numeric, 0), 6),
  coalesce(nullif(r.marza, '''')::numeric, 0), r.prod_cena::numeric, r.nab_cena::numeric
from @SRC_TABELA;')
on conflict (vd, tip, izvor) do nothing;
