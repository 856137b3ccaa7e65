#pragma once

#include "platform/gui/guiexport.h"
#include "platform/modalservice.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace zpv::gui {

// The modal service of the real program: runs the real windows, builds a message box for a
// request that brings none, keeps the busy box moving while a statement runs, and shows the
// wait cursor.
class PLATFORMGUI_EXPORT WidgetModalService : public ModalService
{
public:
    void busyTick() override;
    void setWaitCursor(bool on) override;

    // A busy box registers its tick while it shows; busyTick calls it for a visible widget only.
    void addBusyTarget(QWidget *widget, std::function<void()> tick);
    void removeBusyTarget(QWidget *widget);

protected:
    int runOnGuiThread(ModalRequest &request, const std::function<int()> &realRun) override;

private:
    struct BusyTarget
    {
        QPointer<QWidget> widget;
        std::function<void()> tick;
    };
    QList<BusyTarget> m_busy;
    int m_waitDepth = 0;
};

// The process's widget service, installed as the default modal service on first use.
PLATFORMGUI_EXPORT WidgetModalService &widgetModalService();
PLATFORMGUI_EXPORT void installWidgetModalService();

// Message box icons carried in ModalRequest::payload.
enum class BoxIcon { None = 0, Information = 1, Warning = 2, Critical = 3, Question = 4 };

// Shows a message box built from the request: its title, text, buttons (captions; "OK" when
// none) and icon (payload). Returns the 1-based number of the chosen button, 0 when closed
// without a choice. Sets request.dialog to the box while it shows.
PLATFORMGUI_EXPORT int showMessageBox(ModalRequest &request, QWidget *owner = nullptr);

} // namespace zpv::gui
