#include "platform/modalservice.h"

#include "platform/eventlog.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

namespace zpv {

namespace {
ModalService *g_override = nullptr;
ModalService *g_default = nullptr;
} // namespace

// A service destroyed while installed (a test's member) is never called afterwards.
ModalService::~ModalService()
{
    if (g_override == this)
        g_override = nullptr;
    if (g_default == this)
        g_default = nullptr;
}

int ModalService::run(ModalRequest &request, const std::function<int()> &realRun)
{
    const QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        eventLog().write(EventLog::Type::Error,
                         QStringLiteral("modal run refused off the GUI thread: ") + request.title
                             + u": " + request.text);
        return request.defaultResult;
    }
    return runOnGuiThread(request, realRun);
}

int ModalService::runOnGuiThread(ModalRequest &request, const std::function<int()> &realRun)
{
    if (realRun)
        return realRun();
    eventLog().write(EventLog::Type::Information,
                     QStringLiteral("modal: ") + request.title + u": " + request.text);
    return request.defaultResult;
}

int showMessage(const QString &title, const QString &text,
                const std::function<int(ModalRequest &)> &show)
{
    ModalRequest request;
    request.kind = ModalRequest::Kind::MessageBox;
    request.title = title;
    request.text = text;
    request.buttons = {QStringLiteral("OK")};
    request.defaultResult = 1;
    std::function<int()> realRun;
    if (show)
        realRun = [&] { return show(request); };
    return modalService().run(request, realRun);
}

void ScriptedModalService::answer(int result)
{
    Step s;
    s.hasResult = true;
    s.result = result;
    m_script.push_back(std::move(s));
}

void ScriptedModalService::act(Action onShown, int timeoutMs)
{
    Step s;
    s.action = std::move(onShown);
    s.timeoutMs = timeoutMs;
    m_script.push_back(std::move(s));
}

int ScriptedModalService::runOnGuiThread(ModalRequest &request,
                                         const std::function<int()> &realRun)
{
    m_seen.append(request);
    if (m_script.empty()) {
        m_failures.append(QStringLiteral("unanswered: ") + request.title + u": " + request.text);
        return request.defaultResult;
    }
    Step step = std::move(m_script.front());
    m_script.pop_front();
    if (step.hasResult || !realRun)
        return step.result;

    bool timedOut = false;
    QTimer start;
    start.setSingleShot(true);
    QObject::connect(&start, &QTimer::timeout, [&] { step.action(request); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        timedOut = true;
        if (request.dialog)
            QMetaObject::invokeMethod(request.dialog, "close", Qt::QueuedConnection);
    });
    start.start(0);
    guard.start(step.timeoutMs);
    const int result = realRun();
    if (timedOut)
        m_failures.append(QStringLiteral("timed out: ") + request.title);
    return result;
}

ModalService &modalService()
{
    if (g_override)
        return *g_override;
    if (!g_default)
        g_default = new ModalService;
    return *g_default;
}

void setModalService(ModalService *service)
{
    g_override = service;
}

void setDefaultModalService(ModalService *service)
{
    g_default = service;
}

} // namespace zpv
