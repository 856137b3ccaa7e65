// Header and line entry and correction: the kind's header or line form becomes an edit dialog.
// The form's scripts give each field its value and source, run around the dialog and store
// the record; the store runs in one transaction, so a script that writes several statements
// and fails half-way leaves nothing behind.
#include "modules/dokument/dokscript.h"
#include "modules/dokument/dokservices.h"
#include "modules/dokument/tdokdokument.h"

#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "db/transaction.h"
#include "gui/arkon/ttype.h"
#include "gui/frames.h"
#include "gui/arkon/windowplace.h"
#include "gui/talert.h"
#include "gui2/tdialogedit.h"
#include "platform/errorhandler.h"
#include "platform/script/script.h"

#include <QColor>
#include <QPalette>

namespace zpv::dokument {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A field block text compiled as it stands; a text that does not compile is a fault of the
// stored definitions and goes to the program's handler.
Value fieldBlock(const Value &text)
{
    const Result<BlockPtr> b = script::compileBlock(text.text());
    if (b.ok())
        return Value(*b);
    ErrorInfo info;
    info.description = b.error().message;
    info.operation = text.text();
    info.genCode = ErrorCode::Compile;
    raiseError(info);
    return Value();
}

bool isNilAnswer(const Value &v)
{
    return v.isNil() || (v.isCharacter() && v.text() == u"NIL");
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
    dlg.setAutoFillBackground(true);
    QPalette palette = dlg.palette();
    palette.setColor(QPalette::Window, insert ? QColor(190, 255, 190) : QColor(190, 190, 255));
    dlg.setPalette(palette);
    Value external = TType::newObject();
    TType::from(external)->set(u"bMb", m_tmb);
    TType::from(external)->set(u"bVd", m_tvd);
    if (line)
        TType::from(external)->set(u"bHdr", hdr);
    dlg.external = external;
    const Value dlgValue = objectValue(&dlg);

    const QString valueParams = QStringLiteral("{|bMode,bVd,bMb,bDlg,bDs| ");
    const Value valueArgs[] = {Value(mode), m_tvd, m_tmb, dlgValue, line ? bdy : hdr};
    QStringList added;
    for (int i = 0; i < fields.size(); ++i) {
        TType field;
        field.setData(fields.at(i));
        const QString name = field.get(u"Name").text();
        const QString valueText = field.get(u"Value").text();
        bool shown = true;
        const HookRun value = runHook(valueParams, valueText, valueArgs);
        if (!value.ok) {
            message(this, QStringLiteral("Pažnja"),
                    QStringLiteral("Greška pri izvršavanju skripta forme ") + sifra + kCrLf + name
                        + QStringLiteral(":Value=") + valueText + QStringLiteral("\r\nOpis:")
                        + value.description + QStringLiteral("\r\nOperacija:") + value.operation);
            shown = false;
        } else if (isNilAnswer(value.value)) {
            message(this, QStringLiteral("Pažnja"),
                    QStringLiteral("Greška pri izvršavanju skripta forme ") + sifra + kCrLf + name
                        + QStringLiteral(":Value=NIL"));
            shown = false;
        }
        Value source;
        const QString lookUp = field.get(u"LookUp").text();
        if (shown && !lookUp.trimmed().isEmpty()) {
            const HookRun src = runHook(valueParams, lookUp, valueArgs);
            if (src.ok) {
                source = src.value;
            } else {
                message(this, QStringLiteral("Pažnja"),
                        hookFailure(sifra, QStringLiteral("LookUp"), lookUp, src));
                shown = false;
            }
        }
        if (!shown) {
            message(this, QStringLiteral("Pažnja"),
                    QStringLiteral("Komponenta ") + sifra + u':' + name
                        + QStringLiteral(" nije prikazana na formi."));
            continue;
        }
        const Value args[] = {Value(name), value.value, source, field.get(u"Caption"),
                              field.get(u"Message"), field.get(u"HelpStr"), field.get(u"Picture"),
                              fieldBlock(field.get(u"DoValid")), fieldBlock(field.get(u"OnFocusIn")),
                              fieldBlock(field.get(u"OnFocusOut"))};
        dlg.addCtrl(args);
        added << name;
    }
    dlg.create();
    for (int i = 0; i < fields.size(); ++i) {
        TType field;
        field.setData(fields.at(i));
        const QString name = field.get(u"Name").text();
        if (field.get(u"Disabled").logical() && added.contains(name, Qt::CaseInsensitive)) {
            if (QWidget *w = dlg.control(dlg.idByItem(Value(name))))
                w->setEnabled(false);
        }
    }
    centerOn(&dlg, this);

    const QString aroundParams = line ? QStringLiteral("{|bMode,bVd,bMb,bDlg,bHdr,bBdy| ")
                                      : QStringLiteral("{|bMode,bVd,bMb,bDlg,bHdr| ");
    std::vector<Value> aroundArgs = {Value(mode), m_tvd, m_tmb, dlgValue, hdr};
    if (line)
        aroundArgs.push_back(bdy);
    const auto around = [&](const char *member) {
        const QString text = form.get(QString::fromLatin1(member)).text();
        if (text.trimmed().isEmpty())
            return;
        const HookRun r = runHook(aroundParams, text, aroundArgs);
        if (!r.ok)
            message(this, QStringLiteral("Pažnja"),
                    hookFailure(sifra, QString::fromLatin1(member), text, r));
    };
    around("DoBefore");
    dlg.setWindowTitle(dlg.windowTitle() + QStringLiteral(" - ") + sifra + u' '
                       + form.get(u"Naziv").text().trimmed());
    if (!dlg.showModal(Value(1.0)))
        return;
    around("DoAfter");
    storeForm(line, insert, form, aroundParams, aroundArgs, dlg);
    if (m_panDok->isVisible())
        renewHeaderFields();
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
            message(this, QStringLiteral("Pažnja"), hookFailure(sifra, member, text, run));
            return;
        }
        newId = tmb().get(u"Sifra").text() + tvd().get(u"Sifra").text()
                + QString::number(number).rightJustified(6, u'0');
        params.insert(params.size() - 2, QStringLiteral(",bDokId"));
        args.push_back(Value(newId));
    }
    bool stored = false;
    {
        Transaction tx;
        if (!tx.isOpen()) {
            run.description = tx.error().message;
            message(this, QStringLiteral("Pažnja"), hookFailure(sifra, member, text, run));
            return;
        }
        run = runLogicalHook(params, text, args);
        if (run.ok && run.value.logical()) {
            const Result<void> done = tx.commit();
            stored = done.ok();
            if (!done.ok())
                run = HookRun{false, Value(), done.error().message, QStringLiteral("COMMIT")};
        }
    }
    if (!run.ok)
        message(this, QStringLiteral("Pažnja"), hookFailure(sifra, member, text, run));
    if (line) {
        if (stored) {
            m_changed = true;
        } else if (run.ok) {
            const QStringList last = defaultConnection() ? defaultConnection()->lastError() : QStringList();
            gui::myMsgBox(this, gui::msg::Error,
                          (insert ? QStringLiteral("Neuspešan unos stavke dokumenta.")
                                  : QStringLiteral("Neuspešna ispravka stavke dokumenta."))
                              + QStringLiteral("\r\n\r\n") + last.value(1));
        }
        if (m_dsSum)
            m_dsSum->refresh();
        // The header row carries the document's totals: it follows its lines.
        if (stored) {
            if (m_dsBdy)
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
        message(this, QStringLiteral("Pažnja"),
                insert ? QStringLiteral("Neuspesan unos dokumenta.")
                       : QStringLiteral("Neuspesna ispravka dokumenta."));
    }
}

} // namespace zpv::dokument
