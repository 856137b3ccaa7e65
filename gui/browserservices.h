#pragma once

#include "gui/modina_export.h"
#include "platform/value.h"

#include <QList>

class QWidget;

namespace zpv::gui {

// What the browsers use of ARKON and of the toolkit's boxes, in one place.

// One clipboard line (EXPORTDATA with "C"), its line end included.
MODINA_EXPORT QString exportLine(const QList<Value> &values);
// The text to the clipboard (CLIPBOARDPUT).
MODINA_EXPORT void clipboardPut(const QString &text);
// PGUSE on the process connection with SQL text or a TQuery; NIL when no result came back.
MODINA_EXPORT Value pgUse(const Value &query);
// PGCLOSE; NIL is ignored.
MODINA_EXPORT void pgClose(const Value &result);
// The platform's plain message box with one OK button.
MODINA_EXPORT void showInformation(QWidget *owner, const QString &title, const QString &text);

} // namespace zpv::gui
