#pragma once

#include "platform/gui/guiexport.h"

#include <QColor>

class QWidget;

namespace zpv {
class Value;
}

namespace zpv::gui {

// The platform's palette numbers and the system colours the forms use.
namespace clr {
constexpr int White = -2;
constexpr int Black = -1;
constexpr int Background = 0;
constexpr int Blue = 1;
constexpr int Red = 2;
constexpr int Pink = 3;
constexpr int Green = 4;
constexpr int Cyan = 5;
constexpr int Yellow = 6;
constexpr int Neutral = 7;
constexpr int DarkGray = 8;
constexpr int DarkBlue = 9;
constexpr int DarkRed = 10;
constexpr int DarkPink = 11;
constexpr int DarkGreen = 12;
constexpr int DarkCyan = 13;
constexpr int Brown = 14;
constexpr int PaleGray = 15;
constexpr int SysButtonFace = -40;
constexpr int SysEntryField = -47;
constexpr int SysButtonText = -58;
constexpr int Transparent = -255;
} // namespace clr

// RGB colours carry this flag so that black {0, 0, 0} is not the palette's background 0.
constexpr int kRgbFlag = 0x1000000;

// A colour number from a triple of components 0 to 255 (the platform's GRAMAKERGBCOLOR).
constexpr int makeRgbColor(int r, int g, int b)
{
    return kRgbFlag | ((r & 0xff) << 16) | ((g & 0xff) << 8) | (b & 0xff);
}
constexpr bool isRgbColor(int color)
{
    return (color & ~0xffffff) == kRgbFlag;
}

// The screen colour of a palette number, system colour or RGB colour number; an invalid
// QColor for a number that names nothing (callers then leave the colour as it is).
PLATFORMGUI_EXPORT QColor platformColor(int color);
// A colour number for a screen colour (RGB colour number; transparent for alpha 0).
PLATFORMGUI_EXPORT int colorNumber(const QColor &color);

// Presentation parameters as the platform passes them: pairs {kind, value}.
namespace pp {
constexpr int Foreground = 2;
constexpr int Background = 4;
constexpr int Font = 15;
} // namespace pp

// Applies an array of {kind, value} pairs to a widget: colours through its palette (the
// background fills), the font by compound name. Unknown kinds are left out.
PLATFORMGUI_EXPORT void applyPresParams(QWidget *widget, const Value &params);
PLATFORMGUI_EXPORT void setForeground(QWidget *widget, int color);
PLATFORMGUI_EXPORT void setBackground(QWidget *widget, int color);

} // namespace zpv::gui
