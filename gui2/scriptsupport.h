#pragma once

#include "gui2/modina2_export.h"

#include "platform/value.h"

class QWidget;

namespace zpv::modina2 {

// The few services of the program the edit dialog reaches through one place each.

// The value of an expression text ("sel" pictures); NIL when it cannot be evaluated.
MODINA2_EXPORT Value evaluateExpression(const QString &text);
// A warning box through the modal service.
MODINA2_EXPORT void showMessage(const QString &title, const QString &text);
// Runs a dialog modally through the modal service with the focus on `focus`; its result.
MODINA2_EXPORT int runModal(QWidget *dialog, QWidget *focus);

} // namespace zpv::modina2
