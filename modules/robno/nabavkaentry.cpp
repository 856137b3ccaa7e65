// The purchasing windows' class functions, reached by name from the stock list's object chooser
// and from stored scripts.
#include "gui/membername.h"
#include "modules/robno/trobcen.h"
#include "modules/robno/trobtreb.h"
#include "platform/functionregistry.h"

using namespace zpv;

ZPV_FUNCTION(TROBCEN) { result = gui::windowClass<robno::TRobCen>("TRobCen"); }
ZPV_FUNCTION(TROBTREB) { result = gui::windowClass<robno::TRobTreb>("TRobTreb"); }
