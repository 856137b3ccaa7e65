#include "platform/gui/colors.h"

#include "platform/gui/fonts.h"
#include "platform/value.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace zpv::gui {

namespace {

struct PaletteEntry
{
    int number;
    QRgb rgb;
};

// The sixteen colours of the platform's palette as Windows shows them; neutral is white,
// so the busy box and the calendar titles read as light text on dark grey.
constexpr PaletteEntry kPalette[] = {
    {clr::White, qRgb(255, 255, 255)},    {clr::Black, qRgb(0, 0, 0)},
    {clr::Blue, qRgb(0, 0, 255)},         {clr::Red, qRgb(255, 0, 0)},
    {clr::Pink, qRgb(255, 0, 255)},       {clr::Green, qRgb(0, 255, 0)},
    {clr::Cyan, qRgb(0, 255, 255)},       {clr::Yellow, qRgb(255, 255, 0)},
    {clr::Neutral, qRgb(255, 255, 255)},  {clr::DarkGray, qRgb(128, 128, 128)},
    {clr::DarkBlue, qRgb(0, 0, 128)},     {clr::DarkRed, qRgb(128, 0, 0)},
    {clr::DarkPink, qRgb(128, 0, 128)},   {clr::DarkGreen, qRgb(0, 128, 0)},
    {clr::DarkCyan, qRgb(0, 128, 128)},   {clr::Brown, qRgb(128, 128, 0)},
    {clr::PaleGray, qRgb(192, 192, 192)},
};

QPalette appPalette()
{
    return qApp ? QApplication::palette() : QPalette();
}

} // namespace

QColor platformColor(int color)
{
    if (isRgbColor(color))
        return QColor((color >> 16) & 0xff, (color >> 8) & 0xff, color & 0xff);
    for (const PaletteEntry &e : kPalette) {
        if (e.number == color)
            return QColor::fromRgb(e.rgb);
    }
    switch (color) {
    case clr::Background:
        return appPalette().color(QPalette::Window);
    case clr::SysButtonFace:
        return appPalette().color(QPalette::Button);
    case clr::SysEntryField:
        return appPalette().color(QPalette::Base);
    case clr::SysButtonText:
        return appPalette().color(QPalette::ButtonText);
    case clr::Transparent:
        return QColor(Qt::transparent);
    default:
        return {};
    }
}

int colorNumber(const QColor &color)
{
    if (color.alpha() == 0)
        return clr::Transparent;
    return makeRgbColor(color.red(), color.green(), color.blue());
}

void setForeground(QWidget *widget, int color)
{
    const QColor c = platformColor(color);
    if (!widget || !c.isValid())
        return;
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::ButtonText, c);
    widget->setPalette(p);
}

void setBackground(QWidget *widget, int color)
{
    const QColor c = platformColor(color);
    if (!widget || !c.isValid())
        return;
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, c);
    widget->setPalette(p);
    widget->setAutoFillBackground(c.alpha() != 0);
}

void applyPresParams(QWidget *widget, const Value &params)
{
    if (!widget || !params.isArray())
        return;
    for (int i = 0; i < params.size(); ++i) {
        const Value entry = params.at(i);
        const int kind = entry.at(0).toInt();
        const Value value = entry.at(1);
        if (kind == pp::Foreground && value.isNumber())
            setForeground(widget, value.toInt());
        else if (kind == pp::Background && value.isNumber())
            setBackground(widget, value.toInt());
        else if (kind == pp::Font && value.isText())
            widget->setFont(platformFont(value.text()));
    }
}

} // namespace zpv::gui
