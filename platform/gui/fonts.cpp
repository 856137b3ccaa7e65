#include "platform/gui/fonts.h"

#include <QStringList>

#include <cmath>

namespace zpv::gui {

namespace {

struct FaceMapping
{
    const char *face;
    const char *family;
};

// Metric-compatible faces that every installation has (fonts-liberation2).
constexpr FaceMapping kFaces[] = {
    {"MS Sans Serif", "Liberation Sans"},
    {"Ms Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Tahoma", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Times New Roman", "Liberation Serif"},
};

} // namespace

QString fontFamilyFor(QStringView platformFace)
{
    QString face = platformFace.trimmed().toString();
    if (face.endsWith(QLatin1String(" CE"), Qt::CaseInsensitive))
        face.chop(3);
    for (const FaceMapping &m : kFaces) {
        if (face.compare(QLatin1String(m.face), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(m.family);
    }
    return face;
}

QFont platformFont(QStringView compoundName)
{
    const qsizetype dot = compoundName.indexOf(u'.');
    double points = 8;
    QStringView rest = compoundName;
    if (dot > 0) {
        bool ok = false;
        const double p = compoundName.left(dot).trimmed().toDouble(&ok);
        if (ok && p > 0)
            points = p;
        rest = compoundName.mid(dot + 1);
    }
    bool bold = false;
    bool italic = false;
    QStringList faceWords;
    for (const QString &word : rest.toString().split(u' ', Qt::SkipEmptyParts)) {
        if (word.compare(QLatin1String("Bold"), Qt::CaseInsensitive) == 0)
            bold = true;
        else if (word.compare(QLatin1String("Italic"), Qt::CaseInsensitive) == 0)
            italic = true;
        else if (word.compare(QLatin1String("CE"), Qt::CaseInsensitive) != 0)
            faceWords << word;
    }
    QFont font(fontFamilyFor(faceWords.join(u' ')));
    font.setPixelSize(int(std::lround(points * kLogicalDpi / 72.0)));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

} // namespace zpv::gui
