#pragma once

#include "report/reportexport.h"
#include "platform/result.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

#include <vector>

namespace zpv::report {

// A font as the definition names it; the family is already mapped to an installed one.
struct FontSpec
{
    QString family = QStringLiteral("Liberation Sans");
    double size = 9; // points
    bool bold = false;
    bool italic = false;
    bool operator==(const FontSpec &) const = default;
};

// One positioned primitive of a laid-out page, in points from the page's top-left corner.
struct PageItem
{
    enum class Kind { Text, Line, Rect, Image };
    Kind kind = Kind::Text;
    QRectF rect;          // a line runs from rect.topLeft() to rect.bottomRight()
    QString text;
    FontSpec font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    QColor color = Qt::black;
    QColor fill;          // invalid: not filled
    double penWidth = 0.5;
    QImage image;
    // Text only: the value was a number (exports write it as one) and its number.
    bool isNumber = false;
    double number = 0;
    // The band instance the item came from, in page order; exports make one row of each.
    int row = 0;
};

struct Page
{
    int number = 1;
    QSizeF size{595, 842};
    std::vector<PageItem> items;
};

// What every output needs to know before the first page.
struct DocumentInfo
{
    QString title;
    QSizeF pageSize{595, 842};
    // The x positions where the detail band's columns start: exports to grids (Excel, HTML
    // table, text) put a cell into the column whose start is the last one at or left of it.
    std::vector<double> columnStops;
    bool embedFonts = false;
};

// Receives the pages one by one; a page is gone once page() returns, so memory does not grow
// with the page count.
class REPORT_EXPORT PageSink
{
public:
    virtual ~PageSink();
    virtual Result<void> begin(const DocumentInfo &info) = 0;
    virtual Result<void> page(const Page &page) = 0;
    virtual Result<void> end() = 0;
};

// The column of an x position among the stops (0 before the first).
REPORT_EXPORT int columnOf(const std::vector<double> &stops, double x);

// The text items of a page grouped into rows (band instances), each row ordered by x.
REPORT_EXPORT std::vector<std::vector<const PageItem *>> textRows(const Page &page);

// A row's texts put into the columns of the stops: texts falling into one column are joined
// with a blank; `item` is the first of them (its font and number).
struct GridCell
{
    QString text;
    const PageItem *item = nullptr;
};
REPORT_EXPORT std::vector<GridCell> gridCells(const std::vector<const PageItem *> &row,
                                              const std::vector<double> &stops);

} // namespace zpv::report
