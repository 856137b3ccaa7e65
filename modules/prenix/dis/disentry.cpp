// The entry points of the supplier documents of the partner DIS, the list of configured web
// services and the catalogue of PRENIX's interfaces.
#include "gui/membername.h"
#include "gui/controlsupport.h"
#include "modules/prenix/dis/disconfig.h"
#include "modules/prenix/dis/tinpdis.h"
#include "modules/prenix/dis/tinpzpvizbor.h"
#include "gui/openwindow.h"
#include "platform/functionregistry.h"

using namespace zpv;
using namespace zpv::prenix;

// INPDIS(): the settings checked (and asked for) first, then the one window of the desktop.
ZPV_FUNCTION(INPDIS)
{
    Q_UNUSED(args)
    result = Value();
    if (!inpDisCheck(nullptr, false))
        return;
    gui::openWindow<TInpDis>({.single = "TInpDis"});
}

// INPDISCHECK(oOwner, lForce)
ZPV_FUNCTION(INPDISCHECK)
{
    result = Value(inpDisCheck(gui::widgetOf(args[0]), args[1].logical()));
}

ZPV_FUNCTION(INPZPV)
{
    Q_UNUSED(args)
    gui::openWindow<TInpZpvIzbor>({.single = "TInpZpvIzbor"});
    result = Value();
}

ZPV_FUNCTION(TINPDIS)
{
    result = gui::windowClass<TInpDis>("TInpDis", {.place = QRect(281, 135, 800, 480)});
}
ZPV_FUNCTION(TINPZPVIZBOR)
{
    result = gui::windowClass<TInpZpvIzbor>("TInpZpvIzbor", {.place = QRect(280, 210, 524, 400)});
}

// QUERYINTERFACE(): the library's import and export interfaces, a new list every call.
ZPV_FUNCTION(QUERYINTERFACE)
{
    Q_UNUSED(args)
    ValueList entries;
    for (const char *name :
         {"InpDis", "InpIzvod", "InpScanPal", "ExpDis", "ExpVirman", "ExpScanPal", "ExpVaga", "ExpMetaData"})
        entries.push_back(Value::list(Value(QString::fromLatin1(name)), Value(QString()), Value(QString())));
    result = Value::array(std::move(entries));
}
