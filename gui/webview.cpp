#include "gui/webview.h"

#include "platform/eventlog.h"
#include "platform/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>

namespace zpv::gui {

WebView::~WebView() = default;

void prepareWebEngine()
{
    if (runsAsSuperuser() && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        eventLog().write(EventLog::Type::Warning,
                         QStringLiteral("Program radi kao root: web prikaz se pokreće bez zaštite (sandbox)."));
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

QUrl addressFromText(const QString &text)
{
    const QString t = text.trimmed();
    if (QFileInfo(t).isAbsolute() && QFileInfo::exists(t))
        return QUrl::fromLocalFile(t);
    return QUrl::fromUserInput(t, QDir::currentPath(), QUrl::AssumeLocalFile);
}

namespace {

// Shows local HTML and text without an engine; remote pages are not fetched.
class PlainWebView final : public WebView
{
public:
    explicit PlainWebView(QWidget *parent) : m_view(new QTextBrowser(parent)) {}
    QWidget *widget() override { return m_view; }
    void navigate(const QUrl &url) override
    {
        m_url = url;
        if (url.isLocalFile())
            m_view->setSource(url);
        else
            m_view->setPlainText(url.toString());
    }
    void stop() override {}
    void print() override {}
    QUrl url() const override { return m_url; }

private:
    QTextBrowser *m_view;
    QUrl m_url;
};

} // namespace

#if !defined(ZPV_HAVE_WEBENGINE)
bool hasWebEngine()
{
    return false;
}

std::unique_ptr<WebView> createWebView(QWidget *parent)
{
    return std::make_unique<PlainWebView>(parent);
}
#else
std::unique_ptr<WebView> createEngineView(QWidget *parent);

bool hasWebEngine()
{
    return true;
}

std::unique_ptr<WebView> createWebView(QWidget *parent)
{
    return createEngineView(parent);
}
#endif

} // namespace zpv::gui
