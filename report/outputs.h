#pragma once

#include "report/pagemodel.h"

#include <memory>

class QPainter;
class QPagedPaintDevice;

namespace zpv::report {

// Draws a page with a painter whose device has `scale` device pixels per point.
REPORT_EXPORT void paintPage(QPainter &painter, const Page &page, double scale);

// The outputs, each a sink that writes its file as the pages arrive.
// PDF through QPdfWriter; "compressed" draws pictures at a lower resolution.
REPORT_EXPORT std::unique_ptr<PageSink> makePdfSink(const QString &path, bool compressed);
// Any paged device (a QPrinter chosen in the print dialog).
REPORT_EXPORT std::unique_ptr<PageSink> makePaintDeviceSink(QPagedPaintDevice *device);
// One SVG picture, the pages one below the other.
REPORT_EXPORT std::unique_ptr<PageSink> makeSvgSink(const QString &path);
// HTML: the pages as positioned boxes, or (single) one table of all rows.
REPORT_EXPORT std::unique_ptr<PageSink> makeHtmlSink(const QString &path, bool single);
// CSV: one line per band row, fields separated by ";".
REPORT_EXPORT std::unique_ptr<PageSink> makeCsvSink(const QString &path);
// Text: plain (a line per band row, cells at their columns, a form feed between pages) or
// positioned (each page a grid of characters, text where it stands on the page).
REPORT_EXPORT std::unique_ptr<PageSink> makeTextSink(const QString &path, bool positioned);
// XLSX through libxlsxwriter: a sheet per page, or one sheet for the whole report.
REPORT_EXPORT std::unique_ptr<PageSink> makeXlsxSink(const QString &path, bool sheetPerPage);
// Placeable Windows metafile: text, lines and rectangles. A metafile holds one page: the
// first goes to `path`, page n to the same name with "_n" before the extension.
REPORT_EXPORT std::unique_ptr<PageSink> makeWmfSink(const QString &path);
// The file name of page n of a metafile output.
REPORT_EXPORT QString wmfPagePath(const QString &path, int page);

} // namespace zpv::report
