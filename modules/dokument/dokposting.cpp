// The document window's re-posting, reversal and cloning of documents. The accounting is the
// server's (kontiranje_vise, dokument_storno, dokument_klon); the window picks the documents, asks
// and says how it went.
#include "modules/dokument/dokmethods.h"
#include "db/shownquery.h"
#include "gui/message.h"
#include "modules/dokument/dokservices.h"
#include "modules/dokument/tdokdokument.h"

#include "db/pgquery.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "gui/arkon/ttype.h"
#include "platform/sqltext.h"

#include <functional>

namespace zpv::dokument {

namespace {

// All the documents in one call, which posts them all or none.
const QStringList kPost = {
    QStringLiteral("select dokid, knjizen from kontiranje_vise($KID, array("),
    QStringLiteral("select dokid::text from dokument"),
    QStringLiteral("where kid=$KID and objekat=$OBJEKAT and vd=$VD and broj in (@LISTA)));"),
};

const QStringList kStorno = {QStringLiteral("select dokument_storno($KLIJENT,$DOKID,NULL);")};
const QStringList kKlon = {QStringLiteral("select dokument_klon($KLIJENT,$DOKID,NULL);")};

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

// The second element of the connection's last error: the server's own words.
QString lastServerText()
{
    auto pg = defaultConnection();
    return pg ? pg->lastError().value(1) : QString();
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

// Posts the documents of the window's place and kind whose numbers are listed (quoted
// literals, comma separated) in one statement; answers the rows found, -1 when it failed.
int post(TDokDokument &w, const QString &list)
{
    auto r = useQuery(kPost, {{QStringLiteral("Kid"), w.tmb().get(u"Klijent")},
                              {QStringLiteral("Objekat"), w.tmb().get(u"Sifra")},
                              {QStringLiteral("Vd"), w.tvd().get(u"Sifra")},
                              {QStringLiteral("Lista"), list}});
    const int rows = r && r->exist() ? r->rows() : -1;
    if (r)
        PGCLOSE(r);
    return rows;
}

void postFailed(TDokDokument &)
{
    showFailure(QStringLiteral("Operacija ReKontiranja nije uspela.") + kCrLf2 + lastServerText());
}

QString callById(TDokDokument &w, const QStringList &lines, const QString &dokid)
{
    const Value v = getValue(lines, {{QStringLiteral("Klijent"), w.tmb().get(u"Klijent")},
                                     {QStringLiteral("DokId"), dokid}});
    return v.isCharacter() ? v.text().trimmed() : QString();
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
    if (post(w, sql::textLiteral(column(w, "Broj"))) > 0)
        gui::inform(QStringLiteral("Dokument uspesno rekontiran."), QStringLiteral("Obaveštenje"),
                    &w);
    else
        postFailed(w);
}

void reKontMass(TDokDokument &w)
{
    if (!hasRows(w))
        return;
    QStringList numbers;
    eachRow(w, [&] {
        const QString stt = column(w, "Stt");
        if ((stt == u"N" || stt == u"K") && w.dsHdr()->get(Value(QStringLiteral("Sel"))).logical())
            numbers << sql::textLiteral(column(w, "Broj"));
    });
    if (numbers.isEmpty()) {
        gui::warning(QStringLiteral("Nema odabranih dokumenata za ReKontiranje !"),
                     QStringLiteral("Upozorenje"), &w);
        return;
    }
    if (!gui::ask(QStringLiteral("ReKontirati odabrana dokumenta ?"), gui::YesFirst, &w))
        return;
    const int rows = post(w, numbers.join(u','));
    if (rows > 0)
        gui::inform(QStringLiteral("Ukupno ReKontirano ") + QString::number(rows) +
                        QStringLiteral(" dokumenata."),
                    QStringLiteral("Obaveštenje"), &w);
    else
        postFailed(w);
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
    if (!alertYes(w, QStringLiteral("Stornirati dokument ") + dokIdInText(dokid) +
                         QStringLiteral(" ?")))
        return;
    const QString novi = callById(w, kStorno, dokid);
    if (!novi.isEmpty())
        gui::inform(QStringLiteral("Dokument ") + dokIdInText(dokid) +
                        QStringLiteral(" uspesno storniran pod brojem ") + dokIdInText(novi) + u'.',
                    QStringLiteral("Obaveštenje"), &w);
    else
        showFailure(QStringLiteral("Operacija Storna dokumenta nije uspela.") + kCrLf2 +
                    lastServerText());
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
        message(&w, QStringLiteral("Pažnja"), QStringLiteral("Nema dokumenata za storniranje."));
        return;
    }
    if (!alertYes(w, QStringLiteral("Stornirati listu od ") + QString::number(ids.size()) + QStringLiteral(" dokumenata ?")))
        return;
    int done = 0;
    for (const QString &dokid : std::as_const(ids)) {
        if (!callById(w, kStorno, dokid).isEmpty())
            ++done;
        else
            message(&w, QStringLiteral("Pažnja"),
                    QStringLiteral("Operacija storna dokumenta ") + dokIdInText(dokid) +
                        QStringLiteral(" neuspesna."));
    }
    message(&w, QStringLiteral("Pažnja"),
            QStringLiteral("Operacija storniranja uspesno izvedena nad ") + QString::number(done) + QStringLiteral(" dokumenata."));
}

void klon(TDokDokument &w)
{
    if (!hasRows(w))
        return;
    const QString dokid = column(w, "DokId");
    if (!alertYes(w, QStringLiteral("Klonirati dokument ") + dokIdInText(dokid) +
                         QStringLiteral(" ?")))
        return;
    const QString novi = callById(w, kKlon, dokid);
    if (novi.isEmpty())
        message(&w, QStringLiteral("Pažnja"),
                QStringLiteral("Operacija kloniranja dokumenta ") + dokIdInText(dokid) +
                    QStringLiteral(" neuspesna."));
    else
        message(&w, QStringLiteral("Pažnja"),
                QStringLiteral("Dokument ") + dokIdInText(dokid) +
                    QStringLiteral(" uspesno kloniran pod brojem ") + dokIdInText(novi) + u'.');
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
