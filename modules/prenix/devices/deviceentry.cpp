// The entry points of PRENIX for hand-held terminals and label scales.
#include "gui/membername.h"
#include "gui/controlsupport.h"
#include "modules/prenix/devices/expscanpal.h"
#include "modules/prenix/devices/texpvaga.h"
#include "modules/prenix/devices/tinpscanpal.h"
#include "modules/prenix/devices/tinpscanpalml2.h"
#include "gui/openwindow.h"
#include "platform/functionregistry.h"

using namespace zpv;
using namespace zpv::prenix;

// INPSCANPAL(): the one terminal documents window of the desktop.
ZPV_FUNCTION(INPSCANPAL)
{
    gui::openWindow<TInpScanPal>({.single = "TInpScanPal"});
    result = Value();
}

// EXPSCANPAL(): a menu row's argument is ignored.
ZPV_FUNCTION(EXPSCANPAL)
{
    expScanPal();
    result = Value();
}

ZPV_FUNCTION(EXPSCANPALDL1)
{
    expScanPalDL1();
    result = Value();
}

ZPV_FUNCTION(EXPSCANPALML2)
{
    expScanPalML2();
    result = Value();
}

// EXPVAGA(): the one label scale window of the desktop.
ZPV_FUNCTION(EXPVAGA)
{
    gui::openWindow<TExpVaga>({.single = "TExpVaga"});
    result = Value();
}

ZPV_FUNCTION(TINPSCANPAL)
{
    result = gui::windowClass<TInpScanPal>("TInpScanPal", {.place = QRect(283, 134, 800, 480)});
}
ZPV_FUNCTION(TINPSCANPALDL1)
{
    result =
        gui::windowClass<TInpScanPalDL1>("TInpScanPalDL1", {.place = QRect(507, 408, 360, 200)});
}
ZPV_FUNCTION(TINPSCANPALML2)
{
    result =
        gui::windowClass<TInpScanPalML2>("TInpScanPalML2", {.place = QRect(507, 408, 360, 200)});
}
ZPV_FUNCTION(TEXPVAGA)
{
    result = gui::windowClass<TExpVaga>("TExpVaga", {.place = QRect(286, 262, 640, 350)});
}
