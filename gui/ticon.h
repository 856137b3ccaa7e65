#pragma once

#include "gui/modina_export.h"
#include "platform/dyn.h"

#include <QWidget>

namespace zpv::gui {

// The icon button of the forms: a numbered icon, lit while the pointer is over it, a Tab stop
// with a focus rectangle, running Activate on a left click. No key runs it.
class MODINA_EXPORT TIcon final : public QWidget, public Dyn
{
    Q_OBJECT
public:
    explicit TIcon(QWidget *parent, QPoint lowerLeft = {}, QSize size = QSize(24, 24), int caption = 0);
    QString className() const override { return QStringLiteral("TIcon"); }

    Value activate;
    int colorBg = 0;
    int colorSelect = 0;

    int caption() const { return m_caption; }
    void setCaption(int number);
    // Takes the first coloured ancestor's background and sets the hover colour to 15.
    void create();
    bool hovered() const { return m_hover; }
    QColor currentBackground() const;

    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int m_caption = 0;
    bool m_hover = false;
    bool m_pressed = false;
};

} // namespace zpv::gui
