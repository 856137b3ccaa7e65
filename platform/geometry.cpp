#include "platform/geometry.h"

namespace zpv {

FrameInsets dialogFrame()
{
    return {};
}

QRect fromPlatformRect(QPoint lowerLeft, QSize size, int parentClientHeight)
{
    return QRect(lowerLeft.x(), parentClientHeight - (lowerLeft.y() + size.height()), size.width(),
                 size.height());
}

QPoint toPlatformPos(const QRect &qtRect, int parentClientHeight)
{
    return QPoint(qtRect.x(), parentClientHeight - (qtRect.y() + qtRect.height()));
}

QSize clientSizeFromOuter(QSize outer)
{
    const FrameInsets f = dialogFrame();
    return QSize(outer.width() - f.left - f.right, outer.height() - f.top - f.bottom);
}

QSize outerSizeFromClient(QSize client)
{
    const FrameInsets f = dialogFrame();
    return QSize(client.width() + f.left + f.right, client.height() + f.top + f.bottom);
}

QPoint toPlatformPoint(QPoint qtPoint, int widgetHeight)
{
    return QPoint(qtPoint.x(), widgetHeight - qtPoint.y());
}

} // namespace zpv
