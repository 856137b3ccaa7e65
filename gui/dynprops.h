#pragma once

#include "platform/dyntable.h"

// Member and method tables for controls that answer by name through Dyn: each class lists its
// names once in a static DynTable (platform/dyntable.h), over the base table of what every
// control inherits from the platform's window classes (controlTable(), gui/elementdyn.h).
namespace zpv::gui {

using zpv::arg;
using zpv::DynMethod;
using zpv::DynProp;
using zpv::DynTable;

} // namespace zpv::gui
