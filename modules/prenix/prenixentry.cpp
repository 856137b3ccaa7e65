// The entry points of PRENIX: the bank-statement window and its import dialog.
#include "gui/controlsupport.h"
#include "modules/prenix/statements/tinpizvod.h"
#include "modules/prenix/statements/tinpizvodload.h"
#include "modules/sifarnik/windowclass.h"
#include "platform/functionregistry.h"

using namespace zpv;
using namespace zpv::prenix;

// INPIZVOD(): the one statement window of the desktop.
ZPV_FUNCTION(INPIZVOD)
{
    Q_UNUSED(args)
    sifarnik::openRegister<TInpIzvod>("TInpIzvod");
    result = Value();
}

ZPV_FUNCTION(TINPIZVOD) { result = sifarnik::placedWindowClass<TInpIzvod>("TInpIzvod", {279, 139}, {800, 480}); }
ZPV_FUNCTION(TINPIZVODLOAD)
{
    result = sifarnik::placedWindowClass<TInpIzvodLoad>("TInpIzvodLoad", {279, 413}, {346, 191});
}
