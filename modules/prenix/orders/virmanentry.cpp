// The entry points of the payment orders: the menu's window and the class the document window
// opens for one document.
#include "gui/membername.h"
#include "modules/prenix/orders/texpvirman.h"
#include "gui/openwindow.h"
#include "platform/functionregistry.h"

using namespace zpv;
using namespace zpv::prenix;

// EXPVIRMAN(x): the one payment-order window of the desktop; the argument is not used.
ZPV_FUNCTION(EXPVIRMAN)
{
    Q_UNUSED(args)
    gui::openWindow<TExpVirman>({.single = "TExpVirman"});
    result = Value();
}

ZPV_FUNCTION(TEXPVIRMAN)
{
    result = gui::windowClass<TExpVirman>("TExpVirman", {.place = QRect(318, 136, 800, 600)});
}
