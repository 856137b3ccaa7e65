#include "report/reportengine.h"

#include "gui/arkon/ttype.h"
#include "platform/modalservice.h"
#include "report/outputs.h"
#include "report/reportdefinition.h"
#include "report/reporterror.h"
#include "report/reportlayout.h"
#include "report/reportpreview.h"

#include <QFile>
#include <QPrintDialog>
#include <QPrinter>

namespace zpv::report {

namespace {

// Keeps the pages (the preview shows any of them).
class CollectSink final : public PageSink
{
public:
    Result<void> begin(const DocumentInfo &) override { return {}; }
    Result<void> page(const Page &page) override
    {
        pages.push_back(page);
        return {};
    }
    Result<void> end() override { return {}; }
    std::vector<Page> pages;
};

} // namespace

ReportEngine::ReportEngine() : m_params(TType::newObject()) {}

ReportEngine::~ReportEngine() = default;

Result<void> ReportEngine::setFileName(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return reportError(QStringLiteral("FileName"),
                           QStringLiteral("Definicija %1 se ne može pročitati: %2").arg(path, file.errorString()));
    return loadDefinition(file.readAll());
}

Result<void> ReportEngine::loadDefinition(const QByteArray &text)
{
    m_layout.reset();
    m_counted = false;
    auto def = parseDefinition(text);
    if (!def)
        return def.error();
    m_def = std::make_unique<ReportDefinition>(std::move(def).value());
    return {};
}

void ReportEngine::setConnection(std::shared_ptr<TPostGre> connection)
{
    setDataProvider(makeDatabaseProvider(std::move(connection)));
}

void ReportEngine::setDataProvider(std::unique_ptr<DataProvider> provider)
{
    m_layout.reset();
    m_counted = false;
    m_data = std::move(provider);
}

void ReportEngine::setParamValue(const QString &name, const Value &value)
{
    m_layout.reset();
    m_counted = false;
    TType::from(m_params)->set(name, value);
}

Result<void> ReportEngine::calcReport()
{
    if (!m_def)
        return reportError(QStringLiteral("CalcReport"), QStringLiteral("Definicija izveštaja nije učitana"));
    if (!m_data)
        return reportError(QStringLiteral("CalcReport"), QStringLiteral("Izveštaj nema vezu sa bazom"));
    if (!m_layout) {
        // The definition's own defaults apply to the parameters nobody set.
        TType &params = *TType::from(m_params);
        for (const auto &[name, value] : m_def->params)
            if (!params.exist(name))
                params.set(name, value);
        if (!m_title.isEmpty())
            m_def->title = m_title;
        auto layout = std::make_unique<ReportLayout>(*m_def, m_params, *m_data);
        if (auto r = layout->prepare(); !r)
            return r;
        m_layout = std::move(layout);
        m_counted = false;
    }
    if (m_layout->needsPageCount() && !m_counted) {
        CountingSink counter;
        auto pages = m_layout->run(counter);
        if (!pages)
            return pages.error();
        m_pageCount = *pages;
        m_counted = true;
    }
    return {};
}

Result<int> ReportEngine::render(PageSink &sink)
{
    if (auto r = calcReport(); !r)
        return r.error();
    auto pages = m_layout->run(sink, m_pageCount);
    if (pages)
        m_pageCount = *pages;
    return pages;
}

Result<void> ReportEngine::save(std::unique_ptr<PageSink> sink)
{
    auto pages = render(*sink);
    if (!pages)
        return pages.error();
    return {};
}

Result<void> ReportEngine::saveToPdf(const QString &path, bool compressed)
{
    return save(makePdfSink(path, compressed));
}

Result<void> ReportEngine::saveToSvg(const QString &path) { return save(makeSvgSink(path)); }
Result<void> ReportEngine::saveToCsv(const QString &path) { return save(makeCsvSink(path)); }

Result<void> ReportEngine::saveToText(const QString &path, const QString &driver)
{
    Q_UNUSED(driver)
    return save(makeTextSink(path, false));
}

Result<void> ReportEngine::saveToCustomText(const QString &path) { return save(makeTextSink(path, true)); }
Result<void> ReportEngine::saveToHtml(const QString &path) { return save(makeHtmlSink(path, false)); }
Result<void> ReportEngine::saveToHtmlSingle(const QString &path) { return save(makeHtmlSink(path, true)); }
Result<void> ReportEngine::saveToExcel(const QString &path) { return save(makeXlsxSink(path, true)); }
Result<void> ReportEngine::saveToExcel2(const QString &path) { return save(makeXlsxSink(path, false)); }
Result<void> ReportEngine::saveToMetaFile(const QString &path) { return save(makeWmfSink(path)); }

Result<void> ReportEngine::execute(QWidget *parent)
{
    CollectSink pages;
    if (auto r = render(pages); !r)
        return r.error();
    ReportPreview preview(std::move(pages.pages), m_title.isEmpty() ? m_def->title : m_title, parent);
    ModalRequest request;
    request.kind = ModalRequest::Kind::Dialog;
    request.title = preview.windowTitle();
    request.dialog = &preview;
    modalService().run(request, [&preview] { return preview.exec(); });
    return {};
}

Result<void> ReportEngine::print(QWidget *parent)
{
    if (auto r = calcReport(); !r)
        return r;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_title);
    QPrintDialog dialog(&printer, parent);
    ModalRequest request;
    request.kind = ModalRequest::Kind::PrintDialog;
    request.title = m_title;
    request.dialog = &dialog;
    if (modalService().run(request, [&dialog] { return dialog.exec(); }) != QDialog::Accepted)
        return {};
    return save(makePaintDeviceSink(&printer));
}

} // namespace zpv::report
