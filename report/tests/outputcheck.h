#pragma once

#include <QString>
#include <QStringList>

// Readers that do not share code with the outputs they check: poppler for PDF, libwmf for
// metafiles, unzip for XLSX, Qt's XML reader for SVG, HTML and the sheets.
namespace reportcheck {

// Runs a program; its standard output, or an empty text and `error` on failure.
QString runTool(const QString &program, const QStringList &args, QString *error = nullptr);
QString pdfText(const QString &path);
int pdfPages(const QString &path);
// Every text node of an XML file (nullptr ok); false when it does not parse.
bool xmlTexts(const QByteArray &xml, QStringList *texts, QString *error = nullptr);
// The cell texts of an XLSX sheet (shared strings resolved, numbers as written), by sheet file.
QStringList xlsxCells(const QString &path, int sheet, QString *error = nullptr);
int xlsxSheetCount(const QString &path);
// The metafile converted by wmf2svg, or empty.
QString wmfAsSvg(const QString &path, QString *error = nullptr);

} // namespace reportcheck
