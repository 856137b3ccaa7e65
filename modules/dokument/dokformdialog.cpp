#include "modules/dokument/dokformdialog.h"

#include "modules/dokument/dokservices.h"

#include "db/heldboxes.h"
#include "db/tpostgre.h"
#include "db/transaction.h"
#include "gui/arkon/ttype.h"
#include "gui2/tdialogedit.h"
#include "platform/errorhandler.h"
#include "platform/script/script.h"
#include "gui/message.h"

#include <QColor>
#include <QPalette>
#include <QRegularExpression>

#include <optional>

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

QStringList addFormFields(QWidget *owner, modina2::TDialogEdit &dlg, const TType &form,
                          const QString &params, std::span<const Value> args)
{
    const Value fields = form.get(u"Detalji");
    const QString sifra = form.get(u"Sifra").text().trimmed();
    QStringList added;
    for (int i = 0; i < fields.size(); ++i) {
        TType field;
        field.setData(fields.at(i));
        const QString name = field.get(u"Name").text();
        const QString valueText = field.get(u"Value").text();
        bool shown = true;
        const HookRun value = runHook(params, valueText, args);
        if (!value.ok) {
            gui::warning(QStringLiteral("Greška pri izvršavanju skripta forme ") + sifra + kCrLf +
                             name + QStringLiteral(":Value=") + valueText +
                             QStringLiteral("\r\nOpis:") + value.description +
                             QStringLiteral("\r\nOperacija:") + value.operation,
                         QStringLiteral("Pažnja"), owner);
            shown = false;
        } else if (isNilAnswer(value.value)) {
            gui::warning(QStringLiteral("Greška pri izvršavanju skripta forme ") + sifra + kCrLf +
                             name + QStringLiteral(":Value=NIL"),
                         QStringLiteral("Pažnja"), owner);
            shown = false;
        }
        Value source;
        const QString lookUp = field.get(u"LookUp").text();
        if (shown && !lookUp.trimmed().isEmpty()) {
            const HookRun src = runHook(params, lookUp, args);
            if (src.ok) {
                source = src.value;
            } else {
                gui::warning(hookFailure(sifra, QStringLiteral("LookUp"), lookUp, src),
                             QStringLiteral("Pažnja"), owner);
                shown = false;
            }
        }
        if (!shown) {
            gui::warning(QStringLiteral("Komponenta ") + sifra + u':' + name +
                             QStringLiteral(" nije prikazana na formi."),
                         QStringLiteral("Pažnja"), owner);
            continue;
        }
        const Value ctrl[] = {Value(name), value.value, source, field.get(u"Caption"),
                              field.get(u"Message"), field.get(u"HelpStr"), field.get(u"Picture"),
                              fieldBlock(field.get(u"DoValid")), fieldBlock(field.get(u"OnFocusIn")),
                              fieldBlock(field.get(u"OnFocusOut"))};
        dlg.addCtrl(ctrl);
        added << name;
    }
    return added;
}

void disableFormFields(modina2::TDialogEdit &dlg, const TType &form, const QStringList &added)
{
    const Value fields = form.get(u"Detalji");
    for (int i = 0; i < fields.size(); ++i) {
        TType field;
        field.setData(fields.at(i));
        const QString name = field.get(u"Name").text();
        if (field.get(u"Disabled").logical() && added.contains(name, Qt::CaseInsensitive)) {
            if (QWidget *w = dlg.control(dlg.idByItem(Value(name))))
                w->setEnabled(false);
        }
    }
}

void setFormColor(modina2::TDialogEdit &dlg, bool entry)
{
    dlg.setAutoFillBackground(true);
    QPalette palette = dlg.palette();
    palette.setColor(QPalette::Window, entry ? QColor(190, 255, 190) : QColor(190, 190, 255));
    dlg.setPalette(palette);
}

bool runFormScript(QWidget *owner, const TType &form, const QString &member,
                   const QString &params, std::span<const Value> args)
{
    const QString text = form.get(member).text();
    if (text.trimmed().isEmpty())
        return true;
    const HookRun r = runHook(params, text, args);
    if (!r.ok)
        gui::warning(hookFailure(form.get(u"Sifra").text(), member, text, r),
                     QStringLiteral("Pažnja"), owner);
    return r.ok;
}

HookRun runInTransaction(const QString &params, const QString &text, std::span<const Value> args)
{
    std::optional<HookRun> run;
    const Result<void> done = writeTogether([&](Transaction &) -> Result<void> {
        run = runLogicalHook(params, text, args);
        if (run->ok && run->value.logical())
            return {};
        return Error{}; // the script said no: nothing it wrote stays
    });
    if (!run)
        return HookRun{false, Value(), done.error().message, QStringLiteral("BEGIN")};
    if (!done && run->ok && run->value.logical())
        return HookRun{false, Value(), done.error().message, QStringLiteral("COMMIT")};
    return *run;
}

HookRun runLineStore(const QString &params, const QString &text, std::span<const Value> args,
                     QString &refused)
{
    QStringList texts;
    HookRun run = [&] {
        HeldErrorBoxes held;
        HookRun r = runInTransaction(params, text, args);
        texts = held.take();
        return r;
    }();
    // The first refusal is the caller's to say (the same words again with it); any other box
    // is shown as it came.
    if (run.ok && !run.value.logical() && !texts.isEmpty()) {
        refused = texts.takeFirst();
        texts.removeAll(refused);
    }
    for (const QString &box : std::as_const(texts))
        TPostGre::showError(box);
    return run;
}

QHash<QString, QString> formCaptions(const modina2::TDialogEdit &dlg, const TType &form)
{
    QHash<QString, QString> captions;
    QHash<QString, QString> values;
    const Value fields = form.get(u"Detalji");
    for (int i = 0; i < fields.size(); ++i) {
        TType field;
        field.setData(fields.at(i));
        values.insert(field.get(u"Name").text().toLower(), field.get(u"Value").text());
    }
    static const QRegularExpression stored(QStringLiteral("bDs:([A-Za-z0-9_]+)"));
    for (int id = 1; id <= dlg.fieldCount(); ++id) {
        const QString name = dlg.fieldName(id);
        const QString caption = dlg.fieldCaption(id);
        captions.insert(name.mid(3).toLower(), caption);
        const QRegularExpressionMatch m = stored.match(values.value(name.toLower()));
        if (m.hasMatch())
            captions.insert(m.captured(1).toLower(), caption);
    }
    return captions;
}

} // namespace zpv::dokument
