#pragma once

#include "platform/value.h"
#include "report/pagemodel.h"
#include "report/reportdata.h"

#include <memory>

class QWidget;

namespace zpv {
class TPostGre;
}

namespace zpv::report {

struct ReportDefinition;
class ReportLayout;

// One report run: the definition, the connection and the parameters, then the outputs. The
// calls follow the order the report dialog makes them (FileName, Title, connection,
// SetParamValue..., CalcReport, SaveTo... or Execute). Every failure is an Error whose detail
// is the operation and whose message the description (reporterror.h).
class REPORT_EXPORT ReportEngine
{
public:
    ReportEngine();
    ~ReportEngine();
    ReportEngine(const ReportEngine &) = delete;
    ReportEngine &operator=(const ReportEngine &) = delete;

    void setTitle(const QString &title) { m_title = title; }
    const QString &title() const { return m_title; }
    // Reads the definition from a file (the FileName property) or from text.
    Result<void> setFileName(const QString &path);
    Result<void> loadDefinition(const QByteArray &text);
    // The data come through the program's connection, or through any provider (tests).
    void setConnection(std::shared_ptr<TPostGre> connection);
    void setDataProvider(std::unique_ptr<DataProvider> provider);
    // A named parameter; later calls replace earlier ones of the same name.
    void setParamValue(const QString &name, const Value &value);
    Value params() const { return m_params; }

    // Prepares the report: the definition checked, expressions compiled, pictures and side
    // data sets read, and (when the definition shows it) the page count made.
    Result<void> calcReport();
    int pageCount() const { return m_pageCount; }

    // Lays the report out into any sink; returns the page count.
    Result<int> render(PageSink &sink);

    Result<void> saveToPdf(const QString &path, bool compressed);
    Result<void> saveToSvg(const QString &path);
    Result<void> saveToCsv(const QString &path);
    // `driver` names the printer family the text is for; every family gets plain text.
    Result<void> saveToText(const QString &path, const QString &driver = {});
    Result<void> saveToCustomText(const QString &path);
    Result<void> saveToHtml(const QString &path);
    Result<void> saveToHtmlSingle(const QString &path);
    Result<void> saveToExcel(const QString &path);
    Result<void> saveToExcel2(const QString &path);
    Result<void> saveToMetaFile(const QString &path);

    // The preview window (modal, through the modal service): pages, zoom and printing.
    // Returns when the user has closed it.
    Result<void> execute(QWidget *parent = nullptr);
    // The print dialog, then the pages to the chosen printer.
    Result<void> print(QWidget *parent = nullptr);

private:
    Result<void> save(std::unique_ptr<PageSink> sink);

    QString m_title;
    std::unique_ptr<ReportDefinition> m_def;
    std::unique_ptr<DataProvider> m_data;
    std::unique_ptr<ReportLayout> m_layout;
    Value m_params;
    int m_pageCount = 0;
    bool m_counted = false;
};

} // namespace zpv::report
