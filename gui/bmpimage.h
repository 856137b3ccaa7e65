#pragma once

#include "gui/modina_export.h"

#include <QByteArray>
#include <QImage>

// The 24-bit Windows BMP bytes the picture control hands over: a 14-byte file header, the
// 40-byte information header, rows bottom-up in blue-green-red order, each padded to four bytes.
namespace zpv::gui {

MODINA_EXPORT QByteArray encodeBmp24(const QImage &image);
// A null image when the bytes are no complete 24-bit BMP of that layout.
MODINA_EXPORT QImage decodeBmp24(const QByteArray &bytes);
// Replaces every pixel whose blue, green and red equal `from` exactly by `to` (both {b, g, r}).
MODINA_EXPORT void replaceColorBgr(QImage &image, const int from[3], const int to[3]);

} // namespace zpv::gui
