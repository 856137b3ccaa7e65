#pragma once

#include "platform/export.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace zpv {

// The platform's geometry: pixels, origin at the lower-left corner of the parent's client
// area, y growing upwards; window sizes are outer sizes (frame included). Forms keep those
// numbers verbatim and convert here only.

// Frame of a fixed dialog (border 4): what an outer size loses to reach the client area.
struct FrameInsets
{
    int left = 4;
    int top = 30; // title bar and upper border
    int right = 4;
    int bottom = 4;
};
PLATFORM_EXPORT FrameInsets dialogFrame();

// A child's Qt rectangle from its platform position (lower-left corner) and size.
PLATFORM_EXPORT QRect fromPlatformRect(QPoint lowerLeft, QSize size, int parentClientHeight);
// The platform position (lower-left corner) of a child's Qt rectangle.
PLATFORM_EXPORT QPoint toPlatformPos(const QRect &qtRect, int parentClientHeight);
// Client size of a window whose platform (outer) size is given, and back.
PLATFORM_EXPORT QSize clientSizeFromOuter(QSize outer);
PLATFORM_EXPORT QSize outerSizeFromClient(QSize client);
// A pointer position (Qt, y down) in platform coordinates (y up).
PLATFORM_EXPORT QPoint toPlatformPoint(QPoint qtPoint, int widgetHeight);

} // namespace zpv
