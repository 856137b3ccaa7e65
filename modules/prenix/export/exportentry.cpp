// The entry points of the catalogue synchronisation and the billing dataset, reached by name.
#include "gui/membername.h"
#include "modules/prenix/export/artiklisync.h"
#include "modules/prenix/export/obracun.h"
#include "modules/prenix/export/texpkordan.h"
#include "gui/openwindow.h"
#include "platform/functionregistry.h"

using namespace zpv;
using namespace zpv::prenix;

// INPTARVELARTIKLI(cSifra)
ZPV_FUNCTION(INPTARVELARTIKLI)
{
    synchroniseCatalogue(args[0].isCharacter() ? args[0].text() : QString());
    result = Value();
}

// EXPOBRACUN(cKlijent, cObjekat, cVd, dDatum, cStt)
ZPV_FUNCTION(EXPOBRACUN)
{
    result = Value(billingDataset(args[0].text(), args[1].text(), args[2].text(), args[3].date(), args[4].text()));
}

// EXPKORDAN(): the one typed CSV export window of the desktop.
ZPV_FUNCTION(EXPKORDAN)
{
    Q_UNUSED(args)
    gui::openWindow<TExpKordan>({.single = "TExpKordan"});
    result = Value();
}

ZPV_FUNCTION(TEXPKORDAN)
{
    result = gui::windowClass<TExpKordan>("TExpKordan", {.place = QRect(282, 129, 640, 480)});
}
