// The entry points of BEZBEDNOST.

#include "modules/bezbednost/bezbednostdb.h"
#include "modules/bezbednost/tbezbednost.h"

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

} // namespace

// Opens a new security window, centred on the desktop; it lives on its own.
ZPV_FUNCTION(BEZBEDNOST)
{
    if (!administratorOnly())
        return;
    auto *w = new bezbednost::TBezbednost(mainWindow());
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        w->move(gui::centredIn(screen->availableGeometry(), w->frameGeometry().size()));
    w->show();
}
