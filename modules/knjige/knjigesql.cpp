#include "modules/knjige/knjigesql.h"

namespace zpv::knjige::sql {

namespace {

// A book of a year names the same few analytics over and over: each name is looked up once
// for the distinct firm, kind and code of the rows (set), not once a row. The name depends on
// the three only through their blank-free texts, so an empty kind or code stands for a missing
// one and the join keys can be plain equalities. The list is materialized: inlined, the few
// rows the firm policy lets the server expect make it rescan the names for every row.
QString analyticNames(const QString &set)
{
    return u"a as materialized (select a_kid, a_ent, a_sif, analitika(a_kid, a_ent, a_sif) as a_naziv from (select distinct kid as a_kid, coalesce(entitet, '') as a_ent, coalesce(sifra, '') as a_sif from "
           + set + u") x)";
}

// The row's name, looked up in that list: a sub-select keeps the year's rows in their order,
// where a join would first sort them all by the three keys.
QString analyticName(const QString &set)
{
    return u"(select a.a_naziv from a where a.a_kid=" + set + u".kid and a.a_ent=coalesce(" + set
           + u".entitet, '') and a.a_sif=coalesce(" + set + u".sifra, ''))";
}

} // namespace

const QStringList placesWithKind = {
    QStringLiteral("select (tip||'.'||sifra||'.'||vid||' '||naziv)::char(30) as naziv, sifra||vid as sifra"),
    QStringLiteral("from mbroj($KLIJENT);"),
};

const QStringList kindsOfPlace = {
    QStringLiteral("select (v.sifra||'.'||v.vid||' '||v.naziv)::char(30) as naziv, v.sifra||v.vid as sifra"),
    QStringLiteral("from (select distinct vd, vid"),
    QStringLiteral("from dokument"),
    QStringLiteral("where kid=$KLIJENT and objekat=$OBJEKAT and vid=$VID and stt=$STT) r"),
    QStringLiteral("left outer join vd_vid v on v.sifra=r.vd and v.vid=r.vid"),
    QStringLiteral("order by 1,2;"),
};

const QStringList statusList = {
    QStringLiteral("select false as sel, d.stt, d.dokid, d.datum, d.rac_datum, d.rac_broj, v.naziv as vrsta, p.naziv as partner, d.info, ('('||k.sifra||') '||k.ime||' '||k.prezime)::char(30) as operater, d.owner_stamp as vreme"),
    QStringLiteral("from (select kid, stt, dokid, vd, vid, datum, rac_datum, rac_broj, case when entitet='P' then sifra else '' end as partner, info::char(60) as info, owner_id, owner_stamp"),
    QStringLiteral("from dokument"),
    QStringLiteral("where kid=$KLIJENT"),
    QStringLiteral("and case when $CHKOBJ    then objekat=$OBJEKAT else true end"),
    QStringLiteral("and case when $CHKVD     then vd=$VD and vid=$VID else true end"),
    QStringLiteral("and case when $CHKPERIOD then (datum>=$DATUMOD and datum<=$DATUMDO) else true end"),
    QStringLiteral("and stt=$STT) d"),
    QStringLiteral("left outer join vd_vid v on v.sifra=d.vd and v.vid=d.vid"),
    QStringLiteral("left outer join partneri p on p.sifra=d.partner"),
    QStringLiteral("left outer join korisnik k on k.sifra=d.owner_id"),
    QStringLiteral("order by d.rac_datum, d.vd, d.dokid;"),
};

// The server's status step: the documents still in the old status move, and the number that
// moved comes back, so a document another workstation moved meanwhile is counted out, not
// reported moved. $1 the firm, $2 the old status, $3 the documents' keys as one array.
const QString statusChange = QStringLiteral("select count(*) filter (where s.promenjen)::int from "
                                            "funkcije.dokument_stt($1, $3::text[], $2) s");

namespace {

const QString kJournalRow =
    QStringLiteral("select d.dokid, (d.objekat||'.'||d.vd||'.'||d.broj)::char(14) as dokument, "
                   "i.naziv::char(20) as vrsta, ") +
    analyticName(QStringLiteral("d")) +
    QStringLiteral(" as partner, d.rac_datum, d.rac_broj, d.dug, d.pot, d.saldo, ('('||k.sifra||') "
                   "'||k.ime||' '||k.prezime)::char(30) as operater, d.owner_stamp as vreme");
const QString kJournalJoins =
    QStringLiteral("left outer join vd_vid   i on i.sifra=d.vd and i.vid=d.vid");
const QString kJournalUsers = QStringLiteral("left outer join korisnik k on k.sifra=d.owner_id");
const QString kJournalOrder = QStringLiteral("order by d.rac_datum, d.dokid collate \"C\"");

// The journal's documents with bound values: the join by the kind's key adds no row, so these
// are the statement's rows.
const QString kJournalDocuments = QStringLiteral(
    "from dokument d join vd_vid i on i.sifra=d.vd and i.vid=d.vid where d.kid=$1 and case when "
    "$2::boolean then (d.rac_datum>=nullif($3,'')::date and d.rac_datum<=nullif($4,'')::date) "
    "else true end and d.stt='K' and i.model<>''");

} // namespace

// The year-long books order by document id (object, kind and number: digits and capitals)
// under "C": the same order, without converting both ids of every comparison of a sort of
// 100,000 rows.
const QStringList journal = {
    QStringLiteral("with d as (select *"),
    QStringLiteral("from dokument"),
    QStringLiteral("where kid=$KLIJENT"),
    QStringLiteral("and case when $CHKPERIOD then (rac_datum>=$DATUMOD and rac_datum<=$DATUMDO) "
                   "else true end"),
    QStringLiteral("and stt='K'),"),
    analyticNames(QStringLiteral("d")),
    kJournalRow,
    QStringLiteral("from d"),
    kJournalJoins,
    kJournalUsers,
    QStringLiteral("where i.model<>''"),
    kJournalOrder + u';',
};

// The names are looked up for the first rows only, after the limit.
const QString journalHead =
    QStringLiteral("with d as (select d.* ") + kJournalDocuments + u' ' + kJournalOrder +
    QStringLiteral(" limit $5),\r\n") + analyticNames(QStringLiteral("d")) +
    QStringLiteral("\r\n") + kJournalRow + QStringLiteral("\r\nfrom d\r\n") + kJournalJoins +
    QStringLiteral("\r\n") + kJournalUsers + QStringLiteral("\r\n") + kJournalOrder;

const QString journalTotals =
    QStringLiteral("select count(*)::int as redova, coalesce(sum(d.dug), 0) as dug, "
                   "coalesce(sum(d.pot), 0) as pot, coalesce(sum(d.saldo), 0) as saldo ") +
    kJournalDocuments;

const QStringList journalLines = {
    QStringLiteral("select dokstav as rbroj, konto, entitet as e, sifra as esifra, analitika(kid,entitet,sifra) as enaziv, rac_broj as racun, rac_datum, rac_valuta, rac_poziv, poziv, dug, pot, csd, kurs, devdug as dev_dug, devpot as dev_pot"),
    QStringLiteral("from gknjiga"),
    QStringLiteral("where kid=$KLIJENT and dokid=$DOKID"),
    QStringLiteral("order by dokstav;"),
};

const QStringList advancePartners = {
    QStringLiteral("select naziv, sifra"),
    QStringLiteral("from partneri"),
    QStringLiteral("where sifra in (select distinct partner from avans where klijent=$KLIJENT)"),
    QStringLiteral("order by naziv;"),
};

// One row per advance invoice (firm, year, document): its rows of other tariffs that differ in
// partner, number or date are not listed again, so its use is counted once.
const QStringList advances = {
    QStringLiteral("select a.godina as god, a.dokid, a.partner as sifra, (a.partner||' '||p.naziv)::char(26) as partner, a.rac_broj::char(14) as rac_broj, a.rac_datum, a.osnovica, a.pdv, a.iznos, case when i.iskoriscen is null then 0 else i.iskoriscen end as iskoriscen, a.iznos-case when i.iskoriscen is null then 0 else i.iskoriscen end as ostatak"),
    QStringLiteral("from (select klijent, min(partner) as partner, godina, dokid, min(rac_broj) as rac_broj, min(rac_datum) as rac_datum, sum(osn_av) as osnovica, sum(pdv_av) as pdv, sum(izn_av) as iznos"),
    QStringLiteral("from avans"),
    QStringLiteral("where klijent=$KLIJENT"),
    QStringLiteral("and tip=$TIP"),
    QStringLiteral("and vrsta='R'"),
    QStringLiteral("and case when $CHKPERIOD  then (rac_datum>=$DATUMOD and rac_datum<=$DATUMDO) else true end"),
    QStringLiteral("and case when $CHKPARTNER then partner=$PARTNER else true end"),
    QStringLiteral("group by klijent, godina, dokid) a"),
    QStringLiteral("left outer join (select klijent, godina, dokid, sum(izn_ko) as iskoriscen"),
    QStringLiteral("from avans"),
    QStringLiteral("where klijent=$KLIJENT"),
    QStringLiteral("and tip=$TIP"),
    QStringLiteral("and vrsta='I'"),
    QStringLiteral("group by klijent, godina, dokid) i on i.klijent=a.klijent and i.godina=a.godina and i.dokid=a.dokid"),
    QStringLiteral("left outer join partneri p on p.sifra=a.partner"),
    QStringLiteral("where case $VRSTA when 'O' then (a.iznos-case when i.iskoriscen is null then 0 else i.iskoriscen end)>0"),
    QStringLiteral("when 'Z' then (a.iznos-case when i.iskoriscen is null then 0 else i.iskoriscen end)=0"),
    QStringLiteral("when 'S' then true end"),
    QStringLiteral("order by a.godina, a.dokid;"),
};

const QStringList advanceUses = {
    QStringLiteral("select lnk_godina as god, (substr(lnk_dokid,1,3)||'.'||substr(lnk_dokid,4,3)||'.'||substr(lnk_dokid,7,6))::char(14) as dokument, (substr(lnk_avans,1,3)||'.'||substr(lnk_avans,4,3)||'.'||substr(lnk_avans,7,6))::char(14) as avans, rac_broj as racun, rac_datum as datum, sum(izn_ko) as iznos"),
    QStringLiteral("from avans"),
    QStringLiteral("where klijent=$KLIJENT and tip=$TIP and vrsta='I' and godina=$GODINA and dokid=$DOKID"),
    QStringLiteral("group by lnk_godina, lnk_dokid, lnk_avans, rac_broj, rac_datum"),
    QStringLiteral("order by lnk_godina, lnk_dokid;"),
};

const QStringList shopObjects = {
    QStringLiteral("select (sifra||' '||naziv)::char(30) as naziv, sifra"),
    QStringLiteral("from mbroj($KLIJENT)"),
    QStringLiteral("where tip='M' and vid in ('1','2');"),
};

const QStringList itemTypes = {
    QStringLiteral("select (sifra||' - '||naziv)::char(30) as naziv, sifra"),
    QStringLiteral("from artikli_tip"),
    QStringLiteral("order by sifra;"),
};

// The shop's objects are read into one list first: as a sub-select the few rows the firm policy
// lets the server expect make it read the year's book once per object. The book rows and the
// previous turnover are told apart by their oid, so "union all" keeps the same rows without
// comparing them; dates, kinds and document ids (digits and capitals) are ordered under "C",
// in the same order, without converting every text of a year's rows.
const QStringList kepuBook = {
    QStringLiteral("with t as (select *"),
    QStringLiteral("from kepu"),
    QStringLiteral("where kid=$KLIJENT"),
    QStringLiteral("and objekat=any(array(select sifra"),
    QStringLiteral("from magacini"),
    QStringLiteral("where klijent=$KLIJENT"),
    QStringLiteral("and (sifra=$OBJEKAT or pripada=$OBJEKAT) ))"),
    QStringLiteral("and tip=$TIP"),
    QStringLiteral("and (datum>=$DATUMOD and datum<=$DATUMDO) ),"),
    analyticNames(QStringLiteral("t")),
    QStringLiteral("select * from ("),
    QStringLiteral("select $DATUMOD::date-1 as datum, 'U'::char(1) as tip, 'XXXXXXXXXXXX'::char(12) as dokid, 'Prethodni promet'::char(20) as naziv, ''::char(20) as partner, ''::char(20) as racun, sum(zaduzenje) as zaduzenje, sum(razduzenje) as razduzenje, 0 as stanje, sum(uplata) as uplata, 0 as oid"),
    QStringLiteral("from kepu"),
    QStringLiteral("where kid=$KLIJENT"),
    QStringLiteral("and objekat=any(array(select sifra"),
    QStringLiteral("from magacini"),
    QStringLiteral("where klijent=$KLIJENT"),
    QStringLiteral("and (sifra=$OBJEKAT or pripada=$OBJEKAT) ))"),
    QStringLiteral("and tip=$TIP"),
    QStringLiteral("and datum<$DATUMOD"),
    QStringLiteral("union all"),
    QStringLiteral("select t.datum, v.tip, t.dokid, v.naziv::char(20) as naziv, ")
        + analyticName(QStringLiteral("t")) + QStringLiteral(" as partner, t.racun, t.zaduzenje, t.razduzenje, 0 as stanje, t.uplata, t.oid"),
    QStringLiteral("from t"),
    QStringLiteral("left outer join vd_vid v on v.sifra=t.vd and v.vid=t.vid"),
    QStringLiteral("where true #OID ) b"),
    QStringLiteral("order by datum, tip collate \"C\" desc, dokid collate \"C\";"),
};

const QStringList pk1Kinds = {
    QStringLiteral("select v.sifra||'.'||v.vid||' '||v.naziv as naziv, v.sifra, v.vid"),
    QStringLiteral("from (select distinct vd, vid from pk1 where kid=$KLIJENT) p"),
    QStringLiteral("left outer join vd_vid v on v.sifra=p.vd and v.vid=p.vid"),
    QStringLiteral("order by v.sifra, v.vid;"),
};

const QStringList pk1Amounts = {
    QStringLiteral("pr_dob_ops"), QStringLiteral("pr_dob_sma"), QStringLiteral("pr_dob_bez"),
    QStringLiteral("pr_usl_ops"), QStringLiteral("pr_usl_sma"), QStringLiteral("pr_usl_bez"),
    QStringLiteral("pr_ostali"),  QStringLiteral("pr_ukupni"),  QStringLiteral("pdv_obr"),
    QStringLiteral("pdv_pre"),    QStringLiteral("pdv_upl"),    QStringLiteral("tr_nab_dob"),
    QStringLiteral("tr_nab_sop"), QStringLiteral("ruc"),        QStringLiteral("pdv"),
    QStringLiteral("pvred"),      QStringLiteral("tr_gr_52"),   QStringLiteral("tr_gr_53"),
    QStringLiteral("tr_gr_56"),   QStringLiteral("tr_ukupni"),  QStringLiteral("tek_upl"),
    QStringLiteral("tek_isp"),
};

namespace {

const char *const kPk1Columns[] = {"kol_4a", "kol_4b", "kol_5", "kol_6a1", "kol_6a2", "kol_6b",
                                   "kol_7", "kol_8", "kol_9", "kol_10", "kol_11", "kol_12",
                                   "kol_13", "kol_14", "kol_15", "kol_16", "kol_17", "kol_18",
                                   "kol_19", "kol_20", "kol_21a", "kol_21b"};

// The 22 sums of the book's columns as the previous turnover's amounts.
void previousSums(QStringList &out)
{
    for (int i = 0; i < 22; ++i) {
        const QString col = QString::fromLatin1(kPk1Columns[i]);
        out << (u"sum(" + col + u")" + QString(8 - col.size(), u' ') + u"as " + pk1Amounts[i] +
                (i < 21 ? u"," : u""));
    }
}

// A period's row with the names of the window's columns.
void periodRow(QStringList &out)
{
    out << QStringLiteral("select p.datum, p.dokid, v.naziv::char(20) as naziv, ") +
               analyticName(QStringLiteral("p")) + QStringLiteral(" as partner, p.racun, ");
    for (int i = 0; i < 22; ++i) {
        const QString col = QString::fromLatin1(kPk1Columns[i]);
        out << (u"p." + col + QString(8 - col.size(), u' ') + u"as " + pk1Amounts[i] +
                (i < 21 ? u"," : u""));
    }
    out << QStringLiteral("from p")
        << QStringLiteral("left outer join vd_vid v on v.sifra=p.vd and v.vid=p.vid");
}

const QString kPreviousHead =
    QStringLiteral("select %1::date-1 as datum, 'XXXXXXXXXXXX'::char(12) as dokid, 'Prethodni "
                   "promet'::char(20) as naziv, ''::char(20) as partner, ''::char(20) as racun,");

// The 60 lines: the previous turnover, then every row of the period. The two parts are joined
// with "union all": two rows equal in every column are two entries of the book, both counted.
QStringList pk1Lines()
{
    QStringList out{QStringLiteral("with p as (select *"),
                    QStringLiteral("from pk1"),
                    QStringLiteral("where kid=$KLIJENT"),
                    QStringLiteral("and case when $CHKVD then vd=$VD and vid=$VID else true end"),
                    QStringLiteral("and (datum>=$DATUMOD and datum<=$DATUMDO) ),"),
                    analyticNames(QStringLiteral("p")),
                    QStringLiteral("select * from ("),
                    kPreviousHead.arg(QStringLiteral("$DATUMOD"))};
    previousSums(out);
    out << QStringLiteral("from pk1") << QStringLiteral("where kid=$KLIJENT")
        << QStringLiteral("and case when $CHKVD then vd=$VD and vid=$VID else true end")
        << QStringLiteral("and datum<$DATUMOD") << QString() << QStringLiteral("union all")
        << QString();
    periodRow(out);
    out << QStringLiteral(") b") << QStringLiteral("order by datum, dokid collate \"C\", naziv;");
    return out;
}

const QString kBookRows = QStringLiteral(
    "from pk1 where kid=$1 and case when $2::boolean then vd=$3 and vid=$4 else true end");

// The book's last rows, newest first, with whole documents only: k is the day and document of
// the row $7 places before the end, and only what sorts after it is read, so the rows of one
// document never lie partly here and partly on a page read later (the book's order leaves
// their own order open). The previous turnover is here when every row is.
QStringList pk1TailLines()
{
    QStringList out{
        QStringLiteral("with k as (select datum, dokid collate \"C\" as dokid ") + kBookRows,
        QStringLiteral("and (datum>=$5::date and datum<=$6::date)"),
        QStringLiteral("order by datum desc, dokid collate \"C\" desc offset $7 limit 1),"),
        QStringLiteral("p as (select * ") + kBookRows,
        QStringLiteral("and (datum>=$5::date and datum<=$6::date)"),
        QStringLiteral("and datum>=coalesce((select datum from k), $5::date)"),
        QStringLiteral("and not exists (select 1 from k where (k.datum, k.dokid)>=(pk1.datum, "
                       "pk1.dokid collate \"C\")) ),"),
        analyticNames(QStringLiteral("p")),
        QStringLiteral("select * from ("),
        kPreviousHead.arg(QStringLiteral("$5"))};
    previousSums(out);
    out << kBookRows << QStringLiteral("and datum<$5::date")
        << QStringLiteral("having not exists (select 1 from k)") << QStringLiteral("union all");
    periodRow(out);
    out << QStringLiteral(") b")
        << QStringLiteral("order by datum desc, dokid collate \"C\" desc, naziv desc;");
    return out;
}

// The count of the book's rows (the previous turnover one of them) and the totals of its columns.
QString pk1TotalsText()
{
    QString out = QStringLiteral(
        "select count(*) filter (where datum>=$5::date and datum<=$6::date) + 1 as redova");
    for (int i = 0; i < 22; ++i)
        out += QStringLiteral(", coalesce(sum(") + QString::fromLatin1(kPk1Columns[i]) +
               QStringLiteral("), 0) as ") + pk1Amounts[i];
    return out + QStringLiteral(" ") + kBookRows +
           QStringLiteral(" and (datum<$5::date or datum<=$6::date)");
}

} // namespace

const QStringList pk1Book = pk1Lines();
const QString pk1Tail = pk1TailLines().join(QStringLiteral("\r\n"));
const QString pk1Totals = pk1TotalsText();

const QStringList vatPlaces = {
    QStringLiteral("select (tip||' '||sifra||' '||naziv)::char(30) as naziv, tip||sifra as sifra"),
    QStringLiteral("from mbroj($KLIJENT)"),
    QStringLiteral("where tip in ('F','O') or (tip='M' and vid<>'9');"),
};

const QStringList vatKinds = {
    QStringLiteral("select (p.vd||'.'||p.vid||' '||coalesce(v.naziv,''))::char(30) as naziv, p.vd||p.vid as sifra"),
    QStringLiteral("from (select distinct vd, vid from pdvnalog where kid=$KLIJENT and tip=$TIP) p"),
    QStringLiteral("left outer join vd_vid v on v.sifra=p.vd and v.vid=p.vid"),
    QStringLiteral("order by 1, 2;"),
};

const QStringList vatTypes = {
    QStringLiteral("select sifra||' '||naziv as naziv, sifra from pdvtip order by sifra;"),
};
const QStringList vatZones = {
    QStringLiteral("select sifra||' '||naziv as naziv, sifra from pdvzona order by sifra;"),
};
const QStringList vatPostingKinds = {
    QStringLiteral("select sifra||' '||naziv as naziv, sifra from pdvvrsta order by sifra;"),
};

namespace {

// The VAT rows of the book's filter whose document is in one status.
QStringList vatRowsIn(const QString &status)
{
    return {
        QStringLiteral("from pdvnalog"),
        QStringLiteral("where kid=$KLIJENT and tip=$TIP"),
        QStringLiteral("and rac_datum>=$DATUMOD and rac_datum<=$DATUMDO and stt='%1'").arg(status),
        QStringLiteral(
            "and case when $CHKOBJEKAT then (mbroj=$MBROJ and objekat=$OBJEKAT) else true end"),
        QStringLiteral("and case when $CHKVD then (vd=$VD and vid=$VID) else true end"),
        QStringLiteral("and case when $CHKZONA then zona=$ZONA else true end"),
        QStringLiteral("and case when $CHKVRSTA then vrsta=$VRSTA else true end")};
}

} // namespace

const QStringList vatBook =
    QStringList{
        // Grouped by the document id under "C" first: the groups are the same, and the sort that
        // forms them mostly decides on that one key without converting it.
        QStringLiteral("with v as (select kid, dokid collate \"C\" as dokid, oj, mbroj, objekat, "
                       "datum, rac_datum, rac_broj, entitet, sifra, vd, vid, vrsta,"),
        QStringLiteral("sum(case when vrsta<>'A' then osnovica else 0 end) as osnovica, sum(porez) "
                       "as porez, sum(priznat) as priznat")} +
    vatRowsIn(QStringLiteral("K")) +
    QStringList{
        QStringLiteral("group by dokid collate \"C\", kid, oj, mbroj, objekat, datum, rac_datum, "
                       "rac_broj, entitet, sifra, vd, vid, vrsta),"),
        analyticNames(QStringLiteral("v")),
        QStringLiteral(
            "select v.dokid, v.datum, v.rac_datum, v.rac_broj, d.naziv as vrsta, v.vrsta as v, ") +
            analyticName(QStringLiteral("v")) +
            QStringLiteral(
                " as partner, v.osnovica, v.porez, v.priznat, v.osnovica+v.porez as iznos"),
        QStringLiteral("from v"),
        QStringLiteral("left outer join vd_vid d on d.sifra=v.vd and d.vid=v.vid"),
        QStringLiteral("order by v.rac_datum, v.vd collate \"C\", v.dokid collate \"C\";"),
    };

const QStringList vatBookPending =
    QStringList{QStringLiteral("select count(distinct dokid)::int")} +
    vatRowsIn(QStringLiteral("N"));

const QStringList vatDocument = {
    QStringLiteral("select tarifa, konto, osnovica, porez, priznat, osnovica+porez as iznos"),
    QStringLiteral("from pdvnalog"),
    QStringLiteral("where kid=$KLIJENT and dokid=$DOKID"),
    QStringLiteral("and (osnovica<>0 or porez<>0 or priznat<>0)"),
    QStringLiteral("order by tarifa;"),
};

} // namespace zpv::knjige::sql
