#include "modules/robno/robnolista.h"

#include "modules/robno/nabavkarules.h"

#include "gui/arkon/rowlist.h"
#include "platform/sqltext.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace zpv::robno {

const QStringList &stockListPlaceholder()
{
    static const QStringList q = {QStringLiteral(
        "select false as stt, ''::char(6) as id, ''::char(6) as sifra, ''::char(13) as barkod, "
        "''::char($ARTLEN) as naziv, ''::char(3) as jm, 0 as stanje, 0 as cena, 0 as trzisna, 0 as planska, "
        "'RSD'::char(3) as csd, 0 as csd_cena, 0 as iznos, 0 as nabavna, 0 as znabavna, 0 as zmarprc, 0 as oid;")};
    return q;
}

const QStringList &stockListQuery()
{
    static const QStringList q = {
        QStringLiteral("select false as stt,"),
        QStringLiteral("art_id as id,"),
        QStringLiteral("art_sifra as sifra,"),
        QStringLiteral("art_barkod as barkod,"),
        QStringLiteral("art_naziv::char($ARTLEN) as naziv,"),
        QStringLiteral("art_jm as jm,"),
        QStringLiteral("case when $CHKSTANJE=false then lag_stanje"),
        QStringLiteral("when $CHKSTANJE=true and $STANJE='K' then lag_knj_stanje"),
        QStringLiteral("when $CHKSTANJE=true and $STANJE='N' then lag_rez_stanje end as stanje,"),
        QStringLiteral("lag_cena as cena,"),
        QStringLiteral("lag_trzisna as trzisna,"),
        QStringLiteral("lag_planska as planska,"),
        QStringLiteral("lag_csd as csd,"),
        QStringLiteral("lag_csd_cena as csd_cena,"),
        QStringLiteral("case when $CHKSTANJE=false then lag_stanje"),
        QStringLiteral("when $CHKSTANJE=true and $STANJE='K' then lag_knj_stanje"),
        QStringLiteral("when $CHKSTANJE=true and $STANJE='N' then lag_rez_stanje end*lag_cena  as iznos,"),
        QStringLiteral("lag_nabavna as nabavna,"),
        QStringLiteral("rob_znabavna as znabavna,"),
        QStringLiteral("rob_zmarprc as zmarprc"),
        QStringLiteral("from vw_lager"),
        QStringLiteral("where kli_sifra=$KLIJENT and kli_magacin=$MAGACIN @FILTER;"),
    };
    return q;
}

const QStringList &labelListQuery()
{
    // The inner select takes `*`: the table's own oid column is the row id.
    static const QStringList q = {
        QStringLiteral("select e.sifra as id, a.orgsifra as sifra, a.naziv, a.barkod, a.jm, e.cena, e.oid"),
        QStringLiteral("from (select * from etikete where kid=$KLIJENT and magacin=$MAGACIN #OID) e"),
        QStringLiteral("left outer join artikli a on a.maska=$MASKA and a.sifra=e.sifra"),
        QStringLiteral("order by a.orgsifra;"),
    };
    return q;
}

const QString &labelScanQuery()
{
    static const QString q = QStringLiteral(
        "select a.sifra as id, l.cena"
        " from (select distinct r->>0 as id, (r->>1)::numeric as cena from "
        "json_array_elements($4::json) r) r"
        " left outer join artikli a on a.maska=$1 and (a.orgsifra=r.id or a.barkod=r.id)"
        " left outer join lager   l on l.kid=$2 and l.magacin=$3 and l.sifra=a.sifra;");
    return q;
}

bool isComparison(const QString &sign)
{
    static const QStringList signs = {QStringLiteral(">"),  QStringLiteral("<"),  QStringLiteral("="),
                                      QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">=")};
    return signs.contains(sign);
}

StockSearch stockSearch(const StockFilter &f)
{
    StockSearch out;
    const auto line = [&out](const char *text) { out.fragment += QLatin1String(text) + QStringLiteral("\r\n"); };
    const auto param = [&out](const char *name, const Value &v) { out.params.append({QString::fromLatin1(name), v}); };

    if (const CodeList codes = f.sifra ? codeList(f.sifraText) : CodeList(); codes.sifra) {
        line("and (art_sifra in (@SIFLISTA))");
        param("SifLista", Value(codes.list));
    } else if (codes.org) {
        line("and (art_grp in (@ORGLISTA))");
        param("OrgLista", Value(codes.list));
    }
    if (f.naziv && !f.nazivText.trimmed().isEmpty()) {
        // The accent-free form matches every name the exact line matches, and the catalogue's
        // trigram index serves it: without it every item of the catalogue is compared.
        line("and (to_ascii(art_naziv) ilike to_ascii('%@NAZIV%'))");
        line("and (art_naziv ilike '%@NAZIV%')");
        param("Naziv", Value(f.nazivText.trimmed()));
    }
    if (f.barkod && !f.barkodText.trimmed().isEmpty()) {
        line("and (art_id = (select sifra from artikli_bkd where maska=$MASKA and barkod=$BARKOD))");
        param("Barkod", Value(f.barkodText.trimmed()));
    }
    if (f.grupa && !f.grupaValue.isNil() && !f.grupaValue.toDisplayString().isEmpty()) {
        line("and (art_id in (select sifra from artikli_lnk where maska=$MASKA and grupa=$GRUPA))");
        param("Grupa", f.grupaValue);
    }
    if (f.dobav && !f.dobavValue.isNil() && !f.dobavValue.toDisplayString().isEmpty()) {
        line("and (art_id in (select distinct sifra from rpromet where kid=$KLIJENT and magacin=$MAGACIN "
             "and ent_klasa='P' and ent_sifra=$DOBAV))");
        param("Dobav", f.dobavValue);
    }
    if (f.proizv && !f.proizvValue.isNil() && !f.proizvValue.toDisplayString().isEmpty()) {
        line("and (art_proiz=$PROIZV)");
        param("Proizv", f.proizvValue);
    }
    if (f.tip) {
        line("and (art_tip=$TIP)");
        param("Tip", f.tipValue);
    }
    if (f.tarifa) {
        line("and (art_tarifa=$TARIFA)");
        param("Tarifa", f.tarifaValue);
    }
    param("ChkStanje", Value(f.stanje));
    param("Stanje", Value(f.stanjeDeo));
    const bool booked = f.stanjeDeo == u"K";
    const bool unbooked = f.stanjeDeo == u"N";
    if (f.zaliha && isComparison(f.zalihaZnak)) {
        if (!f.stanje)
            line("and (lag_stanje @ZNAK @VRED)");
        else if (booked)
            line("and (lag_knj_stanje @ZNAK @VRED)");
        else if (unbooked)
            line("and (lag_rez_stanje @ZNAK @VRED)");
        param("Znak", Value(f.zalihaZnak));
        param("Vred", Value(f.zalihaVred == u"alarm" ? QStringLiteral("lag_alarm")
                            : f.zalihaVred == u"def" ? sqlNumber(f.zalihaBroj)
                                                     : QStringLiteral("0")));
    }
    if (f.ulaz && isComparison(f.ulazZnak)) {
        if (!f.stanje)
            line("and ((lag_knj_ulaz+lag_rez_ulaz) @UZNAK @UVRED)");
        else if (booked)
            line("and (lag_knj_ulaz @UZNAK @UVRED)");
        else if (unbooked)
            line("and (lag_rez_ulaz @UZNAK @UVRED)");
        param("UZnak", Value(f.ulazZnak));
        param("UVred", Value(sqlNumber(f.ulazBroj)));
    }
    if (f.izlaz && isComparison(f.izlazZnak)) {
        if (!f.stanje)
            line("and ((lag_knj_izlaz+lag_rez_izlaz) @IZNAK @IVRED)");
        else if (booked)
            line("and (lag_knj_izlaz @IZNAK @IVRED)");
        else if (unbooked)
            line("and (lag_rez_izlaz @IZNAK @IVRED)");
        param("IZnak", Value(f.izlazZnak));
        param("IVred", Value(sqlNumber(f.izlazBroj)));
    }
    const struct
    {
        int state;
        const char *off;
        const char *on;
    } flags[] = {{f.sttUlaz, "and (lag_stt_ulaz=false)", "and (lag_stt_ulaz=true)"},
                 {f.sttIzlaz, "and (lag_stt_izlaz=false)", "and (lag_stt_izlaz=true)"},
                 {f.sttObj, "and (lag_stt=false)", "and (lag_stt=true)"},
                 {f.sttGen, "and (art_stt=false)", "and (art_stt=true)"}};
    for (const auto &flag : flags) {
        if (flag.state == 0)
            line(flag.off);
        else if (flag.state == 1)
            line(flag.on);
    }
    return out;
}

std::pair<QDate, QDate> stockListPeriod(QDate today, int year)
{
    const QDate end = today.year() != year ? QDate(year, 12, 31) : today;
    const QDate back = end.addDays(-60);
    return {back.year() < year ? QDate(year, 1, 1) : back, end};
}

QString listStatuses(bool u, bool n, bool k)
{
    QStringList out;
    if (u)
        out += QStringLiteral("'U'");
    if (n)
        out += QStringLiteral("'N'");
    if (k)
        out += QStringLiteral("'K'");
    return out.join(u',');
}

int reportOrder(const QString &sort)
{
    const QString s = sort.toLower();
    if (s.contains(u"sifra"))
        return 1;
    if (s.contains(u"naziv"))
        return 2;
    if (s.contains(u"barkod"))
        return 3;
    return 1;
}

namespace {

bool isPrice(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*\\d+(\\.\\d+)?\\s*$"));
    return number.match(text).hasMatch();
}

} // namespace

LabelPaste readLabelPaste(const QString &text, const QString &firm, const QString &object,
                          const QString &catalogue)
{
    LabelPaste out;
    if (text.isEmpty())
        return out;
    const RowListRead read = readRowList(text);
    if (read.kind == RowListRead::NotARowList) {
        out.kind = LabelPaste::WrongSource;
        return out;
    }
    if (read.kind == RowListRead::Malformed) {
        out.kind = LabelPaste::BadFormat;
        out.message = read.error;
        return out;
    }
    const RowList &list = read.list;
    if (list.rows.isEmpty())
        return out;
    const RowListHeader &h = list.header;
    if (h.klijent == firm && h.vd == u"SCP" && h.vid == u"4") {
        // Row number, scanned code, value; the value only tells pairs apart.
        int line = 2;
        for (const QStringList &row : list.rows) {
            ++line;
            const QString code = row.value(1).trimmed();
            bool ok = false;
            const double value = row.value(2).trimmed().toDouble(&ok);
            if (code.isEmpty() || !ok) {
                out.kind = LabelPaste::BadRow;
                out.message = code.isEmpty() ? QStringLiteral("Red %1 nema šifru artikla.").arg(line)
                                             : QStringLiteral("Red %1: vrednost \"%2\" nije broj.")
                                                   .arg(line).arg(row.value(2));
                out.scans.clear();
                return out;
            }
            out.scans.append({code, value});
        }
        out.kind = LabelPaste::Terminal;
        return out;
    }
    if (h.klijent != firm || h.objekat != object || h.maska != catalogue) {
        out.kind = LabelPaste::WrongSource;
        return out;
    }
    const qsizetype id = list.columns.indexOf(QStringLiteral("id"));
    qsizetype price = -1;
    for (const char *name : {"trzisna", "pcena", "cena"}) {
        price = list.columns.indexOf(QString::fromLatin1(name));
        if (price >= 0)
            break;
    }
    if (id < 0 || price < 0) {
        out.kind = LabelPaste::BadFormat;
        return out;
    }
    int line = 2;
    for (const QStringList &row : list.rows) {
        ++line;
        const QString key = row.value(id);
        const QString cena = row.value(price);
        if (key.trimmed().isEmpty() || !isPrice(cena)) {
            out.kind = LabelPaste::BadRow;
            out.message = key.trimmed().isEmpty()
                              ? QStringLiteral("Red %1 nema šifru artikla.").arg(line)
                              : QStringLiteral("Red %1: cena \"%2\" nije broj.").arg(line).arg(cena);
            out.rows.clear();
            return out;
        }
        out.rows.append({key, cena});
    }
    out.kind = LabelPaste::Columns;
    return out;
}

QString scanList(const QList<std::pair<QString, double>> &scans)
{
    QJsonArray entries;
    for (const auto &[code, value] : scans)
        entries.append(QJsonArray{code, value});
    return QString::fromUtf8(QJsonDocument(entries).toJson(QJsonDocument::Compact));
}

const QString &labelUpsert()
{
    static const QString q = QStringLiteral(
        "insert into etikete (kid,magacin,sifra,cena)"
        " select $1, $2, r->>0, (r->>1)::numeric from json_array_elements($3::json) r"
        " on conflict (kid,magacin,sifra) do update set cena=excluded.cena;");
    return q;
}

QString labelRows(const QList<std::pair<QString, Value>> &rows)
{
    QHash<QString, qsizetype> seen;
    QList<std::pair<QString, Value>> kept;
    for (const auto &[key, price] : rows) {
        if (key.trimmed().isEmpty())
            continue;
        if (const auto it = seen.constFind(key); it != seen.cend()) {
            kept[*it].second = price;
            continue;
        }
        seen.insert(key, kept.size());
        kept.append({key, price});
    }
    if (kept.isEmpty())
        return {};
    QJsonArray values;
    for (const auto &[key, price] : kept) {
        const QJsonValue cena = price.isNumber() ? QJsonValue(price.number())
                                : price.isNil()  ? QJsonValue()
                                                 : QJsonValue(price.text().trimmed());
        values.append(QJsonArray{key, cena});
    }
    return QString::fromUtf8(QJsonDocument(values).toJson(QJsonDocument::Compact));
}

} // namespace zpv::robno
