#include "app/programerrors.h"

#include "app/errorreport.h"
#include "app/shell.h"
#include "app/shellboxes.h"

#include "platform/eventlog.h"

#include <QApplication>
#include <QMessageBox>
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

int runErrorBox(QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons buttons,
                int defaultResult, const QStringList &captions)
{
    return runMessageBox(nullptr, icon, kTitle, text, buttons, defaultResult, captions);
}

void reportAndQuit(const ErrorInfo &info, const ErrorExtras &extras)
{
    eventLog().write(EventLog::Type::Error, errorReport(info, extras, currentReportContext()));
    runErrorBox(QMessageBox::NoIcon, QStringLiteral("Greška je zapisana u 'Application log'"),
                QMessageBox::Ok, QMessageBox::Ok, {QStringLiteral("OK")});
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
    const BoxButtons kind = boxButtons(info);
    QMessageBox::StandardButtons buttons;
    int def = QMessageBox::Ok;
    switch (kind) {
    case BoxButtons::Ok:
        buttons = QMessageBox::Ok;
        break;
    case BoxButtons::OkCancel:
        buttons = QMessageBox::Ok | QMessageBox::Cancel;
        def = QMessageBox::Cancel;
        break;
    case BoxButtons::RetryCancel:
        buttons = QMessageBox::Retry | QMessageBox::Cancel;
        def = QMessageBox::Cancel;
        break;
    case BoxButtons::AbortRetryIgnore:
        buttons = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
        def = QMessageBox::Ignore;
        break;
    }
    const QMessageBox::Icon icon = extras.severity >= 2 ? QMessageBox::Critical
                                   : extras.severity == 1 ? QMessageBox::Warning
                                                          : QMessageBox::Information;
    const int answer = runErrorBox(icon, text, buttons, def, buttonCaptions(kind));
    switch (answer) {
    case QMessageBox::Retry:
        return ErrorAction::Retry;
    case QMessageBox::Ignore:
        return ErrorAction::Default;
    case QMessageBox::Cancel:
        if (runErrorBox(QMessageBox::Warning, QStringLiteral("Snimi u LOG fajl"),
                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
                        {QStringLiteral("Yes"), QStringLiteral("No")})
            != QMessageBox::Yes)
            return ErrorAction::Break;
        break;
    default:
        break;
    }
    reportAndQuit(info, extras);
    return ErrorAction::Break;
}

} // namespace zpv::shell
