// The entry points of NORMATIV.
#include "gui/membername.h"
#include "modules/normativ/normativedit.h"
#include "modules/normativ/tehnedit.h"
#include "modules/normativ/tnorma.h"
#include "modules/normativ/ttehno.h"
#include "modules/sifarnik/codebookcontext.h"
#include "gui/openwindow.h"
#include "platform/functionregistry.h"

using namespace zpv;
using namespace zpv::normativ;

// NORMATIV(): the one norms window of the desktop.
ZPV_FUNCTION(NORMATIV)
{
    Q_UNUSED(args)
    gui::openWindow<TNorma>({.single = "TNorma"});
    result = Value();
}

ZPV_FUNCTION(NORMATIVEDIT)
{
    result = normLineDialog(args.span());
}

ZPV_FUNCTION(TNORMA)
{
    result = gui::windowClass<TNorma>("TNorma", {.place = QRect(291, 70, 800, 600)});
}

// TEHNOLOGIJA(): the one technology window of the desktop.
ZPV_FUNCTION(TEHNOLOGIJA)
{
    Q_UNUSED(args)
    gui::openWindow<TTehno>({.single = "TTehno"});
    result = Value();
}

ZPV_FUNCTION(TEHNEDIT) { result = listDialog(args.span()); }
ZPV_FUNCTION(TEHNOPEDIT) { result = operationDialog(args.span()); }
ZPV_FUNCTION(TEHNUIEDIT) { result = componentDialog(args.span()); }
ZPV_FUNCTION(TTEHNO)
{
    result = gui::windowClass<TTehno>("TTehno", {.place = QRect(291, 70, 800, 600)});
}
