// The entry points of KLIJENTI.
#include "gui/arkon/windowplace.h"
#include "gui/controlsupport.h"
#include "gui/teditstring.h"
#include "modules/klijenti/klijentidialogs.h"
#include "modules/klijenti/tkliizbor.h"
#include "modules/klijenti/tklijenti.h"
#include "modules/klijenti/tklipostavka.h"
#include "modules/sifarnik/codebookcontext.h"
#include "platform/functionregistry.h"

using namespace zpv;
using namespace zpv::klijenti;

namespace {

// New(parent, owner, position, size, presentation, visible): the window over `owner` at the
// platform's position and size (the class's defaults for NIL), not yet created.
template<typename T>
Value windowClass(const char *name, QPoint pos, QSize size)
{
    return gui::classValue(QString::fromLatin1(name), [pos, size](QWidget *, std::span<const Value> a) {
        auto at = [&a](size_t i) { return i < a.size() ? a[i] : Value(); };
        const Value p = at(2), s = at(3);
        auto *w = new T(widgetOf(at(1)), p.size() == 2 ? QPoint(p.at(0).toInt(), p.at(1).toInt()) : pos,
                        s.size() == 2 ? QSize(s.at(0).toInt(), s.at(1).toInt()) : size);
        return gui::newWidgetValue(w);
    });
}

// The one window of its class on the desktop: made, centred and shown on the first call.
template<typename T>
T *openOrFocus(const char *className)
{
    QWidget *desktop = sifarnik::desktop();
    auto *window = qobject_cast<T *>(widgetOf(findChild(desktop, QString::fromLatin1(className))));
    if (!window) {
        window = new T(sifarnik::mainWindow());
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->create();
        centerOn(window, desktop);
        window->show();
    }
    window->activateWindow();
    window->raise();
    return window;
}

} // namespace

// KLIJENTI(): the firm register; arguments the menu passes are ignored.
ZPV_FUNCTION(KLIJENTI)
{
    Q_UNUSED(args)
    openOrFocus<TKlijenti>("TKlijenti")->setFocus();
    result = Value();
}

// KLIIZBOR(): the firm and year chooser, with the focus in its search field.
ZPV_FUNCTION(KLIIZBOR)
{
    Q_UNUSED(args)
    openOrFocus<TKliIzbor>("TKliIzbor")->edtTrazi()->setFocus();
    result = Value();
}

ZPV_FUNCTION(TKLIJENTI) { result = windowClass<TKlijenti>("TKlijenti", {305, 118}, {800, 600}); }
ZPV_FUNCTION(TKLIPOSTAVKA) { result = windowClass<TKliPostavka>("TKliPostavka", {281, 134}, {640, 480}); }
ZPV_FUNCTION(TKLIIZBOR) { result = windowClass<TKliIzbor>("TKliIzbor", {475, 233}, {640, 373}); }

ZPV_FUNCTION(KLIJENTIEDIT) { result = firmDialog(args.span()); }
ZPV_FUNCTION(KLIJENTIEDITKO) { result = contactDialog(args.span()); }
ZPV_FUNCTION(KLIJENTIEDITOJ) { result = unitDialog(args.span()); }
ZPV_FUNCTION(KLIJENTIEDITOBJ) { result = objectDialog(args.span()); }
ZPV_FUNCTION(KLIJENTIEDITFIS) { result = registerDialog(args.span()); }
ZPV_FUNCTION(KLIJENTIEDITMP) { result = salesPlaceDialog(args.span()); }
ZPV_FUNCTION(KLIJENTIEDITRM) { result = workPlaceDialog(args.span()); }
ZPV_FUNCTION(KLIJENTIEDITRO) { result = workPlaceDialog(args.span()); }
ZPV_FUNCTION(KLIJENTIEDITTR) { result = accountDialog(args.span()); }

ZPV_FUNCTION(KLIJENTIEDITTRVALID)
{
    accountFieldSet(args[0]);
    result = Value();
}
