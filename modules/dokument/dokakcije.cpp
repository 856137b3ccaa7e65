// The document window's database-defined actions: the import, export and script items of
// "Akcije". The chosen item names the action; its stored parameter form becomes a modal dialog
// whose scripts run with the window's own kind and numbering-place records. An import hands
// the entered values to the import of lines; an export and a script run the form's after
// script, and a script then marks the document changed and re-reads the lines and sums.
#include "modules/dokument/dokakcije.h"

#include "modules/dokument/dokformdialog.h"
#include "modules/dokument/dokforms.h"
#include "modules/dokument/dokmethods.h"
#include "modules/dokument/dokservices.h"
#include "modules/dokument/tdokdokument.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/timagemenu.h"
#include "gui2/tdialogedit.h"
#include "platform/codeblock.h"
#include "gui/message.h"

namespace zpv::dokument {

namespace {

const QString kActionForm =
    QStringLiteral("select forma from qakcije where vd=$1 and tip=$2 and izvor=$3;");

enum class ActionKind { Import, Export, Script };

QString tipOf(ActionKind kind)
{
    switch (kind) {
    case ActionKind::Import:
        return QStringLiteral("I");
    case ActionKind::Export:
        return QStringLiteral("E");
    case ActionKind::Script:
        break;
    }
    return QStringLiteral("S");
}

// The chosen item's caption up to its first blank.
QString actionCode(const Value &menu, int item)
{
    auto *m = qobject_cast<gui::TImageMenu *>(widgetOf(menu));
    const std::optional<QString> caption = m ? m->captionOf(item) : std::nullopt;
    return caption ? caption->section(u' ', 0, 0) : QString();
}

// The import dialog's "Filter": the action's parameter form asked again over the import dialog,
// with the records handed to it (the header as a record); a form without fields still opens.
// Answers the confirmed values, NIL when cancelled.
Value askImportParameters(std::span<const Value> a)
{
    TType form;
    form.setData(formLoad(arg(a, 0).text().trimmed(), QStringLiteral("A")));
    QWidget *owner = widgetOf(arg(a, 1));
    const Value &tvd = arg(a, 2);
    const Value &tmb = arg(a, 3);
    modina2::TDialogEdit dlg(owner);
    dlg.setWindowTitle(form.get(u"Naziv").text().trimmed());
    const Value dlgValue = objectValue(&dlg);
    const Value valueArgs[] = {tvd, tmb, dlgValue};
    const QStringList added =
        addFormFields(owner, dlg, form, QStringLiteral("{|bVd,bMb,bDlg| "), valueArgs);
    dlg.create();
    disableFormFields(dlg, form, added);
    centerOn(&dlg, owner);
    const Value aroundArgs[] = {tvd, tmb, dlgValue, arg(a, 4)};
    runFormScript(owner, form, QStringLiteral("DoBefore"), QStringLiteral("{|bVd,bMb,bDlg,bHdr| "),
                  aroundArgs);
    if (!dlg.showModal(Value(1.0)))
        return {};
    return dlg.getData();
}

void refreshLines(TDokDokument &w)
{
    if (w.dsBdy())
        w.dsBdy()->refresh();
    if (w.dsSum())
        w.dsSum()->refresh();
}

void runAction(TDokDokument &w, ActionKind kind, const Value &menu, int item)
{
    TPgTable *hdr = w.dsHdr();
    if (!hdr || (kind != ActionKind::Script && hdr->rowCount() == 0))
        return;
    const QString code = actionCode(menu, item);
    const Result<Value> forma =
        readActionValue(code, kActionForm, {boundText(w.tvd().get(u"Sifra")), tipOf(kind), code});
    if (!forma.ok()) {
        gui::warning(forma.error().message, QStringLiteral("Pažnja"), &w);
        return;
    }
    TType form;
    form.setData(formLoad(forma->text().trimmed(), QStringLiteral("A")));
    if (form.get(u"Detalji").size() == 0)
        return;
    const QString sifra = form.get(u"Sifra").text().trimmed();
    const QString naziv = form.get(u"Naziv").text().trimmed();
    const Value tvd = w.memberValue(u"TVd");
    const Value tmb = w.memberValue(u"TMb");

    modina2::TDialogEdit dlg(&w);
    dlg.setWindowTitle(naziv);
    const Value dlgValue = objectValue(&dlg);
    const Value valueArgs[] = {tvd, tmb, dlgValue};
    const QStringList added =
        addFormFields(&w, dlg, form, QStringLiteral("{|bVd,bMb,bDlg| "), valueArgs);
    dlg.create();
    disableFormFields(dlg, form, added);
    centerOn(&dlg, &w);
    const QString aroundParams = QStringLiteral("{|bVd,bMb,bDlg,bHdr| ");
    Value dsHdr;
    w.getMember(u"DsHdr", dsHdr);
    const Value aroundArgs[] = {tvd, tmb, dlgValue, dsHdr};
    runFormScript(&w, form, QStringLiteral("DoBefore"), aroundParams, aroundArgs);
    dlg.setWindowTitle(sifra + u' ' + naziv);
    const bool confirmed = dlg.showModal(Value(1.0));
    if (!confirmed)
        return;
    if (kind == ActionKind::Import) {
        // The import dialog re-reads the lines and sums itself after a success.
        const Value args[] = {Value(code), dlg.getData(), makeBlock(askImportParameters)};
        Value result;
        w.callMethod(u"InpDok", args, result);
        return;
    }
    runFormScript(&w, form, QStringLiteral("DoAfter"), aroundParams, aroundArgs);
    if (kind == ActionKind::Script) {
        // What a script wrote is not known here, even when it failed half-way: the document is
        // re-posted when left, as after a stored line.
        w.setChanged(true);
        refreshLines(w);
    }
}

Value actionCall(TDokDokument &w, ActionKind kind, std::span<const Value> a)
{
    runAction(w, kind, arg(a, 0), arg(a, 1).toInt());
    return Value();
}

} // namespace

Result<Value> readActionValue(const QString &code, const QString &sql, const QStringList &params)
{
    const QString failed = QStringLiteral("Akcija %1 se ne može pročitati.").arg(code.trimmed());
    const std::shared_ptr<TPostGre> pg = defaultConnection();
    if (!pg)
        return Error{failed, {}, {}};
    const auto read = pg->query(sql, params);
    if (!read)
        return Error{failureText(read.error(), failed), read.error().detail, {}};
    const ResultPtr &r = *read;
    const Value v = r->exist() ? r->fieldGet(Value(1)) : Value(QString());
    r->destroy();
    return v;
}

DokMethods actionMethods()
{
    static const DynMethod<TDokDokument> methods[] = {
        {"InpMenu", [](TDokDokument &w, std::span<const Value> a) { return actionCall(w, ActionKind::Import, a); }},
        {"ExpMenu", [](TDokDokument &w, std::span<const Value> a) { return actionCall(w, ActionKind::Export, a); }},
        {"AkcMenu", [](TDokDokument &w, std::span<const Value> a) { return actionCall(w, ActionKind::Script, a); }},
        {"KeyExec",
         [](TDokDokument &w, std::span<const Value> a) -> Value {
             w.keyExec(arg(a, 0).text(), arg(a, 1).text(), arg(a, 2).text());
             return Value();
         }},
    };
    return methods;
}

} // namespace zpv::dokument
