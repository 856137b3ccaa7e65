#pragma once

#include "modules/dokument/dokument_export.h"

#include "gui/timagemenu.h"
#include "platform/dyn.h"

#include <QPointer>
#include <QPushButton>


namespace zpv::dokument {

// A push button that carries its own drop-down menu, opened under the button as soon as the
// left mouse button goes down on it (never by the keyboard). Always 100 by 20 pixels in bold
// 8-point MS Sans Serif. Set the caption before create(): create() copies it into the menu's
// title and side bar.
class DOKUMENT_EXPORT TMenuButton : public QPushButton, public Dyn
{
    Q_OBJECT

public:
    // At the platform position {x, y} (lower-left corner) in `parent`.
    TMenuButton(QWidget *parent, QPoint lowerLeft);
    ~TMenuButton() override;

    QString caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }
    TMenuButton *create();
    // Hands the item record {caption or submenu, action, style, attribute} and the optional
    // picture number to the menu; answers the item's position.
    int addItem(const Value &item, const Value &picture = Value());
    gui::TImageMenu *menu() const { return m_menu; }

    QString className() const override { return QStringLiteral("TMenuButton"); }
    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    // Owned here: its Qt parent is the desktop, as the platform's menus are, but it goes with
    // the button.
    QPointer<gui::TImageMenu> m_menu;
};

} // namespace zpv::dokument
