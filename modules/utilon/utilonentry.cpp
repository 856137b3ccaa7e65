// The entry points of UTILON: the monthly bills print window and the two prints that are not
// available.
#include "modules/utilon/tkomobrstampa.h"

#include "gui/message.h"
#include "modules/sifarnik/codebookcontext.h"
#include "gui/openwindow.h"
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
    gui::openWindow<utilon::TKomObrStampa>(
        {.single = "TKomObrStampa"}, [&vrsta](utilon::TKomObrStampa &w) {
            const bool fizicka = vrsta == u"F";
            w.setTitle((fizicka ? QStringLiteral("Fizička") : QStringLiteral("Pravna")) +
                       QStringLiteral(" lica - Štampa mesečnih obračuna"));
            w.setVd(fizicka ? QStringLiteral("400") : QStringLiteral("401"));
        });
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
