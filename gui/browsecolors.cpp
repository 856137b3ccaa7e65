#include "gui/browsecolors.h"

#include "gui/arkon/tquery.h"
#include "db/pgquery.h"
#include "platform/dyn.h"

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

ColorScheme loadColorScheme(const QString &name)
{
    TQuery check;
    check.addLine(u"select *");
    check.addLine(u"from pg_tables");
    check.addLine(u"where schemaname='root' and tablename='qbrwcolor';");
    const ResultPtr exists = PGUSE(nullptr, Value(ObjectPtr(std::make_shared<TQuery>(check))));
    const bool found = exists && exists->exist();
    if (exists)
        PGCLOSE(exists);
    if (!found)
        return ColorScheme::builtIn();

    auto query = std::make_shared<TQuery>();
    query->addLine(u"select pan_bg::text, hdr_bg::text, hdr_fg::text, fut_bg::text, "
                   u"fut_fg::text, dat_bg::text, dat_ex::text, dat_fg::text, sel_bg::text, "
                   u"sel_fg::text");
    query->addLine(u"from qbrwcolor");
    query->addLine(u"where sifra=$SIFRA;");
    query->setParam(u"Sifra", name);
    const ResultPtr row = PGUSE(nullptr, Value(ObjectPtr(query)));
    std::optional<ColorScheme> scheme;
    if (row && row->exist() && row->cols() == ColorScheme::Count) {
        std::array<QString, ColorScheme::Count> texts;
        for (int i = 0; i < ColorScheme::Count; ++i)
            texts[i] = row->rawText(0, i);
        scheme = ColorScheme::fromTexts(texts);
    }
    if (row)
        PGCLOSE(row);
    return scheme.value_or(ColorScheme::builtIn());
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
