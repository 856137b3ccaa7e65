// The entry points of RADNICI.
#include "gui/arkon/windowplace.h"
#include "gui/controlsupport.h"
#include "gui/talert.h"
#include "gui/teditstring.h"
#include "modules/radnici/radnicidialogs.h"
#include "modules/radnici/traddosije.h"
#include "modules/radnici/tradnici.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/windowclass.h"
#include "platform/functionregistry.h"

#include <QApplication>

using namespace zpv;
using namespace zpv::radnici;

// RADNICI(): the one employee register of the desktop, focused in its code field.
ZPV_FUNCTION(RADNICI)
{
    Q_UNUSED(args)
    TRadnici *w = sifarnik::openRegister<TRadnici>("TRadnici");
    w->codeField()->setFocus();
    result = Value();
}

// RADNICIEXT(): the contracts window; it belongs to the contracts part of this library and
// is reached by its class function, whose absence the loader's message reports.
ZPV_FUNCTION(RADNICIEXT)
{
    Q_UNUSED(args)
    QWidget *open = widgetOf(findChild(sifarnik::desktop(), u"TRadExt"));
    if (!open) {
        const Result<Value> cls = callByName(u"RADNICI"_qs, u"TRADEXT"_qs, {});
        if (!cls) {
            gui::myMsgBox(sifarnik::mainWindow(), gui::msg::Error, cls.error().message);
            result = Value();
            return;
        }
        const Value w = callMethod(cls.value(), u"New",
                                   std::array{sifarnik::sysMember(u"SysApp", u"DeskTop"),
                                              sifarnik::sysMember(u"SysApp", u"App"), Value(),
                                              Value(), Value(), Value(false)});
        callMethod(w, u"Create", {});
        centerOn(widgetOf(w), sifarnik::desktop());
        callMethod(w, u"Show", {});
        open = widgetOf(w);
    }
    if (open) {
        open->activateWindow();
        Value field;
        if (auto *d = dynamic_cast<Dyn *>(open); d && d->getMember(u"EdtTrazi", field))
            if (QWidget *f = widgetOf(field))
                f->setFocus();
    }
    result = Value();
}

ZPV_FUNCTION(TRADNICI) { result = sifarnik::placedWindowClass<TRadnici>("TRadnici", {0, 0}, {800, 480}); }
ZPV_FUNCTION(TRADDOSIJE) { result = sifarnik::placedWindowClass<TRadDosije>("TRadDosije", {286, 90}, {640, 529}); }
ZPV_FUNCTION(RADNICIEDITTR) { result = accountDialog(args.span()); }
ZPV_FUNCTION(RADNICIEDIT) { result = employeeDialog(args.span()); }
