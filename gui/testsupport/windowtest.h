#pragma once

// A picture of a window for the record, the one way window tests take it.

#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QWidget>

namespace zpv::test {

// A picture of the window into ZPV_SCREENSHOT_DIR, when it names a folder; `over` (a form open
// over the window) is painted where it stands.
inline void saveScreenshot(QWidget *w, const QString &name, QWidget *over = nullptr)
{
    const QString dir = qEnvironmentVariable("ZPV_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QPixmap shot = w->grab();
    if (over) {
        QPainter painter(&shot);
        painter.drawPixmap(over->mapToGlobal(QPoint()) - w->mapToGlobal(QPoint()), over->grab());
    }
    QDir().mkpath(dir);
    QVERIFY(shot.save(dir + u'/' + name + QStringLiteral(".png")));
}

} // namespace zpv::test
