#pragma once

// A picture of a window for the record, the one way window tests take it: into
// ZPV_SCREENSHOT_DIR as name.png, nothing when that is unset.

#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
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

// The same of what the screen shows: the whole screen (a program running in a process of its
// own), or a native window whose content the widgets do not paint (a browser engine's).
inline void saveScreenshot(QScreen *screen, const QString &name, WId window = 0)
{
    const QString dir = qEnvironmentVariable("ZPV_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QVERIFY(screen);
    QDir().mkpath(dir);
    const QPixmap shot = screen->grabWindow(window);
    QVERIFY(shot.save(dir + u'/' + name + QStringLiteral(".png")));
}

} // namespace zpv::test
