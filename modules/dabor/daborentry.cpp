// The public revenues codebook: its menu entry, record edit functions and window classes.
#include "gui/membername.h"
#include "tdabor.h"

#include "modules/sifarnik/accountdialog.h"
#include "modules/sifarnik/accountswindow.h"
#include "modules/sifarnik/codebookcontext.h"
#include "gui/openwindow.h"
#include "modules/sifarnik/codebookwindow.h"

#include "gui/arkon/windowplace.h"
#include "platform/functionregistry.h"

using namespace zpv;

// Only a window that was already open is given the focus.
ZPV_FUNCTION(DABOR)
{
    gui::openWindow(&dabor::makeDabor, {.single = "TDabor", .focus = false});
}

ZPV_FUNCTION(DABOREDIT)
{
    result =
        dabor::editDabor(sifarnik::parentOrDesktop(args[0]), widgetOf(args[1]), args[2], args[3]);
}

ZPV_FUNCTION(DABOREDITTR)
{
    result = sifarnik::editAccount(QStringLiteral("V"), sifarnik::parentOrDesktop(args[0]),
                                   widgetOf(args[1]), args[2], args[3], args[4]);
}

ZPV_FUNCTION(TDABOR)
{
    result = gui::windowClass("TDabor", &dabor::makeDabor, {.ownership = Ownership::Borrowed});
}

ZPV_FUNCTION(TDABORTR)
{
    result = gui::windowClass(
        "TDaborTr",
        [](QWidget *owner) { return new sifarnik::AccountsWindow(dabor::daborTrSpec(), owner); },
        {.ownership = Ownership::Borrowed});
}
