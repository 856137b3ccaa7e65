#pragma once

#include "gui/modina_export.h"
#include "platform/dyn.h"

class QWidget;

namespace zpv::gui {

// A plain child window of a control or form (a label, a spin part, a push button, an edit
// line) as scripts reach it through a member of its owner: the platform window members of
// every control (controlTable()) plus Caption and SetCaption, SetData and GetData, and Cargo.
// One object per child, made on first use and deleted with it, so every value of one child is
// the same reference and a value kept after the child is gone raises "Objekat više ne postoji.".
// `className` is the platform class the child stands for ("XbpStatic", "XbpPushButton", ...).
MODINA_EXPORT Value partValue(QWidget *part, const char *className);

} // namespace zpv::gui
