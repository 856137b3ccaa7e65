#include "app/programerrors.h"

#include "app/errorreport.h"
#include "app/shell.h"
#include "platform/eventlog.h"
#include "platform/gui/widgetmodalservice.h"
#include "platform/modalservice.h"

#include <QApplication>
#include <QThread>

#include <cstdlib>

namespace zpv::shell {

namespace {

std::function<void()> &quitHandler()
{
    static std::function<void()> quit = [] {
        appExit();
        std::exit(1);
    };
    return quit;
}

const QString kTitle = QStringLiteral("Lumarix Greška");

// The platform's standard message box, without an owner: the caption of the button pressed;
// closing the box counts as its last button (Cancel, Ignore or OK).
QString runErrorBox(gui::BoxIcon icon, const QString &text, const QStringList &captions)
{
    ModalRequest request;
    request.kind = ModalRequest::Kind::MessageBox;
    request.title = kTitle;
    request.text = QString(text).replace(u';', u'\n');
    request.buttons = captions;
    request.payload = int(icon);
    request.defaultResult = int(captions.size());
    const int n = modalService().run(request, [&] { return gui::showMessageBox(request); });
    return captions.value(n >= 1 && n <= captions.size() ? n - 1 : captions.size() - 1);
}

void reportAndQuit(const ErrorInfo &info, const ErrorExtras &extras)
{
    eventLog().write(EventLog::Type::Error, errorReport(info, extras, currentReportContext()));
    runErrorBox(gui::BoxIcon::None, QStringLiteral("Greška je zapisana u 'Application log'"),
                {QStringLiteral("OK")});
    quitHandler()();
}

} // namespace

void setQuitHandler(std::function<void()> quit)
{
    quitHandler() = std::move(quit);
}

ErrorAction programErrorHandler(const ErrorInfo &info)
{
    if (auto silent = silentAnswer(info))
        return *silent;
    ErrorExtras extras;
    extras.severity = info.severity;
    extras.thread = qulonglong(quintptr(QThread::currentThreadId()));
    QString text = errorMessage(info, extras);
    if (info.osCode != 0)
        text += QStringLiteral(";Greška operativnog sistema : ") + QString::number(info.osCode);
    for (const QString &frame : info.callStack)
        text += QStringLiteral(";Pozvano iz:  ") + frame;

    // Boxes belong to the GUI thread; elsewhere the error is logged and the operation dropped.
    if (!qApp || QThread::currentThread() != qApp->thread()) {
        eventLog().write(EventLog::Type::Error, text);
        return ErrorAction::Break;
    }
    const gui::BoxIcon icon = extras.severity == 2 || extras.severity == 3 ? gui::BoxIcon::Critical
                              : extras.severity == 1 ? gui::BoxIcon::Warning
                                                     : gui::BoxIcon::Information;
    const QString answer = runErrorBox(icon, text, buttonCaptions(boxButtons(info)));
    if (answer == u"Retry")
        return ErrorAction::Retry;
    if (answer == u"Ignore")
        return ErrorAction::Default;
    if (answer == u"Cancel"
        && runErrorBox(gui::BoxIcon::Warning, QStringLiteral("Snimi u LOG fajl"),
                       {QStringLiteral("Yes"), QStringLiteral("No")})
               != u"Yes")
        return ErrorAction::Break;
    reportAndQuit(info, extras);
    return ErrorAction::Break;
}

} // namespace zpv::shell
