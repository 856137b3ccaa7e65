#pragma once

#include "platform/export.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <deque>
#include <functional>

namespace zpv {

// One request for a modal run: a message box, an alert, a form's ShowModal, a file or print
// dialog, a pick list. The widget layer fills `dialog` with the real window when there is one.
struct ModalRequest
{
    enum class Kind { MessageBox, Alert, Dialog, FileDialog, PrintDialog, PickList, Other };
    Kind kind = Kind::Other;
    QString title;
    QString text;
    QStringList buttons;
    int defaultResult = 0;
    QPointer<QObject> dialog;
    QVariant payload;
};

// Every modal run of the program goes through this service, so that tests can answer ahead.
// Lives in Qt Core; the GUI toolkit installs the busy tick and wait cursor of the widgets.
class PLATFORM_EXPORT ModalService
{
public:
    virtual ~ModalService();
    // Runs the request: `realRun` shows the real window and returns its result. Without a
    // real run the default result is answered. A run asked for off the GUI thread is refused
    // (logged as an error) and answers the default result: no window is built there.
    int run(ModalRequest &request, const std::function<int()> &realRun);
    // Called from the database wait loop between socket polls; repaints only the busy box.
    virtual void busyTick() {}
    virtual void setWaitCursor(bool on) { Q_UNUSED(on) }

protected:
    // The run itself, on the GUI thread (or in a program without a Qt application).
    virtual int runOnGuiThread(ModalRequest &request, const std::function<int()> &realRun);
};

// Answers modal runs ahead of time, in order: a fixed result, or a callback that acts on the
// real window (types and clicks as a user would) while its run is under way. A run that
// nothing answers, or that outlasts the time-out, ends with its default result and is counted
// as a failure.
class PLATFORM_EXPORT ScriptedModalService : public ModalService
{
public:
    using Action = std::function<void(ModalRequest &)>;

    void answer(int result);
    void act(Action onShown, int timeoutMs = 10000);
    int pending() const { return int(m_script.size()); }
    const QList<ModalRequest> &seen() const { return m_seen; }
    QStringList failures() const { return m_failures; }

protected:
    int runOnGuiThread(ModalRequest &request, const std::function<int()> &realRun) override;

private:
    struct Step
    {
        bool hasResult = false;
        int result = 0;
        Action action;
        int timeoutMs = 10000;
    };
    std::deque<Step> m_script;
    QList<ModalRequest> m_seen;
    QStringList m_failures;
};

PLATFORM_EXPORT ModalService &modalService();
// Replaces the service; the caller keeps ownership; nullptr restores the default.
PLATFORM_EXPORT void setModalService(ModalService *service);
// The service used when none is set (the GUI toolkit installs its widget service here).
PLATFORM_EXPORT void setDefaultModalService(ModalService *service);

// A titled message box with one OK button (answer 1) through the current service. `show` runs
// the real box (the widget layer passes one that knows its owner window); without it the
// service decides how the box is shown.
PLATFORM_EXPORT int showMessage(const QString &title, const QString &text,
                                const std::function<int(ModalRequest &)> &show = {});

// Sets the process's service for a scope (tests).
class ScopedModalService
{
public:
    explicit ScopedModalService(ModalService *service) { setModalService(service); }
    ~ScopedModalService() { setModalService(nullptr); }
};

} // namespace zpv
