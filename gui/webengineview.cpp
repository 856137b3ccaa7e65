#include "gui/webview.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace zpv::gui {

namespace {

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
        if (dialog.exec() != QDialog::Accepted)
            return;
        // The printer must live until the page reports the end of printing.
        QObject::connect(m_view, &QWebEngineView::printFinished, m_view, [printer](bool) {},
                         Qt::SingleShotConnection);
        m_view->print(printer.get());
    }
    QUrl url() const override { return m_view->url(); }
    void restrictContent() override
    {
        QWebEngineSettings *s = m_view->settings();
        s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        s->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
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
