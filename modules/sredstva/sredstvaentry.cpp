// The fixed-asset codebooks: the menu entries, record edit functions and window classes of the
// assets, the asset groups and the tax depreciation groups.
#include "tsredstva.h"
#include "tsredstvagrupe.h"

#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/codebookwindow.h"

#include "gui/arkon/windowplace.h"
#include "platform/functionregistry.h"

using namespace zpv;

// Every menu call opens another window.
ZPV_FUNCTION(SREDSTVA)
{
    sifarnik::openNew(&sredstva::makeSredstva);
}

ZPV_FUNCTION(SREDSTVAGRP)
{
    sifarnik::openNew(&sredstva::makeGrupe);
}

ZPV_FUNCTION(SREDSTVAPOR)
{
    sifarnik::openNew(&sredstva::makeStope);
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
    result = sifarnik::windowClass(QStringLiteral("TSredstva"), &sredstva::makeSredstva);
}

ZPV_FUNCTION(TSREDSTVAGRP)
{
    result = sifarnik::windowClass(QStringLiteral("TSredstvaGrp"), &sredstva::makeGrupe);
}

ZPV_FUNCTION(TSREDSTVAPOR)
{
    result = sifarnik::windowClass(QStringLiteral("TSredstvaPor"), &sredstva::makeStope);
}
