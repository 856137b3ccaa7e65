#pragma once

#include "gui/modina_export.h"

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace zpv::gui {

// The program's numbered pictures (window icons 100 main and 101 login, icons 510..706, the
// busy animation 120..129, the grid's logical columns 20..22, sort marks 55..57, ...): the same
// number is the same picture in every module. A number without a picture gives a null icon / pixmap.
MODINA_EXPORT QIcon icon(int number);
// The picture drawn at a size; the default is its own size (24 x 24, the busy frames 70 x 70).
MODINA_EXPORT QPixmap pixmap(int number, QSize size = QSize());
MODINA_EXPORT bool hasPicture(int number);

} // namespace zpv::gui
