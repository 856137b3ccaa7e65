// The entry points of BEZBEDNOST.

#include "modules/bezbednost/bezbednostdb.h"
#include "modules/bezbednost/tbezbednost.h"
#include "modules/bezbednost/tmeniji.h"

#include "gui/arkon/ttype.h"
#include "gui/controlsupport.h"
#include "platform/functionregistry.h"
#include "platform/gui/placement.h"
#include "platform/globals.h"
#include "platform/modalservice.h"

#include <QGuiApplication>
#include <QScreen>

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
    showMessage(QStringLiteral("Paznja"),
                QStringLiteral("Korisnike, grupe i menije održava samo administrator."));
    return false;
}

// A new window of the module, centred on the desktop; it lives on its own.
void showCentred(QWidget *w)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        w->move(gui::centredIn(screen->availableGeometry(), w->frameGeometry().size()));
    w->show();
}

} // namespace

ZPV_FUNCTION(BEZBEDNOST)
{
    if (administratorOnly())
        showCentred(new bezbednost::TBezbednost(mainWindow()));
}

ZPV_FUNCTION(MENIJI)
{
    if (administratorOnly())
        showCentred(new bezbednost::TMeniji(mainWindow()));
}
