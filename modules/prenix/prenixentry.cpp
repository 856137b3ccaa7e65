// The entry points of PRENIX: the bank-statement window and its import dialog.
#include "gui/membername.h"
#include "gui/controlsupport.h"
#include "modules/prenix/statements/tinpizvod.h"
#include "modules/prenix/statements/tinpizvodload.h"
#include "gui/openwindow.h"
#include "platform/functionregistry.h"

using namespace zpv;
using namespace zpv::prenix;

// INPIZVOD(): the one statement window of the desktop.
ZPV_FUNCTION(INPIZVOD)
{
    Q_UNUSED(args)
    gui::openWindow<TInpIzvod>({.single = "TInpIzvod"});
    result = Value();
}

ZPV_FUNCTION(TINPIZVOD)
{
    result = gui::windowClass<TInpIzvod>("TInpIzvod", {.place = QRect(279, 139, 800, 480)});
}
ZPV_FUNCTION(TINPIZVODLOAD)
{
    result = gui::windowClass<TInpIzvodLoad>("TInpIzvodLoad", {.place = QRect(279, 413, 346, 191)});
}
