// The document window's row lists through the clipboard: the marked documents as a plain
// list, the marked lines as a row list, and a row list pasted into the current document by
// the kind's paste rule (a row of qakcije) inside one transaction.
#include "modules/dokument/dokmethods.h"
#include "modules/dokument/dokservices.h"
#include "modules/dokument/tdokdokument.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "db/transaction.h"
#include "db/tresult.h"
#include "gui/arkon/clipboard.h"
#include "gui/arkon/rowlist.h"
#include "gui/arkon/tquery.h"
#include "platform/sqltext.h"
#include "gui/arkon/ttype.h"
#include "gui/tdsbrowse.h"
#include "platform/globals.h"
#include "gui/message.h"

namespace zpv::dokument {

namespace {

const QString kTitle = QStringLiteral("Pažnja");

const QStringList kRule = {
    QStringLiteral("select cl_rules as pravilo, cl_source as izvor, query as upit"),
    QStringLiteral("from qakcije"),
    QStringLiteral("where vd=$1 and tip='I' and izvor=$2 and cl=True;"),
};

// The names line and one line per marked row of a cursor, leaving it on its first row.
QString markedRows(TPgTable &ds, int &count)
{
    QStringList names;
    QList<int> kept;
    for (int c = 1; c <= ds.colCount(); ++c) {
        const QString name = ds.colName(c).toLower();
        if (name != u"sel" && name != u"oid") {
            names += name;
            kept += c;
        }
    }
    QString text = exportLine(names);
    count = 0;
    for (int r = 1; r <= ds.rowCount(); ++r) {
        ds.goTo(r);
        if (!ds.get(Value(QStringLiteral("sel"))).logical())
            continue;
        ValueList values;
        for (int c : kept)
            values.push_back(ds.get(Value(c)));
        text += exportLine(Value::array(std::move(values)));
        ++count;
    }
    ds.goTop();
    return text;
}

void copied(TDokDokument &w, const QString &text, int count)
{
    clipboardPut(text);
    gui::inform(QStringLiteral("Kopirano ") + QString::number(count) + QStringLiteral(" stavki."),
                kTitle, &w);
}

Value hdrCopy(TDokDokument &w, std::span<const Value>)
{
    TPgTable *ds = w.dsHdr();
    if (!ds || ds->rowCount() == 0)
        return {};
    int count = 0;
    const QString text = markedRows(*ds, count);
    // The grid and the window follow the list back to its first row.
    if (w.brwHdr())
        w.brwHdr()->refreshAll();
    w.nav();
    copied(w, text, count);
    return {};
}

Value bdyCopy(TDokDokument &w, std::span<const Value>)
{
    TPgTable *ds = w.dsBdy();
    if (!ds || ds->rowCount() == 0 || !w.dsHdr())
        return {};
    const TType &vd = w.tvd();
    const TType &mb = w.tmb();
    RowListHeader h;
    h.klijent = member(globalVariable(u"SysKli"), u"Sifra").text();
    h.objekat = mb.get(u"Sifra").text();
    h.maska = mb.get(u"Maska").text();
    h.vd = vd.get(u"Sifra").text();
    h.vid = vd.get(u"Vid").text();
    h.broj = w.dsHdr()->get(Value(QStringLiteral("broj"))).text();
    int count = 0;
    const QString text = rowListHeaderLine(h) + markedRows(*ds, count);
    // Both line grids show the first line, where the cursor now stands.
    for (TDsBrowse *grid : {w.brwBdy(), w.brwDokBdy()})
        if (grid)
            grid->refreshAll();
    copied(w, text, count);
    return {};
}

// The rule's checks in their order; the first that fails refuses the paste.
bool rulePasses(const QString &rules, const RowListHeader &h, const TType &vd, const TType &mb)
{
    for (const QString &name : rules.split(u';')) {
        bool ok = true;
        if (name == u"klijent")
            ok = h.klijent == mb.get(u"Klijent").text();
        else if (name == u"objekat")
            ok = h.objekat == mb.get(u"Sifra").text();
        else if (name == u"maska")
            ok = h.maska == mb.get(u"Maska").text() || h.maska == vd.get(u"Config").text().trimmed();
        else if (name == u"vd")
            ok = h.vd == vd.get(u"Sifra").text();
        else if (name == u"vid")
            ok = h.vid == vd.get(u"Vid").text();
        if (!ok)
            return false;
    }
    return true;
}

void setPrefixed(TQuery &q, const QString &prefix, const TType &from)
{
    for (int i = 0; i < from.count(); ++i)
        q.setParam(QString(prefix + from.nameAt(i)), from.valueAt(i));
}

Value bdyPaste(TDokDokument &w, std::span<const Value>)
{
    TPgTable *lines = w.dsBdy();
    TPgTable *hdr = w.dsHdr();
    if (!lines || !hdr || hdr->rowCount() == 0)
        return {};
    const RowListRead read = readRowList(clipboardGet());
    if (read.kind == RowListRead::NotARowList) {
        gui::inform(QStringLiteral("Prazan ClipBoard."), kTitle, &w);
        return {};
    }
    if (read.kind == RowListRead::Malformed) {
        gui::warning(QStringLiteral("Neispravan sadržaj ClipBoard-a: ") + read.error, kTitle, &w);
        return {};
    }
    const RowListHeader &h = read.list.header;
    const TType &vd = w.tvd();
    const TType &mb = w.tmb();

    const auto found = shownRows(kRule, {boundText(vd.get(u"Sifra")), h.vd});
    if (!found || !found->exist()) {
        gui::warning(QStringLiteral("Nedefinisano pravilo uvoza stavki."), kTitle, &w);
        return {};
    }
    const QString rules = found->cell(0, 0).text();
    const QString source = found->cell(0, 1).text();
    const QString statement = found->cell(0, 2).text();
    if (!rulePasses(rules, h, vd, mb)) {
        gui::warning(QStringLiteral("Parametri uvoza nisu zadovoljeni."), kTitle, &w);
        return {};
    }

    // The pasted header and the document's own values reach SQL only as literals.
    if (const QStringList raw = sql::rawPlaceholders(statement, {QStringLiteral("HDR."), QStringLiteral("VD."),
                                                                 QStringLiteral("MB."), QStringLiteral("CLP.")});
        !raw.isEmpty()) {
        gui::warning(
            QStringLiteral(
                "Pravilo uvoza umeće vrednost @%1 kao tekst naredbe; vrednosti se navode sa $.")
                .arg(raw.first()),
            kTitle, &w);
        return {};
    }
    TQuery q(statement);
    q.setParam(u"DataSource", QString(source).remove(u';'));
    q.setParam(u"Dst_Tabela", vd.get(u"Tabela"));
    q.setParam(u"Src_Tabela", QString(QStringLiteral("( ") + rowListQuery(read.list) + QStringLiteral(" ) r")));
    setPrefixed(q, QStringLiteral("VD."), vd);
    setPrefixed(q, QStringLiteral("MB."), mb);
    for (int c = 1; c <= hdr->colCount(); ++c)
        q.setParam(QString(QStringLiteral("HDR.") + hdr->colName(c)), hdr->get(Value(c)));
    TType clp;
    clp.set(u"Klijent", h.klijent);
    clp.set(u"Objekat", h.objekat);
    clp.set(u"Maska", h.maska);
    clp.set(u"Vd", h.vd);
    clp.set(u"Vid", h.vid);
    clp.set(u"Broj", h.broj);
    setPrefixed(q, QStringLiteral("CLP."), clp);
    const QString filled = q.result();

    // All rows or none: a statement failing on some row leaves the document as it was.
    const Result<void> done = writeTogether([&filled](Transaction &tx) -> Result<void> {
        if (auto r = tx.exec(filled); !r)
            return r.error();
        return {};
    });
    if (!done) {
        showDbError(&w, done.error());
        gui::warning(QStringLiteral("Akcija uvoza nije uspela.\r\n") + filled, kTitle, &w);
        return {};
    }
    lines->refresh();
    if (w.dsSum())
        w.dsSum()->refresh();
    hdr->refreshCurrent(); // the list's totals follow the lines
    w.setChanged(true);
    return {};
}

const DynMethod<TDokDokument> kMethods[] = {
    {"HdrCopy", &hdrCopy},
    {"BdyCopy", &bdyCopy},
    {"BdyPaste", &bdyPaste},
};

} // namespace

DokMethods clipboardMethods()
{
    return kMethods;
}

} // namespace zpv::dokument
