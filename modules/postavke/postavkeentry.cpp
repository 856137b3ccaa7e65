// The settings codebooks: one window each, opened or brought forward by its menu entry.
#include "gui/membername.h"
#include "tkurs.h"
#include "tlinije.h"
#include "tmpromet.h"
#include "trmesta.h"

#include "modules/sifarnik/codebookcontext.h"
#include "gui/openwindow.h"
#include "modules/sifarnik/codebookwindow.h"

#include "platform/functionregistry.h"

using namespace zpv;

namespace {

QWidget *makeKurs(QWidget *owner)
{
    return new postavke::TKurs(owner);
}

QWidget *makeLinije(QWidget *owner)
{
    return new postavke::TLinije(owner);
}

} // namespace

ZPV_FUNCTION(KURSNALISTA)
{
    gui::openWindow(&makeKurs, {.single = "TKurs"});
}

ZPV_FUNCTION(TRANSPLINIJE)
{
    gui::openWindow(&makeLinije, {.single = "TLinije"});
}

ZPV_FUNCTION(MPROMET)
{
    gui::openWindow(&postavke::makeMPromet, {.single = "TMPromet"});
}

// The key "TRMesta" finds the window TRmesta: class names are compared without regard to case.
ZPV_FUNCTION(RMESTA)
{
    gui::openWindow(&postavke::makeRmesta, {.single = "TRMesta"});
}

ZPV_FUNCTION(TKURS)
{
    result = gui::windowClass("TKurs", &makeKurs, {.ownership = Ownership::Borrowed});
}

ZPV_FUNCTION(TLINIJE)
{
    result = gui::windowClass("TLinije", &makeLinije, {.ownership = Ownership::Borrowed});
}

ZPV_FUNCTION(TMPROMET)
{
    result =
        gui::windowClass("TMPromet", &postavke::makeMPromet, {.ownership = Ownership::Borrowed});
}

ZPV_FUNCTION(TRMESTA)
{
    result = gui::windowClass("TRmesta", &postavke::makeRmesta, {.ownership = Ownership::Borrowed});
}
