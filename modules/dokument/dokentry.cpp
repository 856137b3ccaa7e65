// Header and line entry and correction: the kind's header or line form becomes an edit dialog.
// The form's scripts give each field its value and source, run around the dialog and store
// the record; the store runs in one transaction, so a script that writes several statements
// and fails half-way leaves nothing behind.
#include "modules/dokument/dokdate.h"
#include "db/refusal.h"
#include "db/shownquery.h"
#include "modules/dokument/dokformdialog.h"
#include "modules/dokument/dokscript.h"
#include "modules/dokument/dokservices.h"
#include "modules/dokument/tdokdokument.h"

#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "gui/arkon/ttype.h"
#include "gui/frames.h"
#include "gui/arkon/windowplace.h"
#include "gui/talert.h"
#include "gui2/tdialogedit.h"
#include "modules/sifarnik/recordform.h"
#include "platform/dyn.h"
#include "platform/globals.h"
#include "platform/errorhandler.h"
#include "platform/sqltext.h"
#include "platform/script/script.h"
#include "gui/message.h"

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

namespace zpv::dokument {

namespace {

// The supplier's or customer's name after his code, as the code is typed or read: a code
// alone says nothing to the user.
void showPartnerName(modina2::TDialogEdit &dlg)
{
    const int id = dlg.idByItem(Value(QStringLiteral("strPartner")));
    auto *code = id ? qobject_cast<QLineEdit *>(dlg.control(id)) : nullptr;
    if (!code)
        return;
    auto *name = new QLabel(code->parentWidget());
    name->setObjectName(QStringLiteral("LblPartnerNaziv"));
    name->setGeometry(code->geometry().right() + 8, code->y(), 300, code->height());
    name->show();
    const auto fill = [code, name] {
        const QString typed = code->text().trimmed();
        if (typed.isEmpty()) {
            name->clear();
            return;
        }
        const Result<Value> found = shownValue(
            nullptr, QStringLiteral("select btrim(naziv) from partneri where sifra=$1"), {typed});
        const QString text = found ? found.value().text().trimmed() : QString();
        name->setText(text.isEmpty() ? QStringLiteral("(nema partnera sa tom šifrom)") : text);
    };
    QObject::connect(code, &QLineEdit::textChanged, name, fill);
    fill();
}

} // namespace

void TDokDokument::hdrUnos()
{
    entryForm(false, QStringLiteral("I"));
}

void TDokDokument::hdrIspr()
{
    entryForm(false, QStringLiteral("U"));
}

void TDokDokument::bdyUnos()
{
    entryForm(true, QStringLiteral("I"));
}

void TDokDokument::bdyIspr()
{
    entryForm(true, QStringLiteral("U"));
}

void TDokDokument::entryForm(bool line, const QString &mode)
{
    const bool insert = mode == u"I";
    if (line) {
        if (!m_dsHdr || m_dsHdr->rowCount() == 0 || !m_dsBdy || (!insert && m_dsBdy->rowCount() == 0))
            return;
    } else if (!m_dsHdr || (!insert && m_dsHdr->rowCount() == 0)) {
        return;
    }
    const TType &form = *TType::from(line ? m_tbdy : m_thdr);
    const Value fields = form.get(u"Detalji");
    if (fields.size() == 0)
        return;
    const QString sifra = form.get(u"Sifra").text().trimmed();
    const Value hdr = Value(ObjectPtr(m_dsHdr));
    const Value bdy = m_dsBdy ? Value(ObjectPtr(m_dsBdy)) : Value();

    modina2::TDialogEdit dlg(this);
    setFormColor(dlg, insert);
    Value external = TType::newObject();
    TType::from(external)->set(u"bMb", m_tmb);
    TType::from(external)->set(u"bVd", m_tvd);
    if (line)
        TType::from(external)->set(u"bHdr", hdr);
    dlg.external = external;
    const Value dlgValue = objectValue(&dlg);

    const QString valueParams = QStringLiteral("{|bMode,bVd,bMb,bDlg,bDs| ");
    const Value valueArgs[] = {Value(mode), m_tvd, m_tmb, dlgValue, line ? bdy : hdr};
    const QStringList added = addFormFields(this, dlg, form, valueParams, valueArgs);
    dlg.create();
    disableFormFields(dlg, form, added);
    showPartnerName(dlg);
    centerOn(&dlg, this);

    const QString aroundParams = line ? QStringLiteral("{|bMode,bVd,bMb,bDlg,bHdr,bBdy| ")
                                      : QStringLiteral("{|bMode,bVd,bMb,bDlg,bHdr| ");
    std::vector<Value> aroundArgs = {Value(mode), m_tvd, m_tmb, dlgValue, hdr};
    if (line)
        aroundArgs.push_back(bdy);
    runFormScript(this, form, QStringLiteral("DoBefore"), aroundParams, aroundArgs);
    dlg.setWindowTitle(dlg.windowTitle() + QStringLiteral(" - ") + sifra + u' '
                       + form.get(u"Naziv").text().trimmed());
    const auto dateGuard = line ? nullptr : keepDateInYear(dlg, insert);
    if (!dlg.showModal(Value(1.0)))
        return;
    runFormScript(this, form, QStringLiteral("DoAfter"), aroundParams, aroundArgs);
    storeForm(line, insert, form, aroundParams, aroundArgs, dlg);
    if (m_panDok->isVisible())
        renewHeaderFields();
}

// The header's document date ("datDatum") belongs to the business year the user works in: a
// new document proposes a day of it (and of every other date it proposes), and "Ok" is refused
// while the document date lies outside it. A form without that field, or a year without its
// days, is left as the form makes it.
std::unique_ptr<sifarnik::OkKeyGuard> TDokDokument::keepDateInYear(modina2::TDialogEdit &dlg, bool insert)
{
    const Value field(QStringLiteral("datDatum"));
    const int id = dlg.idByItem(field);
    if (!id)
        return nullptr;
    const QString godina = member(globalVariable(u"SysApp"), u"Godina").toDisplayString().trimmed();
    const Result<BusinessYear> year = businessYear(godina);
    if (!year) {
        showDbError(this, year.error());
        return nullptr;
    }
    if (insert) {
        // Every date the form proposes from the clock (the date of supply decides the VAT
        // period, the due date the payment lists) is a day of the year too.
        for (int at = 1; at <= dlg.fieldCount(); ++at) {
            const Value v = dlg.openingValue(at);
            const QDate proposed = v.isDate() ? v.date() : QDate();
            if ((at == id || proposed.isValid()) && !dateRefusal(*year, proposed).isEmpty())
                dlg.setData(Value(double(at)),
                            Value(proposedDate(*year, proposed.isValid() ? proposed : QDate::currentDate())));
        }
    }
    return sifarnik::refuseOkUnless(dlg, [&dlg, id, y = *year] { return dateRefusal(y, dlg.valueOf(id).date()); });
}

void TDokDokument::storeForm(bool line, bool insert, const TType &form, QString params,
                             std::vector<Value> args, modina2::TDialogEdit &dlg)
{
    const QString member = insert ? QStringLiteral("DoInsert") : QStringLiteral("DoUpdate");
    const QString text = form.get(member).text();
    if (text.trimmed().isEmpty())
        return;
    const QString sifra = form.get(u"Sifra").text().trimmed();
    HookRun run;
    QString newId;
    if (insert && line) {
        params.insert(params.size() - 2, QStringLiteral(",bDokId"));
        args.push_back(m_dsHdr->get(Value(QStringLiteral("DokId"))));
    } else if (insert) {
        // place + kind + the typed number as six digits
        const int id = dlg.idByItem(Value(QStringLiteral("strBroj")));
        const QString typed = id ? dlg.valueOf(id).text().trimmed() : QString();
        bool numeric = false;
        const qlonglong number = typed.toLongLong(&numeric);
        if (!id || !numeric || number < 0 || number > 999999) {
            run.description = QStringLiteral("Broj dokumenta nije ispravan: ") + typed;
            gui::warning(hookFailure(sifra, member, text, run), QStringLiteral("Pažnja"), this);
            return;
        }
        newId = tmb().get(u"Sifra").text() + tvd().get(u"Sifra").text()
                + QString::number(number).rightJustified(6, u'0');
        params.insert(params.size() - 2, QStringLiteral(",bDokId"));
        args.push_back(Value(newId));
    }
    // A line the server refuses is said once, in the line form's box with the server's words.
    QString refused;
    {
        const RefusalCaptions captions(formCaptions(dlg, form));
        run =
            line ? runLineStore(params, text, args, refused) : runInTransaction(params, text, args);
        if (!run.ok && run.operation == u"BEGIN") {
            gui::warning(hookFailure(sifra, member, text, run), QStringLiteral("Pažnja"), this);
            return;
        }
    }
    const bool stored = run.ok && run.value.logical();
    if (!run.ok)
        gui::warning(hookFailure(sifra, member, text, run), QStringLiteral("Pažnja"), this);
    if (line) {
        if (stored) {
            m_changed = true;
        } else if (run.ok) {
            const QStringList last = defaultConnection() ? defaultConnection()->lastError() : QStringList();
            showFailure((insert ? QStringLiteral("Neuspešan unos stavke dokumenta.")
                                : QStringLiteral("Neuspešna ispravka stavke dokumenta.")) +
                        QStringLiteral("\r\n\r\n") + (refused.isEmpty() ? last.value(1) : refused));
        }
        if (m_dsSum)
            m_dsSum->refresh();
        // The header row carries the document's totals: it follows its lines.
        if (stored) {
            if (m_dsBdy && !(insert && takeNewLines()))
                m_dsBdy->refresh();
            m_dsHdr->refreshCurrent();
        }
        return;
    }
    if (stored && insert) {
        initFilter();
        trazi(newId);
        showDok();
    } else if (stored) {
        m_changed = true;
        m_dsHdr->refreshCurrent();
    } else if (run.ok) {
        gui::warning(insert ? QStringLiteral("Neuspesan unos dokumenta.")
                            : QStringLiteral("Neuspesna ispravka dokumenta."),
                     QStringLiteral("Pažnja"), this);
    }
}

// The lines an entry script wrote join the list one by one (oids only grow), so a line costs
// the same in a long document as in a short one. False when the list must be read again.
bool TDokDokument::takeNewLines()
{
    const int oidCol = m_dsBdy->colPos(QStringLiteral("oid"));
    if (oidCol <= 0)
        return false;
    qint64 held = 0;
    for (int r = 1; r <= m_dsBdy->rowCount(); ++r)
        held = std::max(held, qint64(m_dsBdy->cell(r, oidCol).number()));
    const QString table = tvd().get(u"Tabela").text().trimmed();
    // A refused read is no error here: the list is read again, which shows it.
    const auto pg = defaultConnection();
    if (!pg)
        return false;
    const Result<ResultPtr> added = pg->query(
        QStringLiteral(
            "select oid from %1 where kid=$1 and dokid=$2 and oid>$3 order by dokstav, oid;")
            .arg(sql::identifier(table)),
        {tmb().get(u"Klijent").text(), m_dokId, QString::number(held)});
    if (!added.ok() || !*added)
        return false;
    const ResultPtr &rows = *added;
    for (int i = 0; i < rows->rows(); ++i)
        if (!m_dsBdy->appendRead(rows->rawText(i, 0).toLongLong()))
            return false;
    return true;
}

} // namespace zpv::dokument
