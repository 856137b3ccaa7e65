#include "modules/robno/nabavkasql.h"

namespace zpv::robno::sql {

const QStringList cenPrazno = {
    QStringLiteral("select false as stt, ''::char(6) as id, ''::char(6) as sifra, ''::char(13) as barkod, "
                   "''::char(30) as naziv, 0 as t, 0 as stopa, 0 as ncena, 0 as rabat, 0 as marza, 0 as pcena, "
                   "0 as val, 0 as ecena, 0 as ccena, 0 as oid, 0 as coid;"),
};

// A barcode shared by several items lists them all instead of failing the whole search.
const QStringList cenTrazi = {
    QStringLiteral("select case when c.sifra is not null then true else false end as stt, a.sifra as id, "
                   "a.orgsifra as sifra, a.barkod, a.naziv, a.tarifa as t, t.stopa, c.cena as ncena, c.rabat, "
                   "c.marza, case $VRSTA when '1' then c.cena*(100+c.marza)*(100+t.stopa)/10000 else "
                   "c.cena*(100+c.marza)/100 end as pcena, c.valuta as val, l.cena as ecena, l.cena as ccena, "
                   "a.oid, c.oid as coid"),
    QStringLiteral("from (select maska, sifra, orgsifra, barkod, naziv, jm, tarifa, oid"),
    QStringLiteral("from artikli"),
    QStringLiteral("where maska=$MASKA"),
    QStringLiteral("and case $STTGEN when 0 then status=false when 1 then status=true else true end"),
    QStringLiteral("and case when $CHKSIFRA  then orgsifra in (@SIFLISTA) else true end"),
    QStringLiteral("and case when $CHKORG    then org_grp  in (@ORGLISTA) else true end"),
    QStringLiteral("and case when $CHKNAZIV  then to_ascii(naziv) ilike to_ascii('%@NAZIV%') else true end"),
    QStringLiteral("and case when $CHKJM     then jm=$JM else true end"),
    QStringLiteral("and case when $CHKPROIZV then proizvodjac=$PROIZV else true end"),
    QStringLiteral("and case when $CHKBARKOD then sifra in (select sifra from artikli_bkd where maska=$MASKA and "
                   "barkod=$BARKOD) else true end"),
    QStringLiteral("and case when $CHKGRUPA  then sifra in (select sifra from artikli_lnk where maska=$MASKA and "
                   "grupa=$GRUPA) else true end"),
    QStringLiteral("and case when $CHKTIP    then tip=$TIP else true end"),
    QStringLiteral("and case when $CHKTARIFA then tarifa=$TARIFA else true end #OID) a"),
    QStringLiteral("left outer join tarife t on t.sifra=a.tarifa"),
    QStringLiteral("left outer join (select *"),
    QStringLiteral("from lager"),
    QStringLiteral("where kid=$KLIJENT and magacin=$MAGACIN"),
    QStringLiteral("and case $STTULAZ  when 0 then stt_ulaz=false  when 1 then stt_ulaz=true  else true end"),
    QStringLiteral("and case $STTIZLAZ when 0 then stt_izlaz=false when 1 then stt_izlaz=true else true end"),
    QStringLiteral("and case $STTOBJ   when 0 then stt=false       when 1 then stt=true       else true end) l "
                   "on l.sifra=a.sifra"),
    QStringLiteral("left outer join (select *"),
    QStringLiteral("from cenovnik"),
    QStringLiteral("where kid=$KLIJENT and tip='U' and vrsta='F' and entitet='P' and id=$PARTNER and "
                   "objekat='000') c on c.sifra=a.sifra"),
    QStringLiteral("where case when $PRIKAZ then c.sifra is not null else true end"),
    QStringLiteral("order by a.orgsifra;"),
};

const QStringList cenOstali = {
    QStringLiteral("select p.sifra, p.naziv, c.cena as ncena, c.rabat, c.marza, case $VRSTA when '1' "
                   "then c.cena*(100+c.marza)*(100+t.stopa)/10000 else c.cena*(100+c.marza)/100 end as pcena, "
                   "c.valuta as val, l.cena as ccena"),
    QStringLiteral("from (select *"),
    QStringLiteral("from cenovnik"),
    QStringLiteral("where kid=$KLIJENT and tip='U' and vrsta='F' and entitet='P' and id<>$PARTNER and "
                   "objekat='000' and sifra=$SIFRA) c"),
    QStringLiteral("left outer join artikli  a on a.maska=$MASKA and a.sifra=c.sifra"),
    QStringLiteral("left outer join lager    l on l.kid=$KLIJENT and l.magacin=$MAGACIN and l.sifra=c.sifra"),
    QStringLiteral("left outer join tarife   t on t.sifra=a.tarifa"),
    QStringLiteral("left outer join partneri p on p.sifra=c.id"),
    QStringLiteral("order by p.sifra;"),
};

const QString cenPartner =
    QStringLiteral("select sifra, pib, naziv from partneri where sifra=$1 or pib=$1 or mb=$1"
                   " or to_ascii(naziv) ilike to_ascii('%' || $2::text || '%') order by naziv;");

const QString cenUnos = QStringLiteral(
    "insert into cenovnik (kid,tip,vrsta,entitet,id,objekat,sifra,cena,rabat,marza,valuta,cena_stamp) "
    "values ($1,'U','F','P',$2,'000',$3,$4::numeric,$5::numeric,$6::numeric,$7::int,now())");
const QString cenIspravka = QStringLiteral(
    "update cenovnik set cena=$2::numeric, rabat=$3::numeric, marza=$4::numeric, valuta=$5::int, "
    "cena_stamp=now() where oid=$1::bigint");
const QString cenBrisanje = QStringLiteral("delete from cenovnik where oid=$1::bigint");

const QString cenRabatIspravka = QStringLiteral(
    "update cenovnik set rabat=$1::numeric, cena_stamp=now() where oid = any ($2::bigint[])");
const QString cenMarzaIspravka = QStringLiteral(
    "update cenovnik set marza=$1::numeric, cena_stamp=now() where oid = any ($2::bigint[])");
const QString cenRabatUnos = QStringLiteral(
    "insert into cenovnik (kid,tip,vrsta,entitet,id,objekat,sifra,rabat,cena_stamp) "
    "select $1,'U','F','P',$2,'000',s,$3::numeric,now() from unnest($4::text[]) s");
const QString cenMarzaUnos = QStringLiteral(
    "insert into cenovnik (kid,tip,vrsta,entitet,id,objekat,sifra,marza,cena_stamp) "
    "select $1,'U','F','P',$2,'000',s,$3::numeric,now() from unnest($4::text[]) s");

const QString objekatVrsta = QStringLiteral("select vrsta from magacini where klijent=$1 and sifra=$2");

const QStringList trebRedovi1 = {
    QStringLiteral("select t.sel as sel, a.sifra as id, a.orgsifra as sifra, a.naziv as naziv, a.barkod as barkod, "
                   "t.trebovano as kol, t.ulaz as ulaz, t.ulaz_stamp as ulaz_zadnji, t.izlaz as izlaz, "
                   "t.izlaz_stamp as izlaz_zadnji, t.stanje as stanje, t.cena, t.alarm as alarm, t.ocena as ocena, "
                   "t.prosek as prosek, t.pak as pak, t.pjm as pjm, t.pkom as pkom, t.minkol as minkol, "
                   "t.optkol as optkol, t.maxkol as maxkol, t.oid"),
    QStringLiteral("from (select * from trebovanje where kid=$KLIJENT and dokid=$DOKID #OID) t"),
    QStringLiteral("left outer join artikli a on a.maska=$MASKA and a.sifra=t.sifra"),
    QStringLiteral("order by t.trebovano desc, t.ocena desc;"),
};

const QStringList trebRedovi2 = {
    QStringLiteral("select t.sel as sel, a.sifra as id, a.orgsifra as sifra, a.naziv as naziv, a.barkod as barkod, "
                   "t.trebovano as kol, t.ulaz as ulaz, t.ulaz_stamp as ulaz_zadnji, t.izlaz as izlaz, "
                   "t.izlaz_stamp as izlaz_zadnji, t.stanje as stanje, t.ocena as ocena, t.prosek as prosek, "
                   "t.pak as pak, t.pjm as pjm, t.pkom as pkom, t.minkol as minkol, t.optkol as optkol, "
                   "t.maxkol as maxkol, t.oid"),
    QStringLiteral("from (select * from trebovanje where kid=$KLIJENT and dokid=$DOKID #OID) t"),
    QStringLiteral("left outer join artikli a on a.maska=$MASKA and a.sifra=t.sifra"),
    QStringLiteral("order by t.dokstav;"),
};

namespace {

// The catalogue's items with their commercial pack, kept by the panel's switched-on filters
// (the item status only in the first version).
QStringList items(bool status)
{
    QStringList lines = {
        QStringLiteral("from (select a.sifra, a.orgsifra, a.org_grp, a.naziv, a.jm, a.barkod, a.tarifa, "
                       "a.proizvodjac, a.tip, case when p.pakovanje is not null then p.pakovanje else 'JP' "
                       "end::char(2) as pakovanje, case when p.pakovanje is not null then p.jm else a.jm end as "
                       "pjm, case when p.pakovanje is not null then p.komada else 1 end as pkom"),
        QStringLiteral("from artikli a"),
        QStringLiteral("left outer join artikli_pak p on p.maska=a.maska and p.sifra=a.sifra and p.pakovanje='KP'"),
        QStringLiteral("where a.maska=$MASKA"),
    };
    if (status)
        lines << QStringLiteral("and case $STTGEN when 0 then a.status=false when 1 then a.status=true else "
                                "true end");
    lines << QStringLiteral("and case when $CHKSIFRA  then a.orgsifra in (@SIFLISTA) else true end")
          << QStringLiteral("and case when $CHKORG    then a.org_grp  in (@ORGLISTA) else true end")
          << QStringLiteral("and case when $CHKNAZIV  then to_ascii(a.naziv) ilike to_ascii('%@NAZIV%') else "
                            "true end")
          << QStringLiteral("and case when $CHKDOBAV  then a.sifra in (select distinct sifra from rpromet where "
                            "kid=$KLIJENT and magacin=$MAGACIN and ent_klasa='P' and ent_sifra=$DOBAV) else true end")
          << QStringLiteral("and case when $CHKPROIZV then a.proizvodjac=$PROIZV else true end")
          << QStringLiteral("and case when $CHKBARKOD then a.sifra in (select sifra from artikli_bkd where "
                            "maska=$MASKA and barkod=$BARKOD) else true end")
          << QStringLiteral("and case when $CHKGRUPA  then a.sifra in (select sifra from artikli_lnk where "
                            "maska=$MASKA and grupa=$GRUPA) else true end")
          << QStringLiteral("and case when $CHKTIP    then a.tip=$TIP else true end")
          << QStringLiteral("and case when $CHKTARIFA then a.tarifa=$TARIFA else true end) a");
    return lines;
}

const QString kPackUp = QStringLiteral(
    "trunc((($BRDANA::numeric*prosek)/7::numeric-stanje)/pkom)+case when mod(($BRDANA::numeric*prosek)/"
    "7::numeric-stanje,pkom)>0 then 1 else 0 end");

// Packs up of the weeks' average issue above the posted stock, for one of the stock row's levels.
QString weeks(const char *level, const char *as)
{
    const QString need = QStringLiteral("((p.prosek::numeric*l.%1::numeric) - l.knj_stanje::numeric)")
                             .arg(QString::fromLatin1(level));
    return QStringLiteral("case when %1>0 then trunc(%1/a.pkom::numeric)+case when mod(%1,a.pkom::numeric)>0 "
                          "then 1 else 0 end else 0 end as %2")
        .arg(need, QString::fromLatin1(as));
}

// The score: the issue ratio times the weeks with issues over the weeks with any posted line.
const QString kOcena = QStringLiteral(
    "case when l.koef is null or p.nedelja is null or p.aktivne is null then -1 else "
    "round(100::numeric*l.koef::numeric*(p.nedelja::numeric/p.aktivne::numeric),0) end");

// The first version's proposal from a row's own columns: up to the chosen level, or enough
// packs for the days asked.
const QString kTrebovano1 =
    QStringLiteral("case $BRDANA when 0 then case $PRIMKOL when 'akol' then trunc((alarm-stanje)/pkom) "
                   "when 'mkol' then minkol when 'okol' then optkol when 'xkol' then maxkol end else ")
    + kPackUp + QStringLiteral(" end");

// The second version's proposal from a row's own columns: the chosen level's packs, or enough
// packs for the days asked. Its rows keep no alarm level, so "Alarm" proposes nothing.
const QString kTrebovano2 =
    QStringLiteral(
        "case $BRDANA when 0 then case $PRIMKOL when 'akol' then null when 'mkol' then minkol "
        "when 'okol' then optkol when 'xkol' then maxkol end else ") +
    kPackUp + QStringLiteral(" end");

} // namespace

// The proposal is written with the rows, from the columns the select gives them: updating
// 200,000 rows just written would write them twice.
const QStringList trebRacun1 =
    QStringList{
        // The catalogue, its packs and the stock are hashed for 200,000 items: in memory, not in
        // batches on disk.
        QStringLiteral("set local work_mem = '64MB';"),
        QStringLiteral("delete from trebovanje"),
        QStringLiteral("where kid=$KLIJENT and dokid=$DOKID;"),
        QString(),
        QStringLiteral("insert into trebovanje "
                       "(kid,dokid,sifra,stanje,cena,alarm,ocena,prosek,pak,pjm,pkom,minkol,"
                       "optkol,maxkol,ulaz,ulaz_stamp,izlaz,izlaz_stamp,trebovano)"),
        QStringLiteral("select x.*, ") + kTrebovano1 + QStringLiteral(" from ("),
        QStringLiteral("select $KLIJENT as kid,"),
        QStringLiteral("$DOKID as dokid,"),
        QStringLiteral("a.sifra,"),
        QStringLiteral("l.stanje as stanje,"),
        QStringLiteral("l.cena as cena, "),
        QStringLiteral("l.alarm as alarm,"),
        QStringLiteral("0 as ocena,"),
        QStringLiteral("0 as prosek,"),
        QStringLiteral("a.pakovanje as pak, a.pjm as pjm, a.pkom as pkom,"),
        QStringLiteral("l.mkol as minkol,"),
        QStringLiteral("l.okol as optkol,"),
        QStringLiteral("l.xkol as maxkol,"),
        QStringLiteral("l.ulaz as ulaz, ulaz_stamp as ulaz_stamp, "),
        QStringLiteral("l.izlaz as izlaz, izlaz_stamp as izlaz_stamp"),
    } +
    items(true) +
    QStringList{
        QStringLiteral("left outer join (select sifra,"),
        QStringLiteral("case when $CHKSTANJE=false then knj_ulaz+rez_ulaz else case $STANJE when "
                       "'K' then knj_ulaz "
                       "else rez_ulaz end end as ulaz,"),
        QStringLiteral("knj_ulaz_stamp as ulaz_stamp,"),
        QStringLiteral("case when $CHKSTANJE=false then knj_izlaz+rez_izlaz else case $STANJE when "
                       "'K' then knj_izlaz "
                       "else rez_izlaz end end as izlaz,"),
        QStringLiteral("knj_izlaz_stamp as izlaz_stamp,"),
        QStringLiteral(
            "case when $CHKSTANJE=false then knj_stanje+rez_stanje else case $STANJE when 'K' then "
            "knj_stanje else rez_stanje end end as stanje,"),
        QStringLiteral("minkol as mkol, optkol as okol, maxkol as xkol, case when alarm>0 then "
                       "alarm else null "
                       "end::numeric as alarm,"),
        QStringLiteral("cena"),
        QStringLiteral("from lager"),
        QStringLiteral("where kid=$KLIJENT and magacin=$MAGACIN"),
        QStringLiteral("and case $STTULAZ  when 0 then stt_ulaz=false  when 1 then stt_ulaz=true  "
                       "else true end"),
        QStringLiteral("and case $STTIZLAZ when 0 then stt_izlaz=false when 1 then stt_izlaz=true "
                       "else true end"),
        QStringLiteral("and case $STTOBJ   when 0 then stt=false       when 1 then stt=true       "
                       "else true end) l "
                       "on l.sifra=a.sifra"),
        QStringLiteral("where true"),
        QStringLiteral("and case when $CHKZALIHA then (l.stanje @ZNAK  @VRED ) else true end"),
        QStringLiteral("and case when $CHKULAZ   then (l.ulaz   @UZNAK @UVRED) else true end"),
        QStringLiteral("and case when $CHKIZLAZ  then (l.izlaz  @IZNAK @IVRED) else true end) x;"),
        QString(),
        QStringLiteral("select funkcije.trebovanje_statistika();"),
    };

// Weeks are calendar weeks of their own year (the week's Monday, in whole days from Monday
// 3 January 2000), so the last days of December are not counted with the first days of
// January; one pass over the object's posted lines
// gives both the weeks with issues and the weeks with any line. The stock row carries its
// alarm level too, so the stock comparison with "Alarm" reads as in the first version. The
// weekly groups of a year's lines are hashed in memory.
const QStringList trebRacun2 =
    QStringList{
        // A full year of an object's lines forms up to two million item weeks: hashed in memory,
        // not spilled to disk.
        QStringLiteral("set local work_mem = '256MB';"),
        // Under the firm's row policy the planner takes the year's item groups for a few hundred
        // and joins them to the stock, items and packs one at a time; hashed, it is one pass each.
        QStringLiteral("set local enable_nestloop = off;"),
        QStringLiteral("delete from trebovanje"),
        QStringLiteral("where kid=$KLIJENT and dokid=$DOKID;"),
        QString(),
        QStringLiteral("insert into trebovanje "
                       "(kid,dokid,sifra,stanje,ocena,prosek,pak,pjm,pkom,minkol,optkol,maxkol,"
                       "ulaz,ulaz_stamp,izlaz,izlaz_stamp,trebovano)"),
        QStringLiteral("select x.*, ") + kTrebovano2 + QStringLiteral(" from ("),
        QStringLiteral("select $KLIJENT as kid, $DOKID as dokid, a.sifra,"),
        QStringLiteral("l.knj_stanje as stanje, "),
        kOcena + QStringLiteral(" as ocena,"),
        QStringLiteral("case when p.prosek is null then -1 else round(p.prosek,0) end as prosek,"),
        QStringLiteral("a.pakovanje as pak, a.pjm as pjm, a.pkom as pkom,"),
        weeks("mkol", "minkol,"),
        weeks("okol", "optkol,"),
        weeks("xkol", "maxkol,"),
        QStringLiteral("l.knj_ulaz as ulaz, knj_ulaz_stamp as ulaz_stamp, "),
        QStringLiteral("l.knj_izlaz as izlaz, knj_izlaz_stamp as izlaz_stamp"),
    } +
    items(false) +
    QStringList{
        QStringLiteral(
            "left outer join (select sifra, knj_ulaz, knj_ulaz_stamp, knj_izlaz, knj_izlaz_stamp, "
            "knj_stanje, "
            "case when knj_izlaz=0 then 0 when knj_ulaz<knj_izlaz or knj_ulaz=0 then 1 else "
            "knj_izlaz/knj_ulaz end as koef, minkol as mkol, optkol as okol, maxkol as xkol, "
            "case when alarm>0 then alarm else null end::numeric as alarm"),
        QStringLiteral("from lager"),
        QStringLiteral("where kid=$KLIJENT and magacin=$MAGACIN) l on l.sifra=a.sifra"),
        QStringLiteral("left outer join (select sifra, case when bool_or(izdato) then "
                       "count(nedelja) filter (where izdato) "
                       "end as nedelja, avg(izlaz) filter (where izdato) as prosek, count(nedelja) "
                       "as aktivne"),
        QStringLiteral(
            "from (select r.sifra, d.otp_datum - ((d.otp_datum - date '2000-01-03') % 7 + 7) % 7 "
            "as nedelja, "
            "sum(r.izlaz) filter (where r.tip='I') as izlaz, bool_or(r.tip='I') as izdato"),
        QStringLiteral(
            "from (select * from rpromet where kid=$KLIJENT and magacin=$MAGACIN and stt='K') r"),
        QStringLiteral("left outer join dokument d on d.kid=r.kid and d.dokid=r.dokid"),
        QStringLiteral("group by 1, 2) r"),
        QStringLiteral("group by 1) p on p.sifra=a.sifra"),
        QStringLiteral("where (") + kOcena + QStringLiteral(" between @OCENAOD and @OCENADO)"),
        QStringLiteral(
            "and case when $CHKSTANJE and $CHKZALIHA then l.knj_stanje @ZNAK @VRED  else true end"),
        QStringLiteral(
            "and case when $CHKSTANJE and $CHKULAZ   then l.knj_ulaz @UZNAK @UVRED  else true end"),
        QStringLiteral(
            "and case when $CHKSTANJE and $CHKIZLAZ  then l.knj_izlaz @IZNAK @IVRED else true end"),
        // A range without -1 needs the item's history: said so, the planner starts from it.
        QStringLiteral("and (@OCENAOD <= -1 or (p.nedelja is not null and p.aktivne is not null "
                       "and l.sifra is not null))"),
        QStringLiteral("order by ") + kOcena +
            QStringLiteral(
                " desc, case when p.prosek is null then -1 else round(p.prosek,0) end desc) x;"),
        QString(),
        QStringLiteral("select funkcije.trebovanje_statistika();"),
    };

const QStringList trebBrisanje = {
    QStringLiteral("delete from trebovanje"),
    QStringLiteral("where kid=$KLIJENT and dokid=$DOKID;"),
};

} // namespace zpv::robno::sql
