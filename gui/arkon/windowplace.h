#pragma once

#include "gui/arkon/arkon_export.h"
#include "platform/value.h"

#include <QPoint>
#include <QSize>

class QWidget;

namespace zpv {

// The widget behind a script object (forms and controls are QWidgets that implement Dyn),
// nullptr for anything else and once the widget is gone.
ARKON_EXPORT QWidget *widgetOf(const Value &object);

// Centres a window on another widget (on the screen when there is none); a child control is
// centred inside its parent.
ARKON_EXPORT void centerOn(QWidget *window, QWidget *target);
// The lower-left corner that centres a size in an area.
ARKON_EXPORT QPoint centerPos(QSize size, QSize area);
// A widget's lower-left corner in desktop coordinates (y up from the bottom of the screen).
ARKON_EXPORT QPoint absolutePos(QWidget *widget);

// Anchor list entries are {control, {x code, y code}, {width code, height code}}. anchoring()
// appends the reference geometry to each entry; onResize() re-places the controls after their
// parent's size changed: "F" keeps the value, "R" follows the parent's change (a position
// keeps its distance to the right or top edge, a size grows and shrinks), "C" scales with the
// parent so side-by-side halves keep sharing the width.
ARKON_EXPORT void anchoring(const Value &anchors);
ARKON_EXPORT void onResize(const Value &anchors);

// The first child window of parent (the top-level windows when parent is none) whose form
// class has the name, compared without regard to case; NIL when there is none.
ARKON_EXPORT Value findChild(QWidget *parent, QStringView className);

} // namespace zpv
