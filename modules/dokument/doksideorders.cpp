// The document window's ledger, VAT and payment orders of a document.
#include "modules/dokument/dokmethods.h"
#include "modules/dokument/dokservices.h"
#include "modules/dokument/tdokdokument.h"
#include "modules/dokument/tdokfinnalog.h"
#include "modules/dokument/tdokpdvnalog.h"

#include "db/tpgtable.h"
#include "gui/calldeliverable.h"
#include "gui/arkon/windowplace.h"
#include "modules/sifarnik/codebookcontext.h"
#include "platform/functionregistry.h"
#include "gui/message.h"

namespace zpv::dokument {

namespace {

// The payment orders live in another library: its window class is asked for by name, so a
// missing library says so in the usual box.
void virNalog(TDokDokument &w)
{
    TPgTable *ds = w.dsHdr();
    if (!ds || ds->rowCount() == 0)
        return;
    const std::optional<Value> cls =
        gui::callDeliverable(&w, QStringLiteral("PRENIX"), QStringLiteral("TEXPVIRMAN"));
    Dyn *c = cls ? dynOf(*cls) : nullptr;
    if (!c) {
        if (cls)
            gui::warning(QStringLiteral("TExpVirman"), QStringLiteral("Pažnja"), &w);
        return;
    }
    Value dlg;
    const Value args[] = {
        objectValue(sifarnik::desktop()), objectValue(&w), Value(), Value(), Value(), false};
    if (!c->callMethod(u"New", args, dlg) || !dynOf(dlg))
        return;
    Dyn &d = *dynOf(dlg);
    Value ignored;
    d.setMember(u"DokId", ds->get(Value(QStringLiteral("dokid"))));
    d.callMethod(u"Create", {}, ignored);
    if (QWidget *win = widgetOf(dlg))
        centerOn(win, &w);
    d.callMethod(u"ShowModal", {}, ignored);
    d.callMethod(u"Destroy", {}, ignored);
}

} // namespace

DokMethods orderMethods()
{
    static const DynMethod<TDokDokument> methods[] = {
        {"FinNalog",
         [](TDokDokument &w, std::span<const Value>) -> Value {
             finNalog(w);
             return {};
         }},
        {"PdvNalog",
         [](TDokDokument &w, std::span<const Value>) -> Value {
             pdvNalog(w);
             return {};
         }},
        {"VirNalog",
         [](TDokDokument &w, std::span<const Value>) -> Value {
             virNalog(w);
             return {};
         }},
    };
    return methods;
}

} // namespace zpv::dokument
