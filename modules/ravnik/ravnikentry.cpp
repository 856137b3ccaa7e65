// The chart of accounts: its menu entry, record edit function and window class.
#include "travnik.h"

#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/codebookwindow.h"

#include "gui/arkon/windowplace.h"
#include "platform/functionregistry.h"

using namespace zpv;

// Every call opens another window.
ZPV_FUNCTION(RAVNIK)
{
    sifarnik::openNew(&ravnik::makeRavnik);
}

ZPV_FUNCTION(RAVNIKEDIT)
{
    result =
        ravnik::editKonto(sifarnik::parentOrDesktop(args[0]), widgetOf(args[1]), args[2], args[3]);
}

ZPV_FUNCTION(TRAVNIK)
{
    result = sifarnik::windowClass(QStringLiteral("TRavnik"), &ravnik::makeRavnik);
}
