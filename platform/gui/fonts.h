#pragma once

#include "platform/gui/guiexport.h"

#include <QFont>
#include <QString>

namespace zpv::gui {

// The forms were laid out at 96 logical DPI; a point is 96/72 pixels there.
constexpr int kLogicalDpi = 96;

// The installed family that stands in for one of the platform's faces ("MS Sans Serif",
// "Arial", "Tahoma", "Courier New", with or without " CE"); an unknown face is kept as is.
PLATFORMGUI_EXPORT QString fontFamilyFor(QStringView platformFace);

// A font from the platform's compound name "<points>.<face>[ Bold][ Italic][ CE]", for
// example "8.MS Sans Serif Bold" or "12.Tahoma Bold CE". Sized in pixels, so text keeps the
// width it had in the fixed layouts whatever the screen's DPI.
PLATFORMGUI_EXPORT QFont platformFont(QStringView compoundName);

} // namespace zpv::gui
