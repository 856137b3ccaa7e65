// The entry points of KOMITENTI.
#include "gui/membername.h"
#include "gui/teditstring.h"
#include "modules/komitenti/komitentidialogs.h"
#include "modules/komitenti/tkomitenti.h"
#include "modules/komitenti/tkomstanje.h"
#include "gui/openwindow.h"
#include "platform/functionregistry.h"

using namespace zpv;
using namespace zpv::komitenti;

// KOMITENTI(): the one customer register of the desktop, focused in its search field.
ZPV_FUNCTION(KOMITENTI)
{
    Q_UNUSED(args)
    TKomitenti *w = gui::openWindow<TKomitenti>({.single = "TKomitenti"});
    w->searchField()->setFocus();
    result = Value();
}

ZPV_FUNCTION(TKOMITENTI)
{
    result = gui::windowClass<TKomitenti>("TKomitenti", {.place = QRect(305, 118, 800, 600)});
}
ZPV_FUNCTION(TKOMSTANJE) { result = gui::windowClass<TKomStanje>("TKomStanje"); }
ZPV_FUNCTION(KOMITENTIEDIT) { result = customerDialog(args.span()); }
ZPV_FUNCTION(KOMITENTIEDITTR) { result = accountDialog(args.span()); }
ZPV_FUNCTION(KOMITENTIEDITFK) { result = deliveryPlaceDialog(args.span()); }
ZPV_FUNCTION(KOMITENTIEDITMS) { result = assignmentDialog(args.span()); }
ZPV_FUNCTION(KOMITENTIEDITOB) { result = locationDialog(args.span()); }
ZPV_FUNCTION(KOMITENTIEDITUS) { result = serviceDialog(args.span()); }
