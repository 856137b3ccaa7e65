// The entry points of RADNICI.
#include "gui/membername.h"
#include "gui/teditstring.h"
#include "modules/radnici/radnicidialogs.h"
#include "modules/radnici/traddosije.h"
#include "modules/radnici/tradext.h"
#include "modules/radnici/tradnici.h"
#include "modules/radnici/tradniciugovorrtf.h"
#include "modules/radnici/ugovoridialogs.h"
#include "modules/sifarnik/codebookcontext.h"
#include "gui/openwindow.h"
#include "platform/functionregistry.h"

using namespace zpv;
using namespace zpv::radnici;

// RADNICI(): the one employee register of the desktop, focused in its code field.
ZPV_FUNCTION(RADNICI)
{
    Q_UNUSED(args)
    TRadnici *w = gui::openWindow<TRadnici>({.single = "TRadnici"});
    w->codeField()->setFocus();
    result = Value();
}

// RADNICIEXT(): the one contracts window of the desktop, focused in its search field.
ZPV_FUNCTION(RADNICIEXT)
{
    Q_UNUSED(args)
    TRadExt *w = gui::openWindow<TRadExt>({.single = "TRadExt"});
    w->searchField()->setFocus();
    result = Value();
}

ZPV_FUNCTION(TRADNICI)
{
    result = gui::windowClass<TRadnici>("TRadnici", {.place = QRect(0, 0, 800, 480)});
}
ZPV_FUNCTION(TRADDOSIJE)
{
    result = gui::windowClass<TRadDosije>("TRadDosije", {.place = QRect(286, 90, 640, 529)});
}
ZPV_FUNCTION(RADNICIEDITTR) { result = accountDialog(args.span()); }
ZPV_FUNCTION(RADNICIEDIT) { result = employeeDialog(args.span()); }
ZPV_FUNCTION(TRADNICIUGOVORRTF)
{
    result = gui::windowClass<TRadniciUgovorRTF>("TRadniciUgovorRTF",
                                                 {.place = QRect(293, 133, 800, 480)});
}
ZPV_FUNCTION(TRADEXT)
{
    result = gui::windowClass<TRadExt>("TRadExt", {.place = QRect(317, 117, 896, 640)});
}
ZPV_FUNCTION(RADNICIEDITUG) { result = contractDialog(args.span()); }
ZPV_FUNCTION(RADNICIEDITOB) { result = deductionDialog(args.span()); }
