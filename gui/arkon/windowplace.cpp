#include "gui/arkon/windowplace.h"

#include "platform/dyn.h"
#include "platform/functionregistry.h"
#include "platform/geometry.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace zpv {

QWidget *widgetOf(const Value &object)
{
    return objectOf<QWidget>(object);
}

namespace {

QRect availableArea(QWidget *w)
{
    QScreen *screen = w ? w->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The outer size of a window: its frame once shown, its platform frame before.
QSize outerSize(QWidget *w)
{
    return w->isVisible() ? w->frameGeometry().size() : outerSizeFromClient(w->size());
}

QString className(QWidget *w)
{
    if (auto *d = dynamic_cast<Dyn *>(w))
        return d->className();
    return QString::fromLatin1(w->metaObject()->className());
}

QWidget *relatedWidget(const Value &object, QStringView memberName)
{
    QWidget *related = widgetOf(member(object, memberName));
    if (!related) {
        if (QWidget *w = widgetOf(object))
            related = w->parentWidget();
    }
    return related;
}

} // namespace

void centerOn(QWidget *window, QWidget *target)
{
    if (!window)
        return;
    if (!window->isWindow()) {
        const QSize area = window->parentWidget()->size();
        window->move((area.width() - window->width()) / 2, (area.height() - window->height()) / 2);
        return;
    }
    const QRect area = target ? QRect(target->mapToGlobal(QPoint(0, 0)), target->size())
                              : availableArea(window);
    const QSize size = outerSize(window);
    window->move(area.x() + (area.width() - size.width()) / 2,
                 area.y() + (area.height() - size.height()) / 2);
}

QPoint centerPos(QSize size, QSize area)
{
    return {(area.width() - size.width()) / 2, (area.height() - size.height()) / 2};
}

QPoint absolutePos(QWidget *widget)
{
    if (!widget)
        return {};
    const QPoint bottomLeft = widget->mapToGlobal(QPoint(0, widget->height()));
    const QRect screen = widget->screen() ? widget->screen()->geometry() : QRect();
    return {bottomLeft.x() - screen.x(), screen.y() + screen.height() - bottomLeft.y()};
}

namespace {
// Reference geometry kept as the fourth element of an entry:
// {x, y (platform, from the bottom), width, height, parent width, parent height}.
constexpr int kReference = 3;

int place(const QString &code, int value, int reference, int now)
{
    const QChar rule = code.isEmpty() ? QChar(u'F') : code.back().toUpper();
    if (rule == u'R')
        return value + now - reference;
    if (rule == u'C' && reference > 0)
        return int(qint64(value) * now / reference);
    return value;
}
} // namespace

void anchoring(const Value &anchors)
{
    for (int i = 0; i < anchors.size(); ++i) {
        Value entry = anchors.at(i);
        QWidget *w = widgetOf(entry.at(0));
        if (!entry.isArray() || !w || !w->parentWidget())
            continue;
        const QSize parent = w->parentWidget()->size();
        const QPoint pos = toPlatformPos(w->geometry(), parent.height());
        const Value ref = Value::list(pos.x(), pos.y(), w->width(), w->height(), parent.width(),
                                      parent.height());
        ValueList &items = *entry.arrayPtr();
        items.resize(std::max<size_t>(items.size(), kReference));
        if (items.size() == kReference)
            items.push_back(ref);
        else
            items[kReference] = ref;
    }
}

void onResize(const Value &anchors)
{
    for (int i = 0; i < anchors.size(); ++i) {
        const Value entry = anchors.at(i);
        const Value ref = entry.at(kReference);
        QWidget *w = widgetOf(entry.at(0));
        if (!w || !w->parentWidget() || ref.size() < 6)
            continue;
        const QSize parent = w->parentWidget()->size();
        const Value pos = entry.at(1);
        const Value size = entry.at(2);
        const int pw0 = ref.at(4).toInt();
        const int ph0 = ref.at(5).toInt();
        const int x = place(pos.at(0).text(), ref.at(0).toInt(), pw0, parent.width());
        const int y = place(pos.at(1).text(), ref.at(1).toInt(), ph0, parent.height());
        const int width = std::max(0, place(size.at(0).text(), ref.at(2).toInt(), pw0, parent.width()));
        const int height = std::max(0, place(size.at(1).text(), ref.at(3).toInt(), ph0, parent.height()));
        w->setGeometry(fromPlatformRect(QPoint(x, y), QSize(width, height), parent.height()));
    }
}

Value findChild(QWidget *parent, QStringView name)
{
    const QList<QWidget *> candidates = parent
        ? parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)
        : QApplication::topLevelWidgets();
    for (QWidget *w : candidates) {
        auto *d = dynamic_cast<Dyn *>(w);
        if (d && sameName(d->className(), name))
            return objectValue(w, d);
    }
    return {};
}

namespace {
QWidget *windowByHandle(const Value &handle)
{
    const qint64 id = handle.toInt64();
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (id != 0 && w->internalWinId() == WId(id))
            return w;
    }
    return nullptr;
}
} // namespace

} // namespace zpv

using namespace zpv;

ZPV_FUNCTION(CENTERTOPARENT)
{
    centerOn(widgetOf(args[0]), relatedWidget(args[0], u"Parent"));
}

ZPV_FUNCTION(CENTERTOOWNER)
{
    centerOn(widgetOf(args[0]), relatedWidget(args[0], u"Owner"));
}

ZPV_FUNCTION(CENTERPOS)
{
    const QPoint p = centerPos(QSize(args[0].at(0).toInt(), args[0].at(1).toInt()),
                               QSize(args[1].at(0).toInt(), args[1].at(1).toInt()));
    result = Value::list(p.x(), p.y());
}

ZPV_FUNCTION(ABSPOS)
{
    const QPoint p = absolutePos(widgetOf(args[0]));
    result = Value::list(p.x(), p.y());
}

ZPV_FUNCTION(ANCHORING)
{
    anchoring(args[0]);
}

ZPV_FUNCTION(ONRESIZE)
{
    onResize(args[0]);
}

ZPV_FUNCTION(APIFINDCHILD)
{
    result = findChild(widgetOf(args[0]), args[1].text());
}

// Window handles are the native ids of top-level windows; 0 when none matches.
ZPV_FUNCTION(APIFINDWINDOW)
{
    result = 0;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !sameName(className(w), args[0].text()))
            continue;
        if (args[1].isCharacter() && w->windowTitle() != args[1].text())
            continue;
        result = double(w->winId());
        return;
    }
}

ZPV_FUNCTION(APISETFOREGROUNDWINDOW)
{
    QWidget *w = windowByHandle(args[0]);
    if (w) {
        w->raise();
        w->activateWindow();
    }
    result = w ? 1 : 0;
}

ZPV_FUNCTION(APIGETWINDOWSIZE)
{
    QWidget *w = windowByHandle(args[0]);
    const QSize s = w ? w->frameGeometry().size() : QSize(0, 0);
    result = Value::list(s.width(), s.height());
}

// Window style words have no meaning for Qt widgets: nothing changes, 0 as the old style.
ZPV_FUNCTION(SETWINDOWLONGA)
{
    result = 0;
}

// The program does not log the desktop user off; it answers that nothing was done.
ZPV_FUNCTION(APIEXITWINDOWS)
{
    result = false;
}
