#pragma once

#include "gui/modina_export.h"
#include "platform/dyntable.h"

#include <QColor>

class QWidget;

// What every control, frame, panel and window of the toolkit answers by name beyond its own
// members: the platform's window calls, in platform coordinates.
namespace zpv::gui {

// The base table each control's own table builds on:
// members ToolTipText, TabStop;
// methods Init and Create (the six window arguments: a position, size, presentation parameters
// or visibility given re-place the control; the object), Show, Hide, Enable, Disable, IsEnabled,
// IsVisible, SetSize, SetPos, SetPosAndSize, CurrentSize, CurrentPos, Destroy, and the
// presentation parameters SetColorFG, SetColorBG, SetFontCompoundName, SetPresParam.
MODINA_EXPORT const DynTable<QWidget> &controlTable();

// The base table by hand, for classes whose own names are not (yet) a table.
MODINA_EXPORT bool elementGetMember(const QWidget *w, QStringView name, Value &out);
MODINA_EXPORT bool elementSetMember(QWidget *w, QStringView name, const Value &value);
MODINA_EXPORT bool elementCallMethod(QWidget *w, Dyn *self, QStringView name,
                                     std::span<const Value> args, Value &result);

// The six window arguments of New/Create applied to a made control or window: position and
// size (platform coordinates; a window on the screen), presentation parameters, visibility
// (only a logical changes it).
MODINA_EXPORT void applyWindowArgs(QWidget *w, std::span<const Value> args);

// A colour triple {r, g, b} and back.
MODINA_EXPORT QColor colorFromTriple(const Value &triple);
MODINA_EXPORT Value tripleFromColor(const QColor &color);

} // namespace zpv::gui
