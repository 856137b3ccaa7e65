// The entry points of ROBNO's stock lists: the menu's ROBNO(letter) and the classes of the
// object list, the stock list and the shelf labels.
#include "gui/controlsupport.h"
#include "gui/membername.h"
#include "modules/robno/trobetikete.h"
#include "modules/robno/trobizbor.h"
#include "modules/robno/troblista.h"
#include "platform/functionregistry.h"

using namespace zpv;

// ROBNO(letter): the object list, then the letter's window for the chosen object.
ZPV_FUNCTION(ROBNO)
{
    robno::robnoEntry(args[0]);
    result = Value();
}

ZPV_FUNCTION(TROBIZBOR) { result = gui::windowClass<robno::TRobIzbor>("TRobIzbor"); }
ZPV_FUNCTION(TROBLISTA) { result = gui::windowClass<robno::TRobLista>("TRobLista"); }
ZPV_FUNCTION(TROBETIKETE) { result = gui::windowClass<robno::TRobEtikete>("TRobEtikete"); }
