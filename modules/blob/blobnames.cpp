#include "blobnames.h"

#include "gui/arkon/textfuncs.h"

#include <QStringList>
#include <QUrl>

namespace zpv::blob {

namespace {

bool allowedInName(QChar c)
{
    static const QString serbian = QStringLiteral("čćžšđČĆŽŠĐ");
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z')
           || u == u' ' || u == u'_' || u == u'-' || serbian.contains(c);
}

} // namespace

QString cleanName(const QString &typed)
{
    QString kept;
    for (const QChar c : spaceRemove(typed))
        if (allowedInName(c))
            kept += c;
    return kept.trimmed();
}

QString extOf(const QString &path)
{
    return path.right(3).toUpper();
}

bool isViewable(const QString &ext)
{
    static const QStringList kinds =
        QStringLiteral("BMP;JPG;GIF;PNG;PDF;DOC;XLS;TXT;RTF;HTM").split(u';');
    return kinds.contains(ext.trimmed());
}

bool opensInDesktopViewer(const QString &ext)
{
    static const QStringList kinds = QStringLiteral("DOC;XLS;RTF").split(u';');
    return kinds.contains(ext.trimmed().toUpper());
}

QString safeFileName(const QString &name)
{
    QString out;
    for (const QChar c : name) {
        const bool bad = c.unicode() < 32 || c == u'/' || c == u'\\' || c == u':' || c == u'*'
                         || c == u'?' || c == u'"' || c == u'<' || c == u'>' || c == u'|';
        out += bad ? QChar(u'_') : c;
    }
    out = out.trimmed();
    while (out.startsWith(u'.'))
        out[0] = u'_';
    return out.isEmpty() ? QStringLiteral("dokument") : out;
}

QString viewedFileName(int sifra, const QString &ext)
{
    return safeFileName(QStringLiteral("FajlId_") + QString::number(sifra) + u'.'
                        + ext.trimmed().toLower());
}

QString outputFileName(const QString &naziv, const QString &ext)
{
    return safeFileName(naziv.trimmed() + u'.' + ext.trimmed().toLower());
}

QString framePage(const QString &frameTemplate, const QString &fileName)
{
    // The name goes into an attribute: percent-encoded, so no quote or markup survives.
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(fileName));
    QString page = frameTemplate;
    return page.replace(QStringLiteral("@OBJEKAT"), encoded);
}

QString defaultFrameTemplate()
{
    return QStringLiteral("<html><body><iframe src=\"@OBJEKAT\" frameborder=\"0\" scrolling=\"auto\" "
                          "style=\"overflow: hidden\" height=\"100%\" width=\"100%\"></iframe>"
                          "</body></html>");
}

QString withBmpSuffix(const QString &name)
{
    return name.right(4).toUpper() == u".BMP" ? name : name + QStringLiteral(".bmp");
}

} // namespace zpv::blob
