#include "modules/tavio/trackergeometry.h"

#include <algorithm>

namespace zpv::tavio {

int snapped(int offset)
{
    return offset / kStep * kStep; // C++ division truncates toward zero
}

QPoint snapped(QPoint offset)
{
    return {snapped(offset.x()), snapped(offset.y())};
}

QPoint handlePos(int index, QPoint pos, QSize size)
{
    const int x = pos.x(), y = pos.y(), w = size.width(), h = size.height();
    const int left = x, middle = x + (w - kHandle) / 2, right = x + w - kHandle;
    const int top = y + h - kHandle, centre = y + (h - kHandle) / 2, bottom = y;
    switch (index) {
    case 0: return {left, top};
    case 1: return {middle, top};
    case 2: return {right, top};
    case 3: return {left, centre};
    case 4: return {right, centre};
    case 5: return {left, bottom};
    case 6: return {middle, bottom};
    default: return {right, bottom};
    }
}

QRect draggedFrame(QStringView code, QRect frame, QPoint offset)
{
    const QPoint d = snapped(offset);
    int x = frame.x(), y = frame.y(), w = frame.width(), h = frame.height();
    const bool left = code == u"TL" || code == u"ML" || code == u"BL";
    const bool right = code == u"TR" || code == u"MR" || code == u"BR";
    const bool top = code == u"TL" || code == u"TM" || code == u"TR";
    const bool bottom = code == u"BL" || code == u"BM" || code == u"BR";
    if (left) {
        x += d.x();
        w -= d.x();
    } else if (right) {
        w += d.x();
    }
    if (top) {
        h += d.y();
    } else if (bottom) {
        y += d.y();
        h -= d.y();
    }
    if (w < kMinFrame) {
        x = frame.x();
        w = frame.width();
    }
    if (h < kMinFrame) {
        y = frame.y();
        h = frame.height();
    }
    return {x, y, w, h};
}

QRect keptInside(QRect table, QSize area)
{
    const int w = std::min(table.width(), area.width());
    const int h = std::min(table.height(), area.height());
    const int x = std::clamp(table.x(), 0, area.width() - w);
    const int y = std::clamp(table.y(), 0, area.height() - h);
    return {x, y, w, h};
}

} // namespace zpv::tavio
