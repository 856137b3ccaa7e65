#pragma once

#include "gui/modina_export.h"

namespace zpv::gui {

// Tooltips of every element from its tool-tip text, shown after the pointer has rested more
// than a second and switching at once to a neighbour within half a second of a hide. Qt's own
// tooltips do the work on the GUI thread; this sets their timing for the whole application.
MODINA_EXPORT void installToolTipTiming();

} // namespace zpv::gui
