// Deleting documents and lines: one by the form's delete script, inside one transaction; the
// marked ones by one statement. Posted documents are kept by the mass deletion.
#include "modules/dokument/dokformdialog.h"
#include "db/shownquery.h"
#include "gui/message.h"
#include "modules/dokument/dokscript.h"
#include "modules/dokument/dokservices.h"
#include "modules/dokument/tdokdokument.h"

#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "db/transaction.h"
#include "db/tresult.h"
#include "gui/arkon/ttype.h"
#include "gui/frames.h"
#include "gui/talert.h"
#include "platform/sqltext.h"
#include "modules/sifarnik/formkit.h"

namespace zpv::dokument {

namespace {

bool confirmed(QWidget *owner, const QString &question)
{
    return gui::ask(question, QStringLiteral("Pažnja"), owner);
}

// The status the server holds for a document; empty when it is not there (or the read was
// refused, shown).
QString storedStatus(const Value &firm, const QString &dokid)
{
    const auto stt =
        shownValue(nullptr, QStringLiteral("select stt from dokument where kid=$1 and dokid=$2;"),
                   {firm.text(), dokid});
    return stt ? stt->text().trimmed() : QString();
}

QString serverText()
{
    auto pg = defaultConnection();
    return pg ? pg->lastError().value(1) : QString();
}

} // namespace

void TDokDokument::hdrBris()
{
    const TType &form = *TType::from(m_thdr);
    const QString text = form.get(u"DoDelete").text();
    if (!m_dsHdr || m_dsHdr->rowCount() == 0 || text.trimmed().isEmpty())
        return;
    const QString dokid = m_dsHdr->get(Value(QStringLiteral("DokId"))).text();
    if (!confirmed(this, QStringLiteral("Obrisati dokument ") + sifarnik::dokIdInText(dokid) +
                             QStringLiteral(" ?")))
        return;
    const Value args[] = {m_tvd, m_tmb, Value(ObjectPtr(m_dsHdr))};
    const HookRun run = runInTransaction(QStringLiteral("{|bVd,bMb,bHdr| "), text, args);
    if (!run.ok) {
        gui::warning(hookFailure(form.get(u"Sifra").text(), QStringLiteral("DoDelete"), text, run),
                     QStringLiteral("Pažnja"), this);
    } else if (!run.value.logical()) {
        gui::warning(QStringLiteral("Neuspesno brisanje dokumenta."), QStringLiteral("Pažnja"),
                     this);
    } else if (const QString kept = storedStatus(tmb().get(u"Klijent"), dokid); !kept.isEmpty()) {
        // The seeded scripts delete only what is not posted and still answer true.
        gui::warning(kept == u"K"
                         ? QStringLiteral("Dokument ") + sifarnik::dokIdInText(dokid) +
                               QStringLiteral(" je proknjižen (status \"K\") i nije obrisan: "
                                              "proknjižen dokument se ispravlja stornom.")
                         : QStringLiteral("Dokument ") + sifarnik::dokIdInText(dokid) +
                               QStringLiteral(" nije obrisan."),
                     QStringLiteral("Pažnja"), this);
    } else {
        // The stored scripts delete by statement: the list is read again so the row goes.
        trazi();
        if (m_panDok->isVisible())
            renewHeaderFields();
    }
}

void TDokDokument::bdyBris()
{
    const TType &form = *TType::from(m_tbdy);
    const QString text = form.get(u"DoDelete").text();
    if (!m_dsBdy || m_dsBdy->rowCount() == 0 || text.trimmed().isEmpty())
        return;
    const QString line = m_dsBdy->get(Value(QStringLiteral("RBroj"))).text().trimmed();
    const Value rbroj = m_dsBdy->get(Value(QStringLiteral("RBroj")));
    const QString shown = rbroj.isNumber() ? QString::number(rbroj.number()) : line;
    if (!confirmed(this, QStringLiteral("Obrisati stavku ") + shown + QStringLiteral(" ?")))
        return;
    const Value args[] = {m_tvd, m_tmb, Value(ObjectPtr(m_dsHdr)), Value(ObjectPtr(m_dsBdy))};
    const HookRun run = runInTransaction(QStringLiteral("{|bVd,bMb,bHdr,bBdy| "), text, args);
    if (!run.ok) {
        gui::warning(hookFailure(form.get(u"Sifra").text(), QStringLiteral("DoDelete"), text, run),
                     QStringLiteral("Pažnja"), this);
    } else if (!run.value.logical()) {
        showFailure(QStringLiteral("Neuspešno brisanje stavke dokumenta.\r\n\r\n") + serverText());
    } else {
        m_dsBdy->refresh();
        m_dsHdr->refreshCurrent(); // its totals follow the lines
        if (m_panDok->isVisible())
            renewHeaderFields();
        m_changed = true;
    }
    if (m_dsSum)
        m_dsSum->refresh();
}

void TDokDokument::hdrBrisMass()
{
    if (!m_dsHdr || m_dsHdr->rowCount() == 0)
        return;
    m_marking = true;
    const ValueList numbers = markedValues(*m_dsHdr, QStringLiteral("Broj"));
    m_marking = false;
    if (numbers.empty()) {
        gui::warning(QStringLiteral("Nema odabranih dokumenata."), QStringLiteral("Pažnja"), this);
        return;
    }
    if (!confirmed(this, QStringLiteral("Masovno brisanje odabranih dokumenata ?")))
        return;
    const auto r = shownQuery(
        nullptr,
        QStringLiteral(
            "select obrisano, zadrzano from funkcije.dokument_brisi($1, $2, $3, $4::text[]);"),
        {tmb().get(u"Klijent").text(), tmb().get(u"Sifra").text(), tvd().get(u"Sifra").text(),
         arrayParam(numbers)});
    if (!r)
        return;
    trazi();
    const int kept = (*r)->cell(0, 1).toInt();
    if (kept > 0)
        gui::warning(QStringLiteral("Proknjiženi dokumenti nisu obrisani: ") +
                         QString::number(kept) + u'.',
                     QStringLiteral("Upozorenje"), this);
}

void TDokDokument::bdyBrisMass()
{
    if (!m_dsBdy || m_dsBdy->rowCount() == 0)
        return;
    const ValueList lines = markedValues(*m_dsBdy, QStringLiteral("RBroj"));
    if (lines.empty()) {
        gui::warning(QStringLiteral("Nema odabranih dokumenata."), QStringLiteral("Pažnja"), this);
        return;
    }
    if (!confirmed(this, QStringLiteral("Masovno brisanje odabranih stavki ?")))
        return;
    const QString table = tvd().get(u"Tabela").text();
    if (!isLineTable(table))
        return;
    const auto r =
        shownQuery(nullptr,
                   QStringLiteral("delete from ") + sql::identifier(table) +
                       QStringLiteral(" where kid=$1 and dokid=$2 and dokstav = any($3::int[]);"),
                   {tmb().get(u"Klijent").text(),
                    m_dsHdr->get(Value(QStringLiteral("DokId"))).text(), arrayParam(lines)});
    if (!r)
        return;
    m_dsBdy->refresh();
    m_dsHdr->refreshCurrent();
    if (m_panDok->isVisible())
        renewHeaderFields();
    m_changed = true;
}

} // namespace zpv::dokument
