// The banks codebook: its menu entry, record edit functions and window classes.
#include "gui/membername.h"
#include "tbanke.h"

#include "modules/sifarnik/accountdialog.h"
#include "modules/sifarnik/accountswindow.h"
#include "modules/sifarnik/codebookcontext.h"
#include "gui/openwindow.h"
#include "modules/sifarnik/codebookwindow.h"

#include "gui/arkon/windowplace.h"
#include "platform/functionregistry.h"

using namespace zpv;

ZPV_FUNCTION(BANKE)
{
    gui::openWindow(&banke::makeBanke, {.single = "TBanke"});
}

ZPV_FUNCTION(BANKEEDIT)
{
    result =
        banke::editBanka(sifarnik::parentOrDesktop(args[0]), widgetOf(args[1]), args[2], args[3]);
}

ZPV_FUNCTION(BANKEEDITTR)
{
    result = sifarnik::editAccount(QStringLiteral("B"), sifarnik::parentOrDesktop(args[0]),
                                   widgetOf(args[1]), args[2], args[3], args[4]);
}

ZPV_FUNCTION(TBANKE)
{
    result = gui::windowClass("TBanke", &banke::makeBanke, {.ownership = Ownership::Borrowed});
}

ZPV_FUNCTION(TBANKETR)
{
    result = gui::windowClass(
        "TBankeTr",
        [](QWidget *owner) { return new sifarnik::AccountsWindow(banke::bankeTrSpec(), owner); },
        {.ownership = Ownership::Borrowed});
}
