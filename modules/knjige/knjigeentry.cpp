// The entry points of KNJIGE: one window of each book on the desktop, made on the first call,
// then brought forward; the interface list; the class functions of the windows.
#include "modules/knjige/tavans.h"
#include "modules/knjige/tdnevnik.h"
#include "modules/knjige/tkepu.h"
#include "modules/knjige/tknjizenje.h"
#include "modules/knjige/tpdvknjige.h"
#include "modules/knjige/tpk1.h"
#include "modules/sifarnik/codebookcontext.h"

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

ZPV_FUNCTION(KNJIZENJE) { sifarnik::openOrFocus(QStringLiteral("TKnjizenje"), &make<TKnjizenje>); }
ZPV_FUNCTION(KNJIGAKEPU) { sifarnik::openOrFocus(QStringLiteral("TKepu"), &make<TKepu>); }
ZPV_FUNCTION(KNJIGAPK1) { sifarnik::openOrFocus(QStringLiteral("TPk1"), &make<TPk1>); }
ZPV_FUNCTION(KNJIGAPDV) { sifarnik::openOrFocus(QStringLiteral("TPdvKnjige"), &make<TPdvKnjige>); }
ZPV_FUNCTION(KNJIGAAVANS) { sifarnik::openOrFocus(QStringLiteral("TAvans"), &make<TAvans>); }
ZPV_FUNCTION(KNJIGADNEVNIK) { sifarnik::openOrFocus(QStringLiteral("TDnevnik"), &make<TDnevnik>); }

ZPV_FUNCTION(QUERYINTERFACE)
{
    Value list = Value::array();
    for (const char *name : {"Knjizenje", "KnjigaKepu", "KnjigaPk1", "KnjigaPdv", "KnjigaAvans", "KnjigaDnevnik"})
        list.arrayPtr()->push_back(Value::list(QString::fromLatin1(name), QString(), QString()));
    result = list;
}

ZPV_FUNCTION(TKNJIZENJE) { result = sifarnik::windowClass(QStringLiteral("TKnjizenje"), &make<TKnjizenje>); }
ZPV_FUNCTION(TKEPU) { result = sifarnik::windowClass(QStringLiteral("TKepu"), &make<TKepu>); }
ZPV_FUNCTION(TPK1) { result = sifarnik::windowClass(QStringLiteral("TPk1"), &make<TPk1>); }
ZPV_FUNCTION(TPDVKNJIGE) { result = sifarnik::windowClass(QStringLiteral("TPdvKnjige"), &make<TPdvKnjige>); }
ZPV_FUNCTION(TAVANS) { result = sifarnik::windowClass(QStringLiteral("TAvans"), &make<TAvans>); }
ZPV_FUNCTION(TDNEVNIK) { result = sifarnik::windowClass(QStringLiteral("TDnevnik"), &make<TDnevnik>); }
