// The entry points of ZARADE: the payroll months and the income-type codes, and the classes
// stored scripts reach.
#include "gui/membername.h"
#include "modules/zarade/tzarknet.h"
#include "modules/zarade/tzarknetobr.h"
#include "modules/zarade/tzarknetobu.h"
#include "modules/zarade/tzarpostsvp.h"

#include "gui/openwindow.h"
#include "platform/functionregistry.h"

using namespace zpv;
using namespace zpv::zarade;

// ZARKARNET(): the one payroll months window of the desktop, brought forward when it is open.
ZPV_FUNCTION(ZARKARNET)
{
    Q_UNUSED(args)
    gui::openWindow<TZarKnet>({.single = "TZarKnet"});
    result = Value();
}

// ZARPOSTAVKE(): the one income-type codes window of the desktop.
ZPV_FUNCTION(ZARPOSTAVKE)
{
    Q_UNUSED(args)
    gui::openWindow<TZarPostSVP>({.single = "TZarPostSVP"});
    result = Value();
}

ZPV_FUNCTION(TZARKNET)
{
    result = gui::windowClass<TZarKnet>("TZarKnet", {.place = QRect(281, 130, 640, 480)});
}
ZPV_FUNCTION(TZARKNETOBR)
{
    result = gui::windowClass<TZarKnetObr>("TZarKnetObr", {.place = QRect(319, 108, 896, 640)});
}
ZPV_FUNCTION(TZARKNETOBU)
{
    result = gui::windowClass<TZarKnetObu>("TZarKnetObu", {.place = QRect(412, 309, 628, 325)});
}
ZPV_FUNCTION(TZARPOSTSVP)
{
    result = gui::windowClass<TZarPostSVP>("TZarPostSVP", {.place = QRect(280, 131, 640, 480)});
}
