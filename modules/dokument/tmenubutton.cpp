#include "modules/dokument/tmenubutton.h"

#include "modules/sifarnik/codebookcontext.h"

#include "gui/elementdyn.h"
#include "gui/timagemenu.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"

#include <QMouseEvent>

namespace zpv::dokument {

TMenuButton::TMenuButton(QWidget *parent, QPoint lowerLeft)
    : QPushButton(parent)
    , m_menu(new gui::TImageMenu(sifarnik::desktop()))
{
    setFont(gui::platformFont(u"8.MS Sans Serif Bold"));
    setFocusPolicy(Qt::NoFocus);
    gui::placeChild(this, lowerLeft, QSize(100, 20));
}

TMenuButton::~TMenuButton()
{
    delete m_menu.data();
}

TMenuButton *TMenuButton::create()
{
    m_menu->setTitleText(text());
    m_menu->barText = text();
    m_menu->create();
    show();
    return this;
}

int TMenuButton::addItem(const Value &item, const Value &picture)
{
    return m_menu->addItem(item, picture);
}

void TMenuButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QPushButton::mousePressEvent(event);
        return;
    }
    event->accept();
    if (m_menu && parentWidget())
        m_menu->popUpAt(parentWidget(), gui::platformPos(this));
}

bool TMenuButton::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"Menu"))
        out = objectValue(m_menu.data());
    else if (sameName(name, u"Caption"))
        out = text();
    else
        return gui::elementGetMember(this, name, out);
    return true;
}

bool TMenuButton::setMember(QStringView name, const Value &value)
{
    if (sameName(name, u"Caption"))
        setText(value.text());
    else
        return gui::elementSetMember(this, name, value);
    return true;
}

bool TMenuButton::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    const Value none;
    const Value &first = args.empty() ? none : args[0];
    if (sameName(name, u"Create")) {
        create();
        result = objectValue(this);
    } else if (sameName(name, u"AddItem")) {
        result = Value(addItem(first, args.size() > 1 ? args[1] : none));
    } else {
        return gui::elementCallMethod(this, this, name, args, result);
    }
    return true;
}

} // namespace zpv::dokument
