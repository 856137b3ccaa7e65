#include "gui2/editlayout.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zpv::modina2 {

namespace {
constexpr std::array<const char *, int(FieldKind::Count)> kWords
    = {"str", "num", "log", "dat", "mrd", "tim", "arr", "qry", "sel", "ent"};
constexpr int kRowHeight = 24;
constexpr int kControlX = 112;
constexpr int kMinPanelWidth = 336;
constexpr int kDropDownHeight = 200;
constexpr int kDropDownDrop = 180;
} // namespace

FieldKind fieldKindForName(const QString &name)
{
    const QString prefix = name.left(3).toLower();
    for (int i = 0; i < int(kWords.size()); ++i) {
        if (QLatin1String(kWords[i]).contains(prefix))
            return FieldKind(i);
    }
    return FieldKind::Count;
}

QString fieldKindWord(FieldKind kind)
{
    return kind == FieldKind::Count ? QString() : QString::fromLatin1(kWords[int(kind)]);
}

DialogGeometry layoutEditDialog(const std::vector<LayoutInput> &rows, int charWidth,
                                bool aligned)
{
    DialogGeometry g;
    const int n = int(rows.size());
    const int h = n * kRowHeight;
    const double w = charWidth;
    double m = 0;
    g.rows.resize(rows.size());
    for (int i = 0; i < n; ++i) {
        const LayoutInput &in = rows[size_t(i)];
        RowGeometry &r = g.rows[size_t(i)];
        const int y = (n - 1 - i) * kRowHeight + 4;
        r.labelPos = {4, y};
        r.labelSize = {100, 20};
        double c = 0;
        r.controlPos = {kControlX, y};
        switch (in.kind) {
        case FieldKind::Select:
        case FieldKind::Entity:
            c = charWidth > 0 ? std::trunc(double(in.width) / charWidth) : 0; // whole characters
            r.controlSize = {in.width, 20};
            break;
        case FieldKind::Logical:
            c = 1;
            r.controlSize = {20, 20};
            break;
        case FieldKind::Date:
        case FieldKind::Time:
            c = 15.5;
            r.controlSize = {int(c * w + 24), 20};
            break;
        case FieldKind::ServiceLength:
            c = 13.5;
            r.controlSize = {int(c * w + 24), 20};
            break;
        case FieldKind::Array:
        case FieldKind::Query:
            c = in.measure;
            r.controlPos = {kControlX, y - kDropDownDrop};
            r.controlSize = {int(c * w + 24), kDropDownHeight};
            break;
        case FieldKind::Text:
        case FieldKind::Number:
        case FieldKind::Count:
            c = in.measure;
            r.controlSize = {int(c * w + 8), 20};
            break;
        }
        m = std::max(m, c);
    }
    m = std::max(m, 30.0);
    const int t = int(116 + m * w);
    int widest = 0;
    for (int i = 0; i < n; ++i) {
        RowGeometry &r = g.rows[size_t(i)];
        const FieldKind k = rows[size_t(i)].kind;
        if (k == FieldKind::Select || k == FieldKind::Entity)
            r.controlSize = {t - 120, 20};
        widest = std::max(widest, r.controlSize.width());
    }
    const int panelWidth = std::max(widest + 116, kMinPanelWidth);
    g.panelPos = {8, 32};
    g.panelSize = {panelWidth, h + 4};
    g.dialogSize = {panelWidth + 20, h + 76};
    if (aligned) {
        for (RowGeometry &r : g.rows)
            r.controlSize.setWidth(widest);
    }
    return g;
}

} // namespace zpv::modina2
