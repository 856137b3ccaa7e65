#pragma once

#include "modules/tavio/tavio_export.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringView>

// The arithmetic of the move-and-resize frame, in the platform's geometry: a rectangle's x, y
// are its lower-left corner, y grows upward. No widgets here.
namespace zpv::tavio {

inline constexpr int kStep = 8;       // pointer offsets move edges in steps of this many pixels
inline constexpr int kHandle = 8;     // a handle box is this wide and high, the frame's border too
inline constexpr int kMinFrame = 32;  // the smallest frame, in either direction

// The handle codes in the order the handles are made: corners and edge middles.
inline constexpr const char16_t *kHandleCodes[8] = {u"TL", u"TM", u"TR", u"ML",
                                                    u"MR", u"BL", u"BM", u"BR"};

// An offset truncated toward zero to whole steps: -7..7 give 0, 8..15 give 8.
TAVIO_EXPORT int snapped(int offset);
TAVIO_EXPORT QPoint snapped(QPoint offset);

// Where handle `index` (of kHandleCodes) lies for a frame at `pos` of `size`.
TAVIO_EXPORT QPoint handlePos(int index, QPoint pos, QSize size);

// The frame after its handle `code` was dragged by `offset` from the press point: the edges
// the handle holds move by the snapped offset, the opposite ones stay; a width or height that
// would fall below the minimum keeps its old value (and its edge). An unknown code changes
// nothing. The result's topLeft() is the new lower-left corner.
TAVIO_EXPORT QRect draggedFrame(QStringView code, QRect frame, QPoint offset);

// A table rectangle moved and, when larger than the area, cut so that it lies wholly inside an
// area of `area` pixels.
TAVIO_EXPORT QRect keptInside(QRect table, QSize area);

// A pointer position that Qt reports in a widget of `height` pixels, with y upward.
inline QPoint pointerUp(QPoint qt, int height)
{
    return {qt.x(), height - qt.y()};
}

} // namespace zpv::tavio
