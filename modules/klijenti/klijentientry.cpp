// The entry points of KLIJENTI.
#include "gui/membername.h"
#include "gui/arkon/windowplace.h"
#include "gui/controlsupport.h"
#include "gui/teditstring.h"
#include "modules/klijenti/klijentidialogs.h"
#include "modules/klijenti/tkliizbor.h"
#include "modules/klijenti/tklijenti.h"
#include "modules/klijenti/tklipostavka.h"
#include "gui/openwindow.h"
#include "platform/functionregistry.h"

using namespace zpv;
using namespace zpv::klijenti;

// KLIJENTI(): the firm register; arguments the menu passes are ignored.
ZPV_FUNCTION(KLIJENTI)
{
    Q_UNUSED(args)
    gui::openWindow<TKlijenti>({.single = "TKlijenti"})->setFocus();
    result = Value();
}

// KLIIZBOR(): the firm and year chooser, with the focus in its search field.
ZPV_FUNCTION(KLIIZBOR)
{
    Q_UNUSED(args)
    gui::openWindow<TKliIzbor>({.single = "TKliIzbor"})->edtTrazi()->setFocus();
    result = Value();
}

ZPV_FUNCTION(TKLIJENTI)
{
    result = gui::windowClass<TKlijenti>("TKlijenti", {.place = QRect(305, 118, 800, 600)});
}
ZPV_FUNCTION(TKLIPOSTAVKA)
{
    result = gui::windowClass<TKliPostavka>("TKliPostavka", {.place = QRect(281, 134, 640, 480)});
}
ZPV_FUNCTION(TKLIIZBOR)
{
    result = gui::windowClass<TKliIzbor>("TKliIzbor", {.place = QRect(475, 233, 640, 373)});
}

ZPV_FUNCTION(KLIJENTIEDIT) { result = firmDialog(args.span()); }
ZPV_FUNCTION(KLIJENTIEDITKO) { result = contactDialog(args.span()); }
ZPV_FUNCTION(KLIJENTIEDITOJ) { result = unitDialog(args.span()); }
ZPV_FUNCTION(KLIJENTIEDITOBJ) { result = objectDialog(args.span()); }
ZPV_FUNCTION(KLIJENTIEDITFIS) { result = registerDialog(args.span()); }
ZPV_FUNCTION(KLIJENTIEDITMP) { result = salesPlaceDialog(args.span()); }
ZPV_FUNCTION(KLIJENTIEDITRM) { result = workPlaceDialog(args.span()); }
ZPV_FUNCTION(KLIJENTIEDITRO) { result = workPlaceDialog(args.span()); }
ZPV_FUNCTION(KLIJENTIEDITTR) { result = accountDialog(args.span()); }

ZPV_FUNCTION(KLIJENTIEDITTRVALID)
{
    accountFieldSet(args[0]);
    result = Value();
}
