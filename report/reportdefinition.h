#pragma once

#include "report/pagemodel.h"
#include "platform/value.h"

#include <QMarginsF>

namespace zpv::report {

// The report definition format (JSON text, stored in vd_report.sadrzaj). Lengths are points
// from the band's top-left corner. Expressions are texts of the expression engine that see four
// names: Row (the current row of the main data set, fields by name), Par (the parameters), Rep
// (Page, PageCount, Date, Title and the totals by name) and Ds (the first row of every other
// data set, by the data set's name).
//
// {"title": "...", "page": {"width": 595, "height": 842, "margins": [l, t, r, b]},
//  "pdfFont": "poHelvetica", "font": {"name": "'Arial'", "size": 9},
//  "params": {"PECAT": false},
//  "datasets": [{"name": "main", "sql": "select ... where klijent=$KLIJENT"}],
//  "groups": [{"name": "g", "by": "Row:grupa"}],
//  "totals": [{"name": "ukupno", "expr": "Row:iznos", "reset": "report|page|<group>",
//              "kind": "sum|count"}],
//  "bands": [{"type": "pageHeader|reportHeader|groupHeader|detail|groupFooter|summary|
//             pageFooter", "group": "g", "height": 14, "visible": "expr", "items": [
//      {"type": "text", "x", "y", "w", "h", "expr" | "text", "picture": "999,999.99",
//       "align": "left|center|right", "font": {...}, "visible": "expr"},
//      {"type": "line", "x1", "y1", "x2", "y2", "width"},
//      {"type": "rect", "x", "y", "w", "h", "width", "fill": "#rrggbb"},
//      {"type": "image", "x", "y", "w", "h", "sql": "select lo_oid ...", "visible": "expr"}]}]}
//
// SQL texts are TQuery templates: $NAME binds a parameter as a literal. The year schema is
// written @POSLSHEMA and must be "posl" and four digits. A font name in single quotes
// ('Arial', 'Courier') and the pdfFont values poHelvetica/poEmbedded are what the PDF outputs
// replace before the definition reaches the engine.

struct ItemDef
{
    PageItem::Kind kind = PageItem::Kind::Text;
    QRectF rect;
    QString expr;     // text: the expression; empty for a fixed text
    QString text;     // fixed text
    QString picture;  // numbers and dates through the platform's pictures
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    FontSpec font;
    double penWidth = 0.5;
    QColor fill;
    QString sql;      // image: one row, one column (a large-object oid or bytes)
    QString visible;  // empty: always
};

struct BandDef
{
    enum class Type { PageHeader, ReportHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };
    Type type = Type::Detail;
    QString group;
    double height = 14;
    QString visible;
    std::vector<ItemDef> items;
};

struct DatasetDef
{
    QString name;
    QString sql;
};

struct GroupDef
{
    QString name;
    QString by;
};

struct TotalDef
{
    QString name;
    QString expr;
    QString reset = QStringLiteral("report");
    bool count = false;
};

struct ReportDefinition
{
    QString title;
    QSizeF pageSize{595, 842};
    QMarginsF margins{36, 28, 36, 28};
    bool embedFonts = false;
    FontSpec font;
    std::vector<std::pair<QString, Value>> params;
    std::vector<DatasetDef> datasets;
    std::vector<GroupDef> groups;
    std::vector<TotalDef> totals;
    std::vector<BandDef> bands;

    const BandDef *band(BandDef::Type type, const QString &group = {}) const;
};

// Reads a definition; an Error (operation "Definicija") names what is wrong.
REPORT_EXPORT Result<ReportDefinition> parseDefinition(const QByteArray &text);

// The installed family for a face the definition names ('Arial', Courier, Helvetica, ...).
REPORT_EXPORT QString reportFontFamily(QString face);

} // namespace zpv::report
