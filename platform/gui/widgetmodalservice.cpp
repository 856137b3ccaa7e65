#include "platform/gui/widgetmodalservice.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

namespace zpv::gui {

namespace {

// A box with several buttons has no escape button: closing it (Esc, the frame's close
// button) must still end it, without a choice.
class PlatformMessageBox final : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (escapeButton()) {
            QMessageBox::closeEvent(event);
            return;
        }
        QDialog::done(0);
        event->accept();
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape && !escapeButton()) {
            close();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
};

} // namespace

int WidgetModalService::runOnGuiThread(ModalRequest &request,
                                       const std::function<int()> &realRun)
{
    if (realRun)
        return realRun();
    if (request.kind == ModalRequest::Kind::MessageBox || request.kind == ModalRequest::Kind::Alert)
        return showMessageBox(request);
    return ModalService::runOnGuiThread(request, realRun);
}

void WidgetModalService::busyTick()
{
    // Paints the busy boxes only: no event is processed between the statement's polls.
    for (qsizetype i = m_busy.size() - 1; i >= 0; --i) {
        const BusyTarget &t = m_busy.at(i);
        if (!t.widget) {
            m_busy.removeAt(i);
            continue;
        }
        if (t.widget->isVisible()) {
            t.tick();
            t.widget->repaint();
        }
    }
}

void WidgetModalService::setWaitCursor(bool on)
{
    if (!qApp)
        return;
    if (on) {
        if (m_waitDepth++ == 0)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (m_waitDepth > 0) {
        if (--m_waitDepth == 0)
            QApplication::restoreOverrideCursor();
    }
}

void WidgetModalService::addBusyTarget(QWidget *widget, std::function<void()> tick)
{
    removeBusyTarget(widget);
    m_busy.append({widget, std::move(tick)});
}

void WidgetModalService::removeBusyTarget(QWidget *widget)
{
    m_busy.removeIf([widget](const BusyTarget &t) { return !t.widget || t.widget == widget; });
}

WidgetModalService &widgetModalService()
{
    static WidgetModalService service;
    static const bool installed = [] {
        setDefaultModalService(&service);
        return true;
    }();
    Q_UNUSED(installed)
    return service;
}

void installWidgetModalService()
{
    widgetModalService();
}

int showMessageBox(ModalRequest &request, QWidget *owner)
{
    PlatformMessageBox box(owner);
    box.setWindowTitle(request.title);
    box.setText(request.text);
    switch (BoxIcon(request.payload.toInt())) {
    case BoxIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case BoxIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case BoxIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case BoxIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case BoxIcon::None:
        break;
    }
    const QStringList captions =
        request.buttons.isEmpty() ? QStringList{QStringLiteral("OK")} : request.buttons;
    QList<QPushButton *> buttons;
    for (const QString &caption : captions)
        buttons << box.addButton(caption, QMessageBox::ActionRole);
    box.setDefaultButton(buttons.first());
    // One button is also the escape button; with several, Esc closes without a choice.
    if (buttons.size() == 1)
        box.setEscapeButton(buttons.first());
    request.dialog = &box;
    box.exec();
    request.dialog = nullptr;
    const int index = int(buttons.indexOf(static_cast<QPushButton *>(box.clickedButton())));
    return index + 1;
}

} // namespace zpv::gui
