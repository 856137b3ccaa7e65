// The entry points of AKCIJE: the promotions window and the classes stored scripts reach.
#include "modules/akcije/takcije.h"
#include "modules/akcije/takcijeedit.h"

#include "modules/sifarnik/codebookcontext.h"
#include "gui/openwindow.h"

#include "gui/controlsupport.h"
#include "gui/membername.h"
#include "platform/functionregistry.h"

using namespace zpv;

// AKCIJE(): the one promotions window of the desktop, brought forward when it is open.
ZPV_FUNCTION(AKCIJE)
{
    Q_UNUSED(args)
    gui::openWindow<akcije::TAkcije>({.single = "TAkcije"});
    result = Value();
}

ZPV_FUNCTION(TAKCIJE) { result = gui::windowClass<akcije::TAkcije>("TAkcije"); }
ZPV_FUNCTION(TAKCIJEEDIT) { result = gui::windowClass<akcije::TAkcijeEdit>("TAkcijeEdit"); }
