#include "gui/browsecolors.h"

#include <QRegularExpression>

namespace zpv::gui {

ColorScheme ColorScheme::builtIn()
{
    const QColor grey(192, 192, 192), black(0, 0, 0), white(255, 255, 255);
    return ColorScheme{{grey, grey, black, grey, black, white, white, black,
                        QColor(173, 181, 206), black}};
}

std::optional<ColorScheme> ColorScheme::fromTexts(const std::array<QString, Count> &texts)
{
    ColorScheme scheme;
    for (int i = 0; i < Count; ++i) {
        const std::optional<QColor> c = parseRgbText(texts[i]);
        if (!c)
            return std::nullopt;
        scheme.colors[i] = *c;
    }
    return scheme;
}

std::optional<QColor> parseRgbText(const QString &text)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*\\{\\s*(\\d{1,3})\\s*,\\s*(\\d{1,3})\\s*,\\s*(\\d{1,3})\\s*\\}\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        rgb[i] = m.captured(i + 1).toInt();
        if (rgb[i] > 255)
            return std::nullopt;
    }
    return QColor(rgb[0], rgb[1], rgb[2]);
}

ShadeScheme ShadeScheme::byName(const QString &name)
{
    struct Row
    {
        const char *name;
        ShadeScheme shades;
    };
    static const Row rows[] = {
        {"red", {QColor(255, 128, 128), QColor(255, 200, 200), QColor(255, 220, 220)}},
        {"green", {QColor(128, 255, 128), QColor(200, 255, 200), QColor(220, 255, 220)}},
        {"blue", {QColor(128, 128, 255), QColor(200, 200, 255), QColor(220, 220, 255)}},
        {"cyan", {QColor(128, 255, 255), QColor(200, 255, 255), QColor(220, 255, 255)}},
        {"magenta", {QColor(255, 128, 255), QColor(255, 200, 255), QColor(255, 220, 255)}},
        {"yellow", {QColor(255, 255, 128), QColor(255, 255, 200), QColor(255, 255, 220)}},
    };
    for (const Row &row : rows) {
        if (name == QLatin1String(row.name))
            return row.shades;
    }
    return {QColor(128, 128, 128), QColor(200, 200, 200), QColor(220, 220, 220)};
}

} // namespace zpv::gui
