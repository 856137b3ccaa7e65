#include "gui/icons.h"

#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace zpv::gui {

namespace {

QString pathOf(int number)
{
    return QStringLiteral(":/zpv/icons/%1.svg").arg(number);
}

} // namespace

bool hasPicture(int number)
{
    return QFile::exists(pathOf(number));
}

QPixmap pixmap(int number, QSize size)
{
    QSvgRenderer renderer(pathOf(number));
    if (!renderer.isValid())
        return {};
    if (!size.isValid())
        size = renderer.defaultSize();
    const QString key = QStringLiteral("zpv-%1-%2x%3").arg(number).arg(size.width()).arg(size.height());
    QPixmap pm;
    if (QPixmapCache::find(key, &pm))
        return pm;
    pm = QPixmap(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    renderer.render(&p);
    p.end();
    QPixmapCache::insert(key, pm);
    return pm;
}

QIcon icon(int number)
{
    if (!hasPicture(number))
        return {};
    QIcon result;
    for (int side : {16, 24, 32, 48})
        result.addPixmap(pixmap(number, QSize(side, side)));
    return result;
}

} // namespace zpv::gui
