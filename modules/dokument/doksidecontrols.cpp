#include "modules/dokument/doksidecontrols.h"

#include "modules/dokument/dokservices.h"
#include "modules/dokument/elements.h"

#include "gui/arkon/tquery.h"
#include "gui/membername.h"
#include "gui/teditnumber.h"
#include "platform/dyn.h"
#include "platform/globals.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"

#include <QLabel>

namespace zpv::dokument {

QLabel *sideCaption(QWidget *parent, const QString &text, QPoint at, QSize size)
{
    auto *l = new Element<QLabel>(QStringLiteral("XbpStatic"), parent);
    l->setText(text);
    l->setFont(gui::platformFont(u"8.MS Sans Serif Bold"));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    gui::placeChild(l, at, size);
    return l;
}

gui::TEditNumber *sideFigure(QWidget *parent, const QString &name, QPoint at, QSize size)
{
    auto *f = new gui::TEditNumber(parent, at, size);
    gui::setMemberName(f, name);
    f->create();
    f->setReadOnly(true);
    f->setFocusPolicy(Qt::NoFocus);
    return f;
}

QString businessYear()
{
    return member(globalVariable(u"SysApp"), u"Godina").text().trimmed();
}

} // namespace zpv::dokument
