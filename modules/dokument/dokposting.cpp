// The document window's re-posting, reversal and cloning of documents. The accounting is the
// server's (kontiranje_vise, dokument_storno, dokument_klon); the window picks the documents, asks
// and says how it went.
#include "modules/dokument/dokmethods.h"
#include "db/shownquery.h"
#include "gui/message.h"
#include "modules/dokument/dokservices.h"
#include "modules/dokument/tdokdokument.h"

#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "gui/arkon/ttype.h"
#include "platform/sqltext.h"
#include "modules/sifarnik/formkit.h"

#include <functional>

namespace zpv::dokument {

namespace {

// All the documents in one call, which posts them all or none.
const QString kPost =
    QStringLiteral("select dokid, knjizen from kontiranje_vise($1::text, array("
                   "select dokid::text from dokument"
                   " where kid=$1 and objekat=$2 and vd=$3 and broj = any($4::text[])));");

const QString kStorno = QStringLiteral("select dokument_storno($1, $2, NULL);");
const QString kKlon = QStringLiteral("select dokument_klon($1, $2, NULL);");

const QString kCrLf2 = QStringLiteral("\r\n\r\n");

bool hasRows(const TDokDokument &w)
{
    return w.dsHdr() && w.dsHdr()->rowCount() > 0;
}

QString column(const TDokDokument &w, const char *name)
{
    return w.dsHdr()->get(Value(QString::fromLatin1(name))).text().trimmed();
}

// ALERTBOX "Pažnja" with "Ne" and "Da": only "Da" goes on.
bool alertYes(TDokDokument &w, const QString &text)
{
    return gui::ask(text, QStringLiteral("Pažnja"), &w);
}

// Walks the list from the top, then puts the cursor back on the row it was on; the marks stay.
void eachRow(TDokDokument &w, const std::function<void()> &visit)
{
    TPgTable &ds = *w.dsHdr();
    const int at = ds.recNo();
    w.setMarking(true);
    for (int r = 1; r <= ds.rowCount(); ++r) {
        ds.goTo(r);
        visit();
    }
    ds.goTo(at);
    w.setMarking(false);
}

// Posts the documents of the window's place and kind whose numbers are listed in one
// statement; answers the rows found, -1 when it failed (a refusal is shown, and its words
// are kept in `server` for the closing message).
int post(TDokDokument &w, const QStringList &numbers, QString &server)
{
    const auto r = shownQuery(nullptr, kPost,
                              {w.tmb().get(u"Klijent").text(), w.tmb().get(u"Sifra").text(),
                               w.tvd().get(u"Sifra").text(), boundArray(numbers)});
    if (!r) {
        server = failureText(r.error());
        return -1;
    }
    return (*r)->exist() ? (*r)->rows() : -1;
}

void postFailed(const QString &server)
{
    showFailure(QStringLiteral("Operacija ReKontiranja nije uspela.") + kCrLf2 + server);
}

// The new document's key from a server function over one document; empty when it made none
// (a refusal is shown, and its words are kept in `server`).
QString callById(TDokDokument &w, const QString &sql, const QString &dokid, QString &server)
{
    const auto v = shownQuery(nullptr, sql, {w.tmb().get(u"Klijent").text(), dokid});
    if (!v) {
        server = failureText(v.error());
        return {};
    }
    return (*v)->exist() ? (*v)->cell(0, 0).text().trimmed() : QString();
}

void reKont(TDokDokument &w)
{
    if (!hasRows(w))
        return;
    const QString stt = column(w, "Stt");
    if (stt != u"N" && stt != u"K") {
        gui::warning(QStringLiteral("ReKontiranje dokumenta nije dozvoljeno u ovom statusu !"),
                     QStringLiteral("Upozorenje"), &w);
        return;
    }
    if (!gui::ask(QStringLiteral("ReKontirati dokument ?"), gui::YesFirst, &w))
        return;
    QString server;
    if (post(w, {column(w, "Broj")}, server) > 0)
        gui::inform(QStringLiteral("Dokument uspesno rekontiran."), QStringLiteral("Obaveštenje"),
                    &w);
    else
        postFailed(server);
}

void reKontMass(TDokDokument &w)
{
    if (!hasRows(w))
        return;
    QStringList numbers;
    eachRow(w, [&] {
        const QString stt = column(w, "Stt");
        if ((stt == u"N" || stt == u"K") && w.dsHdr()->get(Value(QStringLiteral("Sel"))).logical())
            numbers << column(w, "Broj");
    });
    if (numbers.isEmpty()) {
        gui::warning(QStringLiteral("Nema odabranih dokumenata za ReKontiranje !"),
                     QStringLiteral("Upozorenje"), &w);
        return;
    }
    if (!gui::ask(QStringLiteral("ReKontirati odabrana dokumenta ?"), gui::YesFirst, &w))
        return;
    QString server;
    const int rows = post(w, numbers, server);
    if (rows > 0)
        gui::inform(QStringLiteral("Ukupno ReKontirano ") + QString::number(rows) +
                        QStringLiteral(" dokumenata."),
                    QStringLiteral("Obaveštenje"), &w);
    else
        postFailed(server);
}

void storno(TDokDokument &w)
{
    if (!hasRows(w))
        return;
    if (w.dsHdr()->get(Value(QStringLiteral("Stt"))).text() != u"K") {
        showFailure(QStringLiteral("Operacija Storna je moguća samo u 'K' statusu dokumenta."));
        return;
    }
    const QString dokid = column(w, "DokId");
    if (!alertYes(w, QStringLiteral("Stornirati dokument ") + sifarnik::dokIdInText(dokid) +
                         QStringLiteral(" ?")))
        return;
    QString server;
    const QString novi = callById(w, kStorno, dokid, server);
    if (!novi.isEmpty())
        gui::inform(QStringLiteral("Dokument ") + sifarnik::dokIdInText(dokid) +
                        QStringLiteral(" uspesno storniran pod brojem ") +
                        sifarnik::dokIdInText(novi) + u'.',
                    QStringLiteral("Obaveštenje"), &w);
    else
        showFailure(QStringLiteral("Operacija Storna dokumenta nije uspela.") + kCrLf2 + server);
}

void stornoMass(TDokDokument &w)
{
    if (!hasRows(w))
        return;
    QStringList ids;
    eachRow(w, [&] {
        if (w.dsHdr()->get(Value(QStringLiteral("Sel"))).logical()
            && w.dsHdr()->get(Value(QStringLiteral("Stt"))).text() == u"K")
            ids << column(w, "DokId");
    });
    if (ids.isEmpty()) {
        gui::warning(QStringLiteral("Nema dokumenata za storniranje."), QStringLiteral("Pažnja"),
                     &w);
        return;
    }
    if (!alertYes(w, QStringLiteral("Stornirati listu od ") + QString::number(ids.size()) + QStringLiteral(" dokumenata ?")))
        return;
    int done = 0;
    for (const QString &dokid : std::as_const(ids)) {
        QString server;
        if (!callById(w, kStorno, dokid, server).isEmpty())
            ++done;
        else
            gui::warning(QStringLiteral("Operacija storna dokumenta ") +
                             sifarnik::dokIdInText(dokid) + QStringLiteral(" neuspesna."),
                         QStringLiteral("Pažnja"), &w);
    }
    gui::inform(QStringLiteral("Operacija storniranja uspesno izvedena nad ") +
                    QString::number(done) + QStringLiteral(" dokumenata."),
                QStringLiteral("Pažnja"), &w);
}

void klon(TDokDokument &w)
{
    if (!hasRows(w))
        return;
    const QString dokid = column(w, "DokId");
    if (!alertYes(w, QStringLiteral("Klonirati dokument ") + sifarnik::dokIdInText(dokid) +
                         QStringLiteral(" ?")))
        return;
    QString server;
    const QString novi = callById(w, kKlon, dokid, server);
    if (novi.isEmpty())
        gui::warning(QStringLiteral("Operacija kloniranja dokumenta ") +
                         sifarnik::dokIdInText(dokid) + QStringLiteral(" neuspesna."),
                     QStringLiteral("Pažnja"), &w);
    else
        gui::inform(QStringLiteral("Dokument ") + sifarnik::dokIdInText(dokid) +
                        QStringLiteral(" uspesno kloniran pod brojem ") +
                        sifarnik::dokIdInText(novi) + u'.',
                    QStringLiteral("Pažnja"), &w);
}

template<void (*F)(TDokDokument &)>
Value run(TDokDokument &w, std::span<const Value>)
{
    F(w);
    return Value();
}

const DynMethod<TDokDokument> kMethods[] = {
    {"ReKont", run<reKont>},
    {"ReKontMass", run<reKontMass>},
    {"Storno", run<storno>},
    {"StornoMass", run<stornoMass>},
    {"Klon", run<klon>},
    {"Ispravka", [](TDokDokument &, std::span<const Value>) -> Value { return Value(); }},
};

} // namespace

DokMethods postingMethods()
{
    return kMethods;
}

} // namespace zpv::dokument
