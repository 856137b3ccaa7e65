-- Import into an invoice (kind 200) of the goods received with the firm's goods receipts
-- (kind 100): the receipts listed, optionally of one supplier, and their received lines
-- written as lines of the open invoice, numbered after its last line, at the selling price.

insert into root.qform (sifra, klasa, tip, naziv, dobefore, doafter)
values ('AKC_UVOZ_RU', 'A', 'A', 'Uvoz stavki kalkulacije', '', '')
on conflict (sifra) do nothing;

insert into root.qformdef (form, id, class, name, value, caption)
values ('AKC_UVOZ_RU', 1, 'str', 'Partner', 'Space(5)', 'Dobavljač')
on conflict (form, id) do nothing;

insert into root.qakcije (vd, tip, izvor, naziv, poredak, forma, ds, ds_hdr_query, ds_hdr_browse,
                          ds_source, query)
values ('200', 'I', '100', 'Stavke kalkulacije', 1, 'AKC_UVOZ_RU', true,
'select false as sel, d.dokid, d.broj, d.datum, d.sifra as par_sifra,
  coalesce(btrim(p.naziv), '''') as par_naziv, coalesce(s.stavki, 0) as stavki,
  coalesce(s.vrednost, 0)::numeric(15,2) as vrednost, d.oid
from dokument d
left outer join partneri p on d.entitet=''P'' and p.sifra=d.sifra
left outer join lateral (select count(*) as stavki, sum(r.ulaz*r.pcena) as vrednost
  from rpromet r where r.kid=d.kid and r.dokid=d.dokid) s on true
where d.kid=$MB.KLIJENT and d.vd=$IZVOR and d.dokid<>$HDR.DOKID
  and (btrim($DLG.STRPARTNER)='''' or d.sifra=btrim($DLG.STRPARTNER))
order by d.dokid',
'dokid;broj;datum;par_sifra:5;par_naziv:25;stavki:"9999";vrednost:"999,999,999.99"',
'r.ulaz > 0',
'insert into @DST_TABELA (kid, dokid, dokstav, magacin, sifra, ent_klasa, ent_sifra, tip, stt,
  vd, datum, tarifa, stopa, izlaz, rabprc, osnovica, porez, pcena)
select h.kid, h.dokid, h.zadnji + row_number() over (order by r.dokid, r.dokstav), h.objekat,
  r.sifra, h.entitet, left(h.sifra, 5), ''I'', h.stt, h.vd, h.datum, r.tarifa, r.stopa, r.ulaz, 0,
  round(r.pcena*100/(100+r.stopa), 6), round(r.pcena - r.pcena*100/(100+r.stopa), 6), r.pcena
from @SRC_TABELA r,
  (select d.kid, d.dokid, d.objekat, d.entitet, d.sifra, d.stt, d.vd, d.datum,
     coalesce((select max(x.dokstav) from @DST_TABELA x where x.kid=d.kid and x.dokid=d.dokid), 0)
       as zadnji
   from dokument d where d.kid=$MB.KLIJENT and d.dokid=$HDR.DOKID) h
where r.kid=$MB.KLIJENT and r.dokid in (@DOK_LISTA) and @DATASOURCE;')
on conflict (vd, tip, izvor) do nothing;
