// The entry points of RADNICI.
#include "gui/teditstring.h"
#include "modules/radnici/radnicidialogs.h"
#include "modules/radnici/traddosije.h"
#include "modules/radnici/tradext.h"
#include "modules/radnici/tradnici.h"
#include "modules/radnici/tradniciugovorrtf.h"
#include "modules/radnici/ugovoridialogs.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/windowclass.h"
#include "platform/functionregistry.h"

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

// RADNICIEXT(): the one contracts window of the desktop, focused in its search field.
ZPV_FUNCTION(RADNICIEXT)
{
    Q_UNUSED(args)
    TRadExt *w = sifarnik::openRegister<TRadExt>("TRadExt");
    w->searchField()->setFocus();
    result = Value();
}

ZPV_FUNCTION(TRADNICI) { result = sifarnik::placedWindowClass<TRadnici>("TRadnici", {0, 0}, {800, 480}); }
ZPV_FUNCTION(TRADDOSIJE) { result = sifarnik::placedWindowClass<TRadDosije>("TRadDosije", {286, 90}, {640, 529}); }
ZPV_FUNCTION(RADNICIEDITTR) { result = accountDialog(args.span()); }
ZPV_FUNCTION(RADNICIEDIT) { result = employeeDialog(args.span()); }
ZPV_FUNCTION(TRADNICIUGOVORRTF)
{
    result = sifarnik::placedWindowClass<TRadniciUgovorRTF>("TRadniciUgovorRTF", {293, 133}, {800, 480});
}
ZPV_FUNCTION(TRADEXT) { result = sifarnik::placedWindowClass<TRadExt>("TRadExt", {317, 117}, {896, 640}); }
ZPV_FUNCTION(RADNICIEDITUG) { result = contractDialog(args.span()); }
ZPV_FUNCTION(RADNICIEDITOB) { result = deductionDialog(args.span()); }
