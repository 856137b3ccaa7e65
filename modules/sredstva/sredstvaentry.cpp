// The fixed-asset codebooks: the menu entries, record edit functions and window classes of the
// assets, the asset groups and the tax depreciation groups.
#include "gui/membername.h"
#include "tsredstva.h"
#include "tsredstvagrupe.h"

#include "modules/sifarnik/codebookcontext.h"
#include "gui/openwindow.h"
#include "modules/sifarnik/codebookwindow.h"

#include "gui/arkon/windowplace.h"
#include "platform/functionregistry.h"

using namespace zpv;

// Every menu call opens another window.
ZPV_FUNCTION(SREDSTVA)
{
    gui::openWindow(&sredstva::makeSredstva);
}

ZPV_FUNCTION(SREDSTVAGRP)
{
    gui::openWindow(&sredstva::makeGrupe);
}

ZPV_FUNCTION(SREDSTVAPOR)
{
    gui::openWindow(&sredstva::makeStope);
}

ZPV_FUNCTION(SREDSTVAEDIT)
{
    result = sredstva::editSredstvo(sifarnik::currentFirm(), sifarnik::parentOrDesktop(args[0]),
                                    widgetOf(args[1]), args[2], args[3]);
}

ZPV_FUNCTION(SREDSTVAGRPEDIT)
{
    result = sredstva::editGrupa(sifarnik::parentOrDesktop(args[0]), widgetOf(args[1]), args[2],
                                 args[3]);
}

ZPV_FUNCTION(SREDSTVAPOREDIT)
{
    result = sredstva::editStopa(sifarnik::parentOrDesktop(args[0]), widgetOf(args[1]), args[2],
                                 args[3]);
}

ZPV_FUNCTION(TSREDSTVA)
{
    result =
        gui::windowClass("TSredstva", &sredstva::makeSredstva, {.ownership = Ownership::Borrowed});
}

ZPV_FUNCTION(TSREDSTVAGRP)
{
    result =
        gui::windowClass("TSredstvaGrp", &sredstva::makeGrupe, {.ownership = Ownership::Borrowed});
}

ZPV_FUNCTION(TSREDSTVAPOR)
{
    result =
        gui::windowClass("TSredstvaPor", &sredstva::makeStope, {.ownership = Ownership::Borrowed});
}
