#pragma once

#include "gui/modina_export.h"
#include "platform/dyn.h"

#include <QColor>

class QWidget;

// What every frame, panel and box of the toolkit answers by name beyond its own members: the
// platform's window-element calls, in platform coordinates.
namespace zpv::gui {

// ToolTipText, TabStop.
MODINA_EXPORT bool elementGetMember(const QWidget *w, QStringView name, Value &out);
MODINA_EXPORT bool elementSetMember(QWidget *w, QStringView name, const Value &value);
// Create/Init (the object), Show, Hide, Enable, Disable, IsEnabled, IsVisible, SetSize,
// SetPos, CurrentSize, CurrentPos, SetPosAndSize, Destroy.
MODINA_EXPORT bool elementCallMethod(QWidget *w, Dyn *self, QStringView name,
                                     std::span<const Value> args, Value &result);

// A colour triple {r, g, b} and back.
MODINA_EXPORT QColor colorFromTriple(const Value &triple);
MODINA_EXPORT Value tripleFromColor(const QColor &color);

} // namespace zpv::gui
