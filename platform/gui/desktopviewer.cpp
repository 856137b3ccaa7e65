#include "platform/gui/desktopviewer.h"

#include <QDesktopServices>
#include <QUrl>

namespace zpv::gui {

namespace {

DesktopViewer &viewer()
{
    static DesktopViewer current;
    return current;
}

} // namespace

bool openInDesktopViewer(const QString &path)
{
    if (viewer())
        return viewer()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void setDesktopViewer(DesktopViewer v)
{
    viewer() = std::move(v);
}

} // namespace zpv::gui
