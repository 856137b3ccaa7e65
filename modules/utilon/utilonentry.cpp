// The entry points of UTILON: the monthly bills print window and the two prints that are not
// available.
#include "modules/utilon/tkomobrstampa.h"

#include "gui/message.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"

#include "gui/arkon/windowplace.h"
#include "gui/controlsupport.h"
#include "gui/membername.h"
#include "platform/functionregistry.h"

using namespace zpv;

// KOMOBRSTAMPA(kind): "F" (the default) natural persons' bills (kind "400"), anything else
// legal entities' ("401"). The one window of the desktop keeps the kind it was opened for.
ZPV_FUNCTION(KOMOBRSTAMPA)
{
    const QString vrsta = args[0].isNil() ? QStringLiteral("F") : args[0].text();
    QWidget *desk = sifarnik::desktop();
    auto *window = qobject_cast<utilon::TKomObrStampa *>(widgetOf(findChild(desk, u"TKomObrStampa"_qs)));
    if (!window) {
        const bool fizicka = vrsta == u"F";
        window = new utilon::TKomObrStampa(sifarnik::mainWindow());
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setTitle((fizicka ? QStringLiteral("Fizička") : QStringLiteral("Pravna"))
                         + QStringLiteral(" lica - Štampa mesečnih obračuna"));
        window->setVd(fizicka ? QStringLiteral("400") : QStringLiteral("401"));
        window->create();
        centerOn(window, desk);
        window->show();
    }
    window->activateWindow();
    window->raise();
    result = Value();
}

ZPV_FUNCTION(KOMOPOSTAMPA)
{
    Q_UNUSED(args)
    gui::warning(QStringLiteral("Operacija van funkcije"), QStringLiteral("Pažnja"));
    result = Value();
}

ZPV_FUNCTION(KOMIOSSTAMPA)
{
    Q_UNUSED(args)
    gui::warning(QStringLiteral("Operacija van funkcije"), QStringLiteral("Pažnja"));
    result = Value();
}

ZPV_FUNCTION(TKOMOBRSTAMPA) { result = gui::windowClass<utilon::TKomObrStampa>("TKomObrStampa"); }
