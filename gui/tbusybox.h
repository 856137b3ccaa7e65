#pragma once

#include "gui/modina_export.h"
#include "platform/dyn.h"

#include <QElapsedTimer>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QLabel;

namespace zpv::gui {

// A small frameless window with a turning ball and a message, shown over a window while the
// GUI thread is busy; the window under it is disabled meanwhile. The animation runs on the GUI
// thread: a timer while events flow, and the modal service's busy tick while a statement
// blocks the thread (the tick repaints this box only).
class MODINA_EXPORT TBusyBox : public QWidget, public Dyn
{
    Q_OBJECT

public:
    static constexpr int kFrames = 10;
    static constexpr int kFrameMs = 100;

    // `owner` is the window to block; `ownerIsParent` keeps it enabled (owner and parent the same).
    explicit TBusyBox(QWidget *owner = nullptr, bool ownerIsParent = false);
    ~TBusyBox() override;

    // Sets the message (when given); when not running yet: centres over the owner, disables it,
    // shows the box and starts the animation at the first picture.
    void showBusy(const QString *text = nullptr);
    void showBusy(const QString &text) { showBusy(&text); }
    // Stops the animation, enables the owner and hides the box; nothing when not running.
    void hideBusy();

    bool isBusy() const { return m_busy; }
    int frame() const { return m_frame; }
    QString message() const;
    QLabel *infoLabel() const { return m_info; }

    // Scripts: Busy, Info, Bmp; Show(text), Hide, Destroy and the window's calls.
    QString className() const override { return QStringLiteral("TBusyBox"); }
    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void advance();

    QPointer<QWidget> m_owner;
    bool m_ownerIsParent;
    QLabel *m_info = nullptr;
    QPixmap m_pictures[kFrames];
    bool m_busy = false;
    int m_frame = 0;
    QElapsedTimer m_clock;
    QTimer m_timer;
};

} // namespace zpv::gui
