// The entry points of BEZBEDNOST.

#include "modules/bezbednost/bezbednostdb.h"
#include "gui/message.h"
#include "modules/bezbednost/tbezbednost.h"
#include "modules/bezbednost/tbezbgroup.h"
#include "modules/bezbednost/tbezbkli.h"
#include "modules/bezbednost/tbezbklimbroj.h"
#include "modules/bezbednost/tbezbmeni.h"
#include "modules/bezbednost/tbezbpoledit.h"
#include "modules/bezbednost/tbezbuser.h"
#include "modules/bezbednost/tbezbuserident.h"
#include "modules/bezbednost/tbezbvd.h"
#include "modules/bezbednost/tmeniji.h"

#include "gui/arkon/ttype.h"
#include "gui/controlsupport.h"
#include "gui/membername.h"
#include "gui/openwindow.h"
#include "platform/functionregistry.h"
#include "platform/gui/placement.h"
#include "platform/globals.h"
#include "platform/modalservice.h"

using namespace zpv;

namespace {

QWidget *mainWindow()
{
    const TType *app = TType::from(globalVariable(u"SysApp"));
    return app ? gui::widgetOf(app->get(u"App")) : nullptr;
}

// Users, groups and rights are for the administrators only, whatever the menu shows.
bool administratorOnly()
{
    if (bezbednost::isAdministrator())
        return true;
    gui::warning(QStringLiteral("Korisnike, grupe i menije održava samo administrator."),
                 QStringLiteral("Paznja"));
    return false;
}

} // namespace

ZPV_FUNCTION(BEZBEDNOST)
{
    if (administratorOnly())
        gui::openWindow<bezbednost::TBezbednost>({.owner = mainWindow()});
}

ZPV_FUNCTION(MENIJI)
{
    if (administratorOnly())
        gui::openWindow<bezbednost::TMeniji>({.owner = mainWindow()});
}

// The classes of the windows, for the stored scripts that open them as the security window does.
ZPV_FUNCTION(TBEZBEDNOST) { result = gui::windowClass<bezbednost::TBezbednost>("TBezbednost"); }
ZPV_FUNCTION(TBEZBGROUP) { result = gui::windowClass<bezbednost::TBezbGroup>("TBezbGroup"); }
ZPV_FUNCTION(TBEZBUSER) { result = gui::windowClass<bezbednost::TBezbUser>("TBezbUser"); }
ZPV_FUNCTION(TBEZBPOLEDIT) { result = gui::windowClass<bezbednost::TBezbPolEdit>("TBezbPolEdit"); }
ZPV_FUNCTION(TBEZBKLI) { result = gui::windowClass<bezbednost::TBezbKli>("TBezbKli"); }
ZPV_FUNCTION(TBEZBKLIOJ) { result = gui::windowClass<bezbednost::TBezbKliOj>("TBezbKliOj"); }
ZPV_FUNCTION(TBEZBKLIMBROJ) { result = gui::windowClass<bezbednost::TBezbKliMBroj>("TBezbKliMBroj"); }
ZPV_FUNCTION(TBEZBMENI) { result = gui::windowClass<bezbednost::TBezbMeni>("TBezbMeni"); }
ZPV_FUNCTION(TBEZBVD) { result = gui::windowClass<bezbednost::TBezbVd>("TBezbVd"); }
ZPV_FUNCTION(TBEZBVDEDIT) { result = gui::windowClass<bezbednost::TBezbVdEdit>("TBezbVdEdit"); }
ZPV_FUNCTION(TBEZBUSERIDENT) { result = gui::windowClass<bezbednost::TBezbUserIdent>("TBezbUserIdent"); }
