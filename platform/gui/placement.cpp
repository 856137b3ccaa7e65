#include "platform/gui/placement.h"

#include "platform/geometry.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zpv::gui {

namespace {

constexpr char kPlatformRect[] = "zpvPlatformRect";

// Re-applies the remembered platform rectangles of a parent's children on resize.
class PlacementFilter final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            auto *parent = static_cast<QWidget *>(watched);
            const QObjectList kids = parent->children();
            for (QObject *o : kids) {
                auto *child = qobject_cast<QWidget *>(o);
                if (!child || child->isWindow())
                    continue;
                const QVariant v = child->property(kPlatformRect);
                if (!v.isValid())
                    continue;
                const QRect r = v.toRect();
                child->setGeometry(fromPlatformRect(r.topLeft(), r.size(), parent->height()));
            }
        }
        return false;
    }
};

void watchParent(QWidget *parent)
{
    static constexpr char kWatched[] = "zpvPlacementWatched";
    if (parent->property(kWatched).toBool())
        return;
    parent->setProperty(kWatched, true);
    parent->installEventFilter(new PlacementFilter(parent));
}

} // namespace

void placeChild(QWidget *child, QPoint lowerLeft, QSize size)
{
    if (!child)
        return;
    // The rectangle is kept in platform terms: x, y of the lower-left corner, width, height.
    child->setProperty(kPlatformRect, QRect(lowerLeft, size));
    QWidget *parent = child->parentWidget();
    if (!parent) {
        child->resize(size);
        return;
    }
    watchParent(parent);
    child->setGeometry(fromPlatformRect(lowerLeft, size, parent->height()));
}

QPoint platformPos(const QWidget *child)
{
    if (!child || !child->parentWidget())
        return {};
    return toPlatformPos(child->geometry(), child->parentWidget()->height());
}

void movePlatform(QWidget *child, QPoint lowerLeft)
{
    if (child)
        placeChild(child, lowerLeft, child->size());
}

void setOuterSize(QWidget *window, QSize outer)
{
    if (window)
        window->resize(clientSizeFromOuter(outer));
}

QSize outerSize(const QWidget *window)
{
    return window ? outerSizeFromClient(window->size()) : QSize();
}

QPoint positionOnScreen(const QWidget *window)
{
    if (!window)
        return {};
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const int screenHeight = screen ? screen->geometry().height() : 0;
    return QPoint(window->x(), screenHeight - (window->y() + outerSize(window).height()));
}

void moveOnScreen(QWidget *window, QPoint lowerLeft)
{
    if (!window)
        return;
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const int screenHeight = screen ? screen->geometry().height() : 0;
    const QSize outer = outerSize(window);
    // For a window, move() places its frame.
    window->move(lowerLeft.x(), screenHeight - (lowerLeft.y() + outer.height()));
}

QPoint centredIn(const QRect &area, QSize size)
{
    // Shifting floors also for a negative difference (a box larger than the area).
    return QPoint(area.x() + ((area.width() - size.width()) >> 1),
                  area.y() + ((area.height() - size.height()) >> 1));
}

} // namespace zpv::gui
