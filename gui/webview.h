#pragma once

#include "gui/modina_export.h"

#include <QUrl>

#include <functional>
#include <memory>

class QWidget;

namespace zpv::gui {

// The page area of the web view. The browser engine sits behind this interface, so the rest
// of the toolkit builds and runs without it.
class MODINA_EXPORT WebView
{
public:
    virtual ~WebView();
    virtual QWidget *widget() = 0;
    virtual void navigate(const QUrl &url) = 0;
    virtual void stop() = 0;
    // Asks for a printer first (the print dialog), then prints the page.
    virtual void print() = 0;
    virtual QUrl url() const = 0;
    // For pages made from outside content (attachments): no scripts, and nothing is loaded but
    // the files directly inside `folder` (no remote address, no other local file).
    virtual void restrictContent(const QString &folder) { Q_UNUSED(folder) }
    // For a page the program wrote itself into a local file whose scripts come from the web
    // (the collectors' map): the file may load them.
    virtual void allowRemoteScripts() {}
};

// Called before the QApplication is made, by the program and the tests alike. The browser engine
// aborts the whole process when it is asked for its sandbox as root, so a process running as
// root starts the engine without it; the engine also needs contexts shared between windows.
MODINA_EXPORT void prepareWebEngine();

// A browser page when the program has the engine, else a plain text-and-HTML viewer.
MODINA_EXPORT std::unique_ptr<WebView> createWebView(QWidget *parent);
MODINA_EXPORT bool hasWebEngine();

// The address a typed text names: a URL as typed, or a local file path.
MODINA_EXPORT QUrl addressFromText(const QString &text);

} // namespace zpv::gui
