#include "platform/gui/urlopener.h"

#include <QDesktopServices>

namespace zpv::gui {

namespace {

UrlOpener &opener()
{
    static UrlOpener current;
    return current;
}

} // namespace

bool openWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        return false;
    if (opener())
        return opener()(url);
    return QDesktopServices::openUrl(url);
}

void setUrlOpener(UrlOpener o)
{
    opener() = std::move(o);
}

} // namespace zpv::gui
