// The entry points of ZARADE: the payroll months and the income-type codes, and the classes
// stored scripts reach.
#include "modules/zarade/tzarknet.h"
#include "modules/zarade/tzarknetobr.h"
#include "modules/zarade/tzarknetobu.h"
#include "modules/zarade/tzarpostsvp.h"

#include "modules/sifarnik/windowclass.h"
#include "platform/functionregistry.h"

using namespace zpv;
using namespace zpv::zarade;

// ZARKARNET(): the one payroll months window of the desktop, brought forward when it is open.
ZPV_FUNCTION(ZARKARNET)
{
    Q_UNUSED(args)
    sifarnik::openRegister<TZarKnet>("TZarKnet");
    result = Value();
}

// ZARPOSTAVKE(): the one income-type codes window of the desktop.
ZPV_FUNCTION(ZARPOSTAVKE)
{
    Q_UNUSED(args)
    sifarnik::openRegister<TZarPostSVP>("TZarPostSVP");
    result = Value();
}

ZPV_FUNCTION(TZARKNET) { result = sifarnik::placedWindowClass<TZarKnet>("TZarKnet", {281, 130}, {640, 480}); }
ZPV_FUNCTION(TZARKNETOBR) { result = sifarnik::placedWindowClass<TZarKnetObr>("TZarKnetObr", {319, 108}, {896, 640}); }
ZPV_FUNCTION(TZARKNETOBU) { result = sifarnik::placedWindowClass<TZarKnetObu>("TZarKnetObu", {412, 309}, {628, 325}); }
ZPV_FUNCTION(TZARPOSTSVP) { result = sifarnik::placedWindowClass<TZarPostSVP>("TZarPostSVP", {280, 131}, {640, 480}); }
