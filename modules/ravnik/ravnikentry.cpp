// The chart of accounts: its menu entry, record edit function and window class.
#include "gui/membername.h"
#include "travnik.h"

#include "modules/sifarnik/codebookcontext.h"
#include "gui/openwindow.h"
#include "modules/sifarnik/codebookwindow.h"

#include "gui/arkon/windowplace.h"
#include "platform/functionregistry.h"

using namespace zpv;

// Every call opens another window.
ZPV_FUNCTION(RAVNIK)
{
    gui::openWindow(&ravnik::makeRavnik);
}

ZPV_FUNCTION(RAVNIKEDIT)
{
    result =
        ravnik::editKonto(sifarnik::parentOrDesktop(args[0]), widgetOf(args[1]), args[2], args[3]);
}

ZPV_FUNCTION(TRAVNIK)
{
    result = gui::windowClass("TRavnik", &ravnik::makeRavnik, {.ownership = Ownership::Borrowed});
}
