// The entry points of ROBNO: the goods windows' classes, reached by name from the stock list,
// the purchasing windows and stored scripts.
#include "gui/controlsupport.h"
#include "gui/membername.h"
#include "modules/robno/trobdoklista.h"
#include "modules/robno/trobfilter.h"
#include "modules/robno/trobinfo.h"
#include "modules/robno/trobistorija.h"
#include "modules/robno/trobkartica.h"
#include "modules/robno/trobosobine.h"
#include "modules/robno/trobosobineedit.h"
#include "modules/robno/trobrnal.h"
#include "platform/functionregistry.h"

using namespace zpv;

// The stock core.
ZPV_FUNCTION(TROBKARTICA) { result = gui::windowClass<robno::TRobKartica>("TRobKartica"); }
ZPV_FUNCTION(TROBDOKLISTA) { result = gui::windowClass<robno::TRobDokLista>("TRobDokLista"); }
ZPV_FUNCTION(TROBINFO) { result = gui::windowClass<robno::TRobInfo>("TRobInfo"); }
ZPV_FUNCTION(TROBISTORIJA) { result = gui::windowClass<robno::TRobIstorija>("TRobIstorija"); }
ZPV_FUNCTION(TROBOSOBINE) { result = gui::windowClass<robno::TRobOsobine>("TRobOsobine"); }
ZPV_FUNCTION(TROBOSOBINEEDIT) { result = gui::windowClass<robno::TRobOsobineEdit>("TRobOsobineEdit"); }
ZPV_FUNCTION(TROBRNAL) { result = gui::windowClass<robno::TRobRNal>("TRobRNal"); }

// The item filter panel: New(parent, owner, pos, size, pp, visible) makes it inside its parent.
ZPV_FUNCTION(TROBFILTER)
{
    result = gui::windowClass<robno::TRobFilter>("TRobFilter", {.inParent = true});
}
