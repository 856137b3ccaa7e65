-- The statement documents (901, 902, 903) get a header of their own: the period from the
-- first day of the business year to the closing date, and a note. Storing the header builds
-- the statement of its kind up to that date, so Ok gives the built statement; the list shows
-- how many positions each document holds. "Skriptovi" still builds it again.

insert into root.qklase (class, name, init, lookup, caption, message, picture) values
    ('dat', 'Od', 'CToD("01.01." + AllTrim(SysApp:Godina))', null, 'Period od',
     'Početak perioda izveštaja: prvi dan poslovne godine', '')
on conflict (class, name) do nothing;

insert into root.qquery (sifra, upit, sum_upit, kolone, sum_kolone) values
('DS_OBH',
 'select false as sel, d.dokid, d.broj, d.datum, d.stt, d.oblik, d.rac_datum,
  coalesce(s.pozicije, 0) as pozicije, d.rac_broj, d.csd, d.valuta, d.placanje, d.prevoz,
  d.linija, d.ispravljen, d.storniran, btrim(d.info) as info, d.oid
from (select * from dokument where kid=$KLIJENT and objekat=$OBJEKAT and vd=$VD @FILTER #OID) d
left outer join lateral (select count(*) as pozicije from zpromet z
  where z.kid=d.kid and z.dokid=d.dokid) s on true
where $ENTITET='''' or d.info ilike ''%''||$ENTITET||''%''
order by d.broj
@LIMIT',
 null,
 'broj;datum;stt;pozicije:"9999";info:40',
 null)
on conflict (sifra) do nothing;

-- The closing date is the document's date and the date the builders read (rac_datum). The
-- builder is the kind's: the store answers true once the header is written, whatever the
-- build says (its message comes after the store).
with graditelj (izraz) as (values (
    'DLLCALL("OBRASCI", , iif(bVd:Sifra == "901", "OBRBS", iif(bVd:Sifra == "902", "OBRBU", "OBRAN")), bMb:Klijent, '))
insert into root.qform (sifra, klasa, tip, naziv, dobefore, doafter, doinsert, doupdate, dodelete, ds)
select 'HDR_OB', q.klasa, q.tip, 'Finansijski izveštaj', q.dobefore, q.doafter,
       'iif(' || q.doinsert || ', (' || g.izraz || 'bDokId), .T.), .F.)',
       'iif(' || q.doupdate || ', (' || g.izraz || 'bHdr:DokId), .T.), .F.)',
       q.dodelete, 'DS_OBH'
from root.qform q cross join graditelj g
where q.sifra = 'HDR_IZ'
on conflict (sifra) do nothing;

insert into root.qformdef (form, id, class, name, value, caption, disabled)
select 'HDR_OB', d.id, d.class, d.name, d.value, d.caption, d.disabled
from (values
    (1, 'str', 'Broj', (select value from root.qformdef where form = 'HDR_IZ' and name = 'Broj'),
     'Broj izveštaja', true),
    (2, 'dat', 'Od', 'CToD("01.01." + AllTrim(SysApp:Godina))', null, true),
    (3, 'dat', 'Datum', 'bDs:Datum', 'Zaključno sa', false),
    (4, 'str', 'Napomena', (select value from root.qformdef where form = 'HDR_IZ' and name = 'Napomena'),
     null, false)) d (id, class, name, value, caption, disabled)
on conflict (form, id) do nothing;

update root.vd set hdrform = 'HDR_OB' where sifra in ('901', '902', '903') and hdrform = 'HDR_IZ';

-- The annex of kind 903 is the older statistical annex, not the current statistical report:
-- its print says so under the heading.
update root.vd_report
   set sadrzaj = replace(replace(sadrzaj,
           '\"STATISTIČKI ANEKS za \" + Str(Year(Ds:dok:rac_datum), 4) + \". godinu\"',
           '\"STATISTIČKI ANEKS (STARIJI OBRAZAC) za \" + Str(Year(Ds:dok:rac_datum), 4) + \". godinu\"'),
           '"text": "- u hiljadama dinara -"',
           '"text": "Stariji obrazac statističkog aneksa, nije tekući statistički izveštaj (9001-9136) - u hiljadama dinara -"')
 where sifra = 'STATISTICKI_ANEKS';
