// Status steps of documents: U to N to K. The server moves a document only from the status the
// list showed, so a document another workstation changed meanwhile is reported, not overwritten.
#include "modules/dokument/dokservices.h"
#include "gui/message.h"
#include "modules/dokument/tdokdokument.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "gui/arkon/ttype.h"
#include "gui/talert.h"
#include "platform/sqltext.h"

namespace zpv::dokument {

namespace {

// Only to ask the user about the step: the server's status step works the next status out.
QString nextStatus(const QString &stt)
{
    return stt == u"U" ? QStringLiteral("N") : stt == u"N" ? QStringLiteral("K") : QString();
}

} // namespace

void TDokDokument::stt()
{
    if (!m_dsHdr || m_dsHdr->rowCount() == 0)
        return;
    const Value status = m_dsHdr->get(Value(QStringLiteral("Stt")));
    const QString dokid = m_dsHdr->get(Value(QStringLiteral("DokId"))).text();
    if (!status.isCharacter()) {
        gui::warning(QStringLiteral("Status dokumenta trenutno nije dostupan."),
                     QStringLiteral("Upozorenje"), this);
        return;
    }
    const QString from = status.text().trimmed();
    const QString to = nextStatus(from);
    if (to.isEmpty()) {
        gui::warning(QStringLiteral("Dokument je u finalnom 'K' statusu."),
                     QStringLiteral("Upozorenje"), this);
        return;
    }
    if (!gui::ask(QStringLiteral("Promena statusa dokumenta\r\n\r\nIz statusa <") + from +
                      QStringLiteral("> u status <") + to + QStringLiteral("> ?"),
                  gui::YesFirst, this))
        return;
    const auto r = shownQuery(
        nullptr, QStringLiteral("select promenjen, stt from funkcije.dokument_stt($1, $2, $3);"),
        {tmb().get(u"Klijent").text(), dokid, from});
    if (!r)
        return;
    const TResult &row = **r;
    if (row.cell(0, 0).logical()) {
        initFilter();
        trazi(dokid);
        showDok();
        return;
    }
    const QString now = row.cell(0, 1).text().trimmed();
    gui::warning(
        now.isEmpty()
            ? QStringLiteral("Dokument je u međuvremenu obrisan na drugoj radnoj stanici.")
            : QStringLiteral("Dokument je u međuvremenu promenjen na drugoj radnoj stanici: "
                             "status je sada <") +
                  now + QStringLiteral(">."),
        QStringLiteral("Upozorenje"), this);
    if (now.isEmpty())
        trazi();
    else
        m_dsHdr->refreshCurrent();
}

void TDokDokument::sttMass()
{
    if (!m_dsHdr || m_dsHdr->rowCount() == 0)
        return;
    const int choice = gui::alertBox(this, QStringLiteral("Pažnja"),
                                     QStringLiteral("Masovna promena statusa odabranih dokumenata ?"),
                                     {QStringLiteral("U(net) -> N(e knjižen)"),
                                      QStringLiteral("N(e knjižen) -> K(njižen)"), QStringLiteral("Odustani")},
                                     12);
    if (choice != 1 && choice != 2)
        return;
    const QString from = choice == 1 ? QStringLiteral("U") : QStringLiteral("N");
    m_marking = true;
    const ValueList numbers = markedValues(*m_dsHdr, QStringLiteral("Broj"), QStringLiteral("Stt"), from);
    m_marking = false;
    if (numbers.empty()) {
        gui::warning(QStringLiteral("Nema odabranih dokumenata."), QStringLiteral("Upozorenje"),
                     this);
        return;
    }
    // The server's status step, which moves only those still in the status the list showed.
    const auto r = shownValue(
        nullptr,
        QStringLiteral(
            "select count(*) filter (where s.promenjen)::int from funkcije.dokument_stt($1::text, "
            "array(select d.dokid::text from dokument d where d.kid=$1::text::bpchar and "
            "d.objekat=$2 and d.vd=$3 and d.broj = any($4::text[])), $5::text) s;"),
        {tmb().get(u"Klijent").text(), tmb().get(u"Sifra").text(), tvd().get(u"Sifra").text(),
         arrayParam(numbers), from});
    if (!r)
        return;
    trazi();
    const int moved = r->toInt();
    const auto count = qsizetype(numbers.size());
    if (moved < count)
        gui::warning(QStringLiteral("Promenjen je status za ") + QString::number(moved) +
                         QStringLiteral(" od ") + QString::number(count) +
                         QStringLiteral(" dokumenata; ostale je u međuvremenu promenila druga "
                                        "radna stanica."),
                     QStringLiteral("Upozorenje"), this);
}

} // namespace zpv::dokument
