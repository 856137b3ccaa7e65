#include "gui/webview.h"

#include "platform/modalservice.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QDir>
#include <QFileInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

namespace zpv::gui {

namespace {

// The id of the engine's built-in PDF viewer extension.
constexpr QStringView kPdfViewer = u"mhjfbmdgcfjbbpaeojofohoefgiehjai";

// Lets a page load only the files directly inside one folder.
class FolderOnly final : public QWebEngineUrlRequestInterceptor
{
public:
    FolderOnly(const QString &folder, QObject *parent)
        : QWebEngineUrlRequestInterceptor(parent)
        , m_folder(folder.isEmpty() ? QString() : QDir(folder).canonicalPath())
    {
    }
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        // No folder (it could not be made) allows no file, never the working folder.
        const QUrl url = info.requestUrl();
        const bool inFolder = !m_folder.isEmpty() && url.isLocalFile()
                              && QFileInfo(QFileInfo(url.toLocalFile()).absolutePath()).canonicalFilePath() == m_folder;
        // The engine's own PDF viewer (and the resources built into the engine that it loads)
        // shows a PDF file of the folder.
        const bool pdfViewer = (url.scheme() == u"chrome-extension" && url.host() == kPdfViewer)
                               || (url.scheme() == u"chrome" && url.host() == u"resources");
        info.block(!inFolder && !pdfViewer && url.scheme() != u"about");
    }

private:
    QString m_folder;
};

class EngineWebView final : public WebView
{
public:
    explicit EngineWebView(QWidget *parent) : m_view(new QWebEngineView(parent)) {}
    QWidget *widget() override { return m_view; }
    void navigate(const QUrl &url) override { m_view->load(url); }
    void stop() override { m_view->stop(); }
    void print() override
    {
        auto printer = std::make_shared<QPrinter>();
        QPrintDialog dialog(printer.get(), m_view);
        ModalRequest request;
        request.kind = ModalRequest::Kind::PrintDialog;
        request.dialog = &dialog;
        if (modalService().run(request, [&dialog] { return dialog.exec(); }) != QDialog::Accepted)
            return;
        // The printer must live until the page reports the end of printing.
        QObject::connect(m_view, &QWebEngineView::printFinished, m_view, [printer](bool) {},
                         Qt::SingleShotConnection);
        m_view->print(printer.get());
    }
    QUrl url() const override { return m_view->url(); }
    void restrictContent(const QString &folder) override
    {
        // A private profile of its own, so the filter applies to this page only.
        auto *profile = new QWebEngineProfile;
        profile->setUrlRequestInterceptor(new FolderOnly(folder, profile));
        auto *page = new QWebEnginePage(profile, m_view);
        profile->setParent(page); // the page goes first, then its profile
        m_view->setPage(page);
        QWebEngineSettings *s = m_view->settings();
        s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        s->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
        // PDF attachments show in the engine's own viewer, not as a download.
        s->setAttribute(QWebEngineSettings::PluginsEnabled, true);
        s->setAttribute(QWebEngineSettings::PdfViewerEnabled, true);
    }

    void allowRemoteScripts() override
    {
        m_view->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    }

private:
    QWebEngineView *m_view;
};

} // namespace

std::unique_ptr<WebView> createEngineView(QWidget *parent)
{
    return std::make_unique<EngineWebView>(parent);
}

} // namespace zpv::gui
