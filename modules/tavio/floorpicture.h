#pragma once

#include "modules/tavio/tavio_export.h"

#include "platform/result.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// A floor area's picture: what may be stored (size and decoding checked before anything is
// written) and the stored bytes read back and written through the server's functions, which
// change the large object and the area's row together.
namespace zpv::tavio {

inline constexpr qint64 kMaxPictureBytes = qint64(4) * 1024 * 1024;
inline constexpr int kMaxPictureSide = 4096;

// The bytes of a picture file fit to be stored: at most 4 MB and a picture Qt decodes, of at
// most 4096 x 4096 pixels.
TAVIO_EXPORT Result<QByteArray> pictureFile(const QString &path);
// The picture of stored bytes; a null image for none or bytes that do not decode.
TAVIO_EXPORT QImage decodedPicture(const QByteArray &bytes);

// The stored picture of an area of the firm (empty: none).
TAVIO_EXPORT Result<QByteArray> readPicture(const QString &firm, const QString &objekat, int area);
// Stores the picture (empty bytes remove it); false when there was no picture to remove.
TAVIO_EXPORT Result<bool> writePicture(const QString &firm, const QString &objekat, int area,
                                       const QByteArray &bytes);

} // namespace zpv::tavio
