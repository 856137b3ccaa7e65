#pragma once

#include "report/reporterror.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

namespace zpv::report {

// Opens an output file for writing; the error names the operation and the path.
inline Result<void> openOutput(QFile &file, const QString &operation)
{
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return reportError(operation, QStringLiteral("Fajl %1 se ne može otvoriti: %2")
                                          .arg(file.fileName(), file.errorString()));
    return {};
}

inline Result<void> closeOutput(QFile &file, const QString &operation)
{
    file.close();
    if (file.error() != QFileDevice::NoError)
        return reportError(operation, QStringLiteral("Fajl %1 nije zapisan: %2")
                                          .arg(file.fileName(), file.errorString()));
    return {};
}

inline QString cssColor(const QColor &c) { return c.name(QColor::HexRgb); }

// A picture as a data address (PNG), for the SVG and HTML outputs.
inline QString imageData(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

inline QString num(double v) { return QString::number(v, 'f', 2); }

} // namespace zpv::report
