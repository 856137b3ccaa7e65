// The entry points of KNJIGE: one window of each book on the desktop, made on the first call,
// then brought forward; the interface list; the class functions of the windows.
#include "gui/membername.h"
#include "modules/knjige/tavans.h"
#include "modules/knjige/tdnevnik.h"
#include "modules/knjige/tkepu.h"
#include "modules/knjige/tknjizenje.h"
#include "modules/knjige/tpdvknjige.h"
#include "modules/knjige/tpk1.h"
#include "modules/sifarnik/codebookcontext.h"
#include "gui/openwindow.h"

#include "platform/functionregistry.h"

using namespace zpv;
using namespace zpv::knjige;

namespace {

template<typename W>
QWidget *make(QWidget *owner)
{
    return new W(owner);
}

} // namespace

ZPV_FUNCTION(KNJIZENJE)
{
    gui::openWindow(&make<TKnjizenje>, {.single = "TKnjizenje"});
}
ZPV_FUNCTION(KNJIGAKEPU)
{
    gui::openWindow(&make<TKepu>, {.single = "TKepu"});
}
ZPV_FUNCTION(KNJIGAPK1)
{
    gui::openWindow(&make<TPk1>, {.single = "TPk1"});
}
ZPV_FUNCTION(KNJIGAPDV)
{
    gui::openWindow(&make<TPdvKnjige>, {.single = "TPdvKnjige"});
}
ZPV_FUNCTION(KNJIGAAVANS)
{
    gui::openWindow(&make<TAvans>, {.single = "TAvans"});
}
ZPV_FUNCTION(KNJIGADNEVNIK)
{
    gui::openWindow(&make<TDnevnik>, {.single = "TDnevnik"});
}

ZPV_FUNCTION(QUERYINTERFACE)
{
    Value list = Value::array();
    for (const char *name : {"Knjizenje", "KnjigaKepu", "KnjigaPk1", "KnjigaPdv", "KnjigaAvans", "KnjigaDnevnik"})
        list.arrayPtr()->push_back(Value::list(QString::fromLatin1(name), QString(), QString()));
    result = list;
}

ZPV_FUNCTION(TKNJIZENJE)
{
    result = gui::windowClass<TKnjizenje>("TKnjizenje", {.ownership = Ownership::Borrowed});
}
ZPV_FUNCTION(TKEPU)
{
    result = gui::windowClass<TKepu>("TKepu", {.ownership = Ownership::Borrowed});
}
ZPV_FUNCTION(TPK1)
{
    result = gui::windowClass<TPk1>("TPk1", {.ownership = Ownership::Borrowed});
}
ZPV_FUNCTION(TPDVKNJIGE)
{
    result = gui::windowClass<TPdvKnjige>("TPdvKnjige", {.ownership = Ownership::Borrowed});
}
ZPV_FUNCTION(TAVANS)
{
    result = gui::windowClass<TAvans>("TAvans", {.ownership = Ownership::Borrowed});
}
ZPV_FUNCTION(TDNEVNIK)
{
    result = gui::windowClass<TDnevnik>("TDnevnik", {.ownership = Ownership::Borrowed});
}
