#pragma once

#include "platform/gui/guiexport.h"

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace zpv::gui {

// Places a child by the platform's geometry: {x, y} of its lower-left corner in its parent's
// client area, y upwards. The platform rectangle is remembered and applied again whenever the
// parent is resized, so the child keeps its distance from the bottom edge as on the platform.
PLATFORMGUI_EXPORT void placeChild(QWidget *child, QPoint lowerLeft, QSize size);
// The child's current platform position (lower-left corner).
PLATFORMGUI_EXPORT QPoint platformPos(const QWidget *child);
// Moves a placed child, keeping its size.
PLATFORMGUI_EXPORT void movePlatform(QWidget *child, QPoint lowerLeft);

// Sizes a top-level window by the platform's outer size (frame included): its client area
// becomes that size less the fixed dialog frame.
PLATFORMGUI_EXPORT void setOuterSize(QWidget *window, QSize outer);
PLATFORMGUI_EXPORT QSize outerSize(const QWidget *window);
// Moves a top-level window so that its outer lower-left corner is at {x, y} of the screen
// (origin at the screen's lower-left corner).
PLATFORMGUI_EXPORT void moveOnScreen(QWidget *window, QPoint lowerLeft);
// Where moveOnScreen put the window: its outer lower-left corner on the screen.
PLATFORMGUI_EXPORT QPoint positionOnScreen(const QWidget *window);

// The top-left corner that centres a rectangle of `size` over `area`; halves round down.
PLATFORMGUI_EXPORT QPoint centredIn(const QRect &area, QSize size);

} // namespace zpv::gui
