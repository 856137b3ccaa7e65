#include "modules/robno/nabavkasql.h"

#include "modules/robno/nabavkarules.h"

#include "db/shownquery.h"
#include "platform/sqltext.h"

#include <utility>

namespace zpv::robno::sql {

const QStringList cenPrazno = {
    QStringLiteral("select false as stt, ''::char(6) as id, ''::char(6) as sifra, ''::char(13) as barkod, "
                   "''::char(30) as naziv, 0 as t, 0 as stopa, 0 as ncena, 0 as rabat, 0 as marza, 0 as pcena, "
                   "0 as val, 0 as ecena, 0 as ccena, 0 as oid, 0 as coid;"),
};

namespace {

// The pieces of the two searches: the columns, the catalogue's items passing the panel, their
// tariff and stock row in the object, the chosen supplier's terms.
const QStringList kCenKolone = {
    QStringLiteral(
        "select case when c.sifra is not null then true else false end as stt, a.sifra as id, "
        "a.orgsifra as sifra, a.barkod, a.naziv, a.tarifa as t, t.stopa, c.cena as ncena, c.rabat, "
        "c.marza, case $VRSTA when '1' then c.cena*(100+c.marza)*(100+t.stopa)/10000 else "
        "c.cena*(100+c.marza)/100 end as pcena, c.valuta as val, l.cena as ecena, l.cena as ccena, "
        "a.oid, c.oid as coid"),
};
// A barcode shared by several items lists them all instead of failing the whole search.
const QStringList kCenArtikli = {
    QStringLiteral("(select maska, sifra, orgsifra, barkod, naziv, jm, tarifa, oid"),
    QStringLiteral("from artikli"),
    QStringLiteral("where maska=$MASKA"),
    QStringLiteral(
        "and case $STTGEN when 0 then status=false when 1 then status=true else true end"),
    QStringLiteral("and case when $CHKSIFRA  then orgsifra in (@SIFLISTA) else true end"),
    QStringLiteral("and case when $CHKORG    then org_grp  in (@ORGLISTA) else true end"),
    QStringLiteral(
        "and case when $CHKNAZIV  then to_ascii(naziv) ilike to_ascii('%@NAZIV%') else true end"),
    QStringLiteral("and case when $CHKJM     then jm=$JM else true end"),
    QStringLiteral("and case when $CHKPROIZV then proizvodjac=$PROIZV else true end"),
    QStringLiteral("and case when $CHKBARKOD then sifra in (select sifra from artikli_bkd where "
                   "maska=$MASKA and "
                   "barkod=$BARKOD) else true end"),
    QStringLiteral("and case when $CHKGRUPA  then sifra in (select sifra from artikli_lnk where "
                   "maska=$MASKA and "
                   "grupa=$GRUPA) else true end"),
    QStringLiteral("and case when $CHKTIP    then tip=$TIP else true end"),
    QStringLiteral("and case when $CHKTARIFA then tarifa=$TARIFA else true end #OID) a"),
};
const QStringList kCenLager = {
    QStringLiteral("left outer join tarife t on t.sifra=a.tarifa"),
    QStringLiteral("left outer join (select *"),
    QStringLiteral("from lager"),
    QStringLiteral("where kid=$KLIJENT and magacin=$MAGACIN"),
    QStringLiteral(
        "and case $STTULAZ  when 0 then stt_ulaz=false  when 1 then stt_ulaz=true  else true end"),
    QStringLiteral(
        "and case $STTIZLAZ when 0 then stt_izlaz=false when 1 then stt_izlaz=true else true end"),
    QStringLiteral("and case $STTOBJ   when 0 then stt=false       when 1 then stt=true       else "
                   "true end) l"),
};
const QStringList kCenUslovi = {
    QStringLiteral("(select *"),
    QStringLiteral("from cenovnik"),
    QStringLiteral(
        "where kid=$KLIJENT and tip='U' and vrsta='F' and entitet='P' and id=$PARTNER and "
        "objekat='000') c"),
};

QStringList joined(std::initializer_list<QStringList> parts)
{
    QStringList out;
    for (const QStringList &p : parts)
        out += p;
    return out;
}

} // namespace

// Every item of the catalogue, the terms joined to it outward.
const QStringList cenTrazi =
    joined({kCenKolone,
            {QStringLiteral("from")},
            kCenArtikli,
            kCenLager,
            {QStringLiteral("on l.sifra=a.sifra"), QStringLiteral("left outer join")},
            kCenUslovi,
            {QStringLiteral("on c.sifra=a.sifra"), QStringLiteral("order by a.orgsifra;")}});

// Only the items with terms: the supplier's terms (one range of their key) joined to their
// items and stock rows, then ordered. The join stands in a subquery of its own ("offset 0"),
// planned for all its rows: a declared cursor, planned for its first rows, would otherwise walk
// the whole catalogue in the order of the codes and look each item's terms up one by one.
// Codes are digits (and spaces in the shown code), which order alike under "C" and under the
// database's collation, where every comparison costs a conversion of both sides: the stock
// rows are matched by "C" (one hash of the found items, instead of one stock key descent per
// item) and the rows ordered by it.
const QStringList cenTraziDef =
    joined({{QStringLiteral("select * from (")},
            kCenKolone,
            {QStringLiteral("from")},
            kCenUslovi,
            {QStringLiteral("join")},
            kCenArtikli,
            {QStringLiteral("on a.sifra=c.sifra")},
            kCenLager,
            {QStringLiteral("on l.sifra=a.sifra collate \"C\"")},
            {QStringLiteral("offset 0) x"), QStringLiteral("order by x.sifra collate \"C\";")}});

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

// The values of one statement, each bound as the next $n, or as the next member of a query
// object ($TRB1, ...) for a text the table cursor runs.
class Bound
{
public:
    explicit Bound(bool named = false)
        : m_named(named)
    {}
    QString operator()(const QString &value)
    {
        m_params << value;
        return (m_named ? QStringLiteral("$TRB") : QStringLiteral("$")) +
               QString::number(m_params.size());
    }
    // A text matched inside a LIKE pattern: the query object escapes its wildcards itself.
    QString pattern(const QString &text)
    {
        return (*this)(m_named ? text : zpv::sql::likeEscaped(text));
    }
    QStringList take() { return std::exchange(m_params, {}); }

private:
    bool m_named;
    QStringList m_params;
};

// The catalogue's items with their commercial pack, kept by the panel's ticked filters (the
// item status only in the first version).
QString items(const RequisitionFilter &f, bool status, Bound &bind, const QString &kid,
              const QString &maska)
{
    QString out =
        QStringLiteral(
            "from (select a.oid, a.sifra, a.orgsifra, a.org_grp, a.naziv, a.jm, a.barkod, "
            "a.tarifa, a.proizvodjac, a.tip, "
            "case when p.pakovanje is not null then p.pakovanje else 'JP' end::char(2) "
            "as pakovanje, "
            "case when p.pakovanje is not null then p.jm else a.jm end as pjm, "
            "case when p.pakovanje is not null then p.komada else 1 end as pkom "
            "from artikli a "
            "left outer join artikli_pak p on p.maska=a.maska and p.sifra=a.sifra and "
            "p.pakovanje='KP' "
            "where a.maska=%1")
            .arg(maska);
    if (status && f.sttGen != 2)
        out += f.sttGen == 1 ? QStringLiteral(" and a.status=true")
                             : QStringLiteral(" and a.status=false");
    if (f.byCode)
        out +=
            QStringLiteral(" and a.orgsifra = any (%1::bpchar[])").arg(bind(boundArray(f.codes)));
    if (f.byGroup)
        out += QStringLiteral(" and a.org_grp = any (%1::bpchar[])").arg(bind(boundArray(f.codes)));
    if (!f.naziv.isEmpty())
        out += QStringLiteral(" and to_ascii(a.naziv) ilike to_ascii('%' || %1::text || '%')")
                   .arg(bind.pattern(f.naziv));
    if (!f.dobav.isEmpty())
        out +=
            QStringLiteral(
                " and a.sifra in (select distinct sifra from rpromet where kid=%1 and magacin=%2 "
                "and ent_klasa='P' and ent_sifra=%3)")
                .arg(kid, bind(f.magacin), bind(f.dobav));
    if (!f.proizv.isEmpty())
        out += QStringLiteral(" and a.proizvodjac=%1").arg(bind(f.proizv));
    if (!f.barkod.isEmpty())
        out += QStringLiteral(
                   " and a.sifra in (select sifra from artikli_bkd where maska=%1 and barkod=%2)")
                   .arg(maska, bind(f.barkod));
    if (!f.grupa.isEmpty())
        out += QStringLiteral(
                   " and a.sifra in (select sifra from artikli_lnk where maska=%1 and grupa=%2)")
                   .arg(maska, bind(f.grupa));
    if (f.byTip)
        out += QStringLiteral(" and a.tip=%1").arg(bind(f.tip));
    if (f.byTarifa)
        out += QStringLiteral(" and a.tarifa=%1::int").arg(bind(f.tarifa));
    return out + QStringLiteral(") a");
}

// A column compared with the panel's value: the sign is one of the panel's fixed list, the
// value the stock row's alarm level or a bound number.
QString compared(const QString &column, const RequisitionFilter::Compare &c, Bound &bind)
{
    const QString value = c.value == u"alarm" ? QStringLiteral("l.alarm")
                                              : bind(c.value) + QStringLiteral("::numeric");
    return QStringLiteral(" and %1 %2 %3").arg(column, sign(c.sign), value);
}

// The stock, receipt and issue comparisons the panel ticks, over the stock row's columns of
// that prefix.
QString comparisons(const RequisitionFilter &f, const char *prefix, Bound &bind)
{
    QString out;
    const QString p = QString::fromLatin1(prefix);
    if (f.zaliha.on)
        out += compared(p + QStringLiteral("stanje"), f.zaliha, bind);
    if (f.ulaz.on)
        out += compared(p + QStringLiteral("ulaz"), f.ulaz, bind);
    if (f.izlaz.on)
        out += compared(p + QStringLiteral("izlaz"), f.izlaz, bind);
    return out;
}

QString state(const char *column, int chosen)
{
    if (chosen == 2)
        return {};
    return QStringLiteral(" and %1=%2")
        .arg(QString::fromLatin1(column),
             chosen == 1 ? QStringLiteral("true") : QStringLiteral("false"));
}

// Packs up of the days' share of the weekly average above the stock.
QString packUp(const QString &days)
{
    return QStringLiteral("trunc(((%1::numeric*prosek)/7::numeric-stanje)/pkom)+case when "
                          "mod((%1::numeric*prosek)/"
                          "7::numeric-stanje,pkom)>0 then 1 else 0 end")
        .arg(days);
}

// The proposal from a row's own columns: up to the chosen level (the first version's alarm
// level cut to whole packs; the second version's rows keep no alarm level, so "Alarm" proposes
// nothing), or enough packs for the days asked.
QString proposal(const RequisitionFilter &f, bool second, Bound &bind)
{
    if (f.brDana != 0)
        return packUp(bind(QString::number(f.brDana)));
    if (f.primKol == u"akol")
        return second ? QStringLiteral("null::numeric")
                      : QStringLiteral("trunc((alarm-stanje)/pkom)");
    if (f.primKol == u"mkol")
        return QStringLiteral("minkol");
    if (f.primKol == u"okol")
        return QStringLiteral("optkol");
    if (f.primKol == u"xkol")
        return QStringLiteral("maxkol");
    return QStringLiteral("null::numeric");
}

// Weeks are calendar weeks of their own year (the week's Monday, in whole days from Monday
// 3 January 2000), so the last days of December are not counted with the first days of
// January; one pass over the object's posted lines gives both the weeks with issues and the
// weeks with any line.
const QString kWeeks =
    QStringLiteral("left outer join (select sifra, case when bool_or(izdato) then count(nedelja) "
                   "filter (where izdato) end as "
                   "nedelja, avg(izlaz) filter (where izdato) as prosek, count(nedelja) as aktivne "
                   "from (select r.sifra, d.otp_datum - ((d.otp_datum - date '2000-01-03') % 7 + "
                   "7) % 7 as nedelja, "
                   "sum(r.izlaz) filter (where r.tip='I') as izlaz, bool_or(r.tip='I') as izdato "
                   "from (select * from rpromet where kid=%1 and magacin=%2 and stt='K') r "
                   "left outer join dokument d on d.kid=r.kid and d.dokid=r.dokid "
                   "group by 1, 2) r "
                   "group by 1) p on p.sifra=a.sifra");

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

// The first version's rows of the catalogue with their figures and proposal, typed as the
// work rows keep them (the proposal worked out from the figures as the stock rows give them).
QString computedFirst(const RequisitionFilter &f, Bound &bind)
{
    const QString kid = bind(f.kid);
    const QString maska = bind(f.maska);
    const QString magacin = bind(f.magacin);
    // The stock figures the panel asks for: posted and booked together, or one of them.
    const auto figure = [&f](const char *what) -> QString {
        const QString w = QString::fromLatin1(what);
        if (!f.chkStanje)
            return QStringLiteral("knj_%1+rez_%1").arg(w);
        return (f.stanje == u"K" ? QStringLiteral("knj_") : QStringLiteral("rez_")) + w;
    };
    const QString where = comparisons(f, "l.", bind);
    const QString from = items(f, true, bind, kid, maska);
    const QString trebovano = proposal(f, false, bind);
    return QStringLiteral(
               "select y.oid, y.sifra, y.orgsifra, y.naziv, y.barkod, y.stanje::numeric(15,3) as "
               "stanje, "
               "y.cena::numeric(15,2) as cena, y.alarm::numeric(15,3) as alarm, y.ocena::int as "
               "ocena, "
               "y.prosek::numeric(15,0) as prosek, y.pak::char(2) as pak, y.pjm::char(3) as pjm, "
               "y.pkom::numeric(9,4) as pkom, y.minkol::numeric as minkol, y.optkol::numeric as "
               "optkol, "
               "y.maxkol::numeric as maxkol, y.ulaz::numeric(15,3) as ulaz, "
               "y.ulaz_stamp::timestamp as "
               "ulaz_stamp, y.izlaz::numeric(15,3) as izlaz, y.izlaz_stamp::timestamp as "
               "izlaz_stamp, "
               "y.trebovano::numeric(15,3) as trebovano from (select x.*, %1 as trebovano from ("
               "select a.oid, a.sifra, a.orgsifra, a.naziv, a.barkod, l.stanje, l.cena, l.alarm, 0 "
               "as ocena, "
               "0 as prosek, a.pakovanje as pak, a.pjm, a.pkom, l.mkol as minkol, l.okol as "
               "optkol, "
               "l.xkol as maxkol, l.ulaz, l.ulaz_stamp, l.izlaz, l.izlaz_stamp ")
               .arg(trebovano) +
           from +
           QStringLiteral(
               " left outer join (select sifra, %1 as ulaz, knj_ulaz_stamp as ulaz_stamp, %2 as "
               "izlaz, "
               "knj_izlaz_stamp as izlaz_stamp, %3 as stanje, minkol as mkol, optkol as okol, "
               "maxkol as xkol, case when alarm>0 then alarm else null end::numeric as alarm, cena "
               "from lager where kid=%4 and magacin=%5")
               .arg(figure("ulaz"), figure("izlaz"), figure("stanje"), kid, magacin) +
           state("stt_ulaz", f.sttUlaz) + state("stt_izlaz", f.sttIzlaz) + state("stt", f.sttObj) +
           QStringLiteral(") l on l.sifra=a.sifra where true") + where + QStringLiteral(") x) y");
}

const QString kWorkColumns = QStringLiteral("kid,dokid,sifra,stanje,cena,alarm,ocena,prosek,pak,"
                                            "pjm,pkom,minkol,optkol,maxkol,ulaz,ulaz_stamp,izlaz,"
                                            "izlaz_stamp,trebovano,sel");

// The work row of a computed row, with the proposal and the mark given.
QString workRow(const QString &kid, const QString &dokid, const QString &trebovano,
                const QString &sel)
{
    return QStringLiteral(
               "select %1::char(3), %2::char(12), y.sifra, y.stanje, y.cena, y.alarm, y.ocena, "
               "y.prosek, y.pak, y.pjm, y.pkom, y.minkol, y.optkol, y.maxkol, y.ulaz, "
               "y.ulaz_stamp, "
               "y.izlaz, y.izlaz_stamp, %3, %4 ")
        .arg(kid, dokid, trebovano, sel);
}

// The rows in the order of the score, the weekly groups of a year's lines hashed in memory.
// The stock row carries its alarm level too, so the stock comparison with "Alarm" reads as in
// the first version; the comparisons apply to the posted figures, and only when the panel asks
// for the posted or booked stock.
QString insertSecond(const RequisitionFilter &f, Bound &bind)
{
    const QString kid = bind(f.kid);
    const QString dokid = bind(f.dokid);
    const QString maska = bind(f.maska);
    const QString magacin = bind(f.magacin);
    QString where =
        QStringLiteral(" where (%1 between %2::int and %3::int)")
            .arg(kOcena, bind(QString::number(f.ocenaOd)), bind(QString::number(f.ocenaDo)));
    if (f.chkStanje)
        where += comparisons(f, "l.knj_", bind);
    // A range without -1 needs the item's history: said so, the planner starts from it.
    if (f.ocenaOd > -1)
        where += QStringLiteral(
            " and p.nedelja is not null and p.aktivne is not null and l.sifra is not null");
    const QString from = items(f, false, bind, kid, maska);
    const QString trebovano = proposal(f, true, bind);
    return QStringLiteral(
               "insert into trebovanje "
               "(kid,dokid,sifra,stanje,ocena,prosek,pak,pjm,pkom,minkol,optkol,maxkol,"
               "ulaz,ulaz_stamp,izlaz,izlaz_stamp,trebovano) "
               "select x.*, %1 from ("
               "select %2::char(3) as kid, %3::char(12) as dokid, a.sifra, l.knj_stanje as stanje, "
               "%4 as ocena, "
               "case when p.prosek is null then -1 else round(p.prosek,0) end as prosek, "
               "a.pakovanje as pak, "
               "a.pjm, a.pkom, %5, %6, %7, l.knj_ulaz as ulaz, knj_ulaz_stamp as ulaz_stamp, "
               "l.knj_izlaz as izlaz, knj_izlaz_stamp as izlaz_stamp ")
               .arg(trebovano, kid, dokid, kOcena, weeks("mkol", "minkol"), weeks("okol", "optkol"),
                    weeks("xkol", "maxkol")) +
           from +
           QStringLiteral(" left outer join (select sifra, knj_ulaz, knj_ulaz_stamp, knj_izlaz, "
                          "knj_izlaz_stamp, "
                          "knj_stanje, case when knj_izlaz=0 then 0 when knj_ulaz<knj_izlaz or "
                          "knj_ulaz=0 then 1 "
                          "else knj_izlaz/knj_ulaz end as koef, minkol as mkol, optkol as okol, "
                          "maxkol as xkol, "
                          "case when alarm>0 then alarm else null end::numeric as alarm "
                          "from lager where kid=%1 and magacin=%2) l on l.sifra=a.sifra ")
               .arg(kid, magacin) +
           kWeeks.arg(kid, magacin) + where +
           QStringLiteral(" order by %1 desc, case when p.prosek is null then -1 else "
                          "round(p.prosek,0) end desc) x")
               .arg(kOcena);
}

} // namespace

// The second version's proposal is written with the rows, from the columns the select gives
// them: updating the rows just written would write them twice.
QList<Statement> trebRacun(bool second, const RequisitionFilter &f)
{
    QList<Statement> out;
    out << Statement{trebIsprazni, {f.kid, f.dokid}} << Statement{trebBrisanje, {f.kid, f.dokid}};
    if (!second) {
        // The first version writes no row: the list computes its rows where it reads them, and
        // the run's transaction goes on to read the list's order, which computes every row's
        // proposal once, so that data the server refuses (a pack of no pieces) refuse the run
        // and leave the last run's list and marks as they were. That read hashes the
        // catalogue, its packs and stock rows and sorts the 200,000 proposals in memory, not in
        // batches on disk, also when no parallel worker is free (the later pages are a few
        // hundred items each).
        out.prepend(Statement{QStringLiteral("set local work_mem = '32MB'"), {}});
        return out;
    }
    // A full year of an object's lines forms up to two million item weeks: hashed in
    // memory, not spilled to disk. Under the firm's row policy the planner takes the
    // year's item groups for a few hundred and joins them to the stock, items and packs
    // one at a time; hashed, it is one pass each.
    out.prepend(Statement{QStringLiteral("set local enable_nestloop = off"), {}});
    out.prepend(Statement{QStringLiteral("set local work_mem = '256MB'"), {}});
    Bound bind;
    const QString insert = insertSecond(f, bind);
    out << Statement{insert, bind.take()}
        << Statement{QStringLiteral("select funkcije.trebovanje_statistika()"), {}};
    return out;
}

NamedStatement trebRedovi(const RequisitionFilter &f)
{
    Bound bind(true);
    const QString kid = bind(f.kid);
    const QString dokid = bind(f.dokid);
    const QString rows = computedFirst(f, bind);
    NamedStatement out;
    out.sql = QStringLiteral(
                  "select coalesce(t.sel, false) as sel, y.sifra as id, y.orgsifra as sifra, "
                  "y.naziv as naziv, "
                  "y.barkod as barkod, case when t.sifra is null then y.trebovano else t.trebovano "
                  "end as kol, "
                  "y.ulaz as ulaz, y.ulaz_stamp as ulaz_zadnji, y.izlaz as izlaz, y.izlaz_stamp as "
                  "izlaz_zadnji, y.stanje as stanje, y.cena, y.alarm as alarm, y.ocena as ocena, "
                  "y.prosek as "
                  "prosek, y.pak as pak, y.pjm as pjm, y.pkom as pkom, y.minkol as minkol, "
                  "y.optkol as optkol, "
                  "y.maxkol as maxkol, y.oid\r\n"
                  "from (%1) y\r\n"
                  "left outer join trebovanje t on t.kid=%2 and t.dokid=%3 and t.sifra=y.sifra\r\n"
                  "order by kol desc, y.ocena desc, y.oid\r\n")
                  .arg(rows, kid, dokid);
    const QStringList values = bind.take();
    for (qsizetype i = 0; i < values.size(); ++i)
        out.params << std::pair{QStringLiteral("TRB") + QString::number(i + 1), values[i]};
    return out;
}

namespace {

// A work row of one item written over the one it has (by firm, work key and item: only the
// user's own window writes that key), or made from the item's computed row: the mark, and the
// quantity when one is given (else the computed proposal for a new row).
Statement itemRow(const RequisitionFilter &f, qint64 oid, const QString &sifra, bool sel,
                  const QString &kolicina)
{
    Bound bind;
    const QString kid = bind(f.kid);
    const QString dokid = bind(f.dokid);
    const QString item = bind(sifra);
    const QString mark = sel ? QStringLiteral("true") : QStringLiteral("false");
    QString set = QStringLiteral("sel=") + mark;
    QString kol = QStringLiteral("y.trebovano");
    if (!kolicina.isEmpty()) {
        kol = bind(kolicina) + QStringLiteral("::numeric");
        set += QStringLiteral(", trebovano=") + kol;
    }
    const QString rows = computedFirst(f, bind);
    const QString id = bind(QString::number(oid));
    return {QStringLiteral(
                "with u as (update trebovanje set %1 where kid=%2 and dokid=%3 and sifra=%4 "
                "returning 1) "
                "insert into trebovanje (%5) %6from (%7) y where y.oid=%8::bigint and not exists "
                "(select 1 from u)")
                .arg(set, kid, dokid, item, kWorkColumns, workRow(kid, dokid, kol, mark), rows, id),
            bind.take()};
}

} // namespace

Statement trebOznaka(const RequisitionFilter &f, qint64 oid, const QString &sifra, bool sel)
{
    return itemRow(f, oid, sifra, sel, {});
}

Statement trebIspravka(const RequisitionFilter &f, qint64 oid, const QString &sifra,
                       const QString &kolicina)
{
    return itemRow(f, oid, sifra, true, kolicina);
}

Statement trebStampa(const RequisitionFilter &f)
{
    Bound bind;
    const QString kid = bind(f.kid);
    const QString dokid = bind(f.dokid);
    const QString rows = computedFirst(f, bind);
    return {QStringLiteral(
                "insert into trebovanje (%1) %2from (%3) y where y.trebovano>0 and not exists "
                "(select 1 from trebovanje t where t.kid=%4 and t.dokid=%5 and t.sifra=y.sifra)")
                .arg(kWorkColumns,
                     workRow(kid, dokid, QStringLiteral("y.trebovano"), QStringLiteral("false")),
                     rows, kid, dokid),
            bind.take()};
}

const QString trebIsprazni = QStringLiteral("select funkcije.trebovanje_isprazni($1, $2)");
const QString trebBrisanje = QStringLiteral("delete from trebovanje where kid=$1 and dokid=$2");

} // namespace zpv::robno::sql
