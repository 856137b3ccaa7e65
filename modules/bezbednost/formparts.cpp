#include "modules/bezbednost/formparts.h"

#include "platform/codeblock.h"
#include "platform/gui/placement.h"

#include <QLabel>

namespace zpv::bezbednost {

QLabel *rowLabel(const QString &caption, QWidget *parent, QPoint lowerLeft, QSize size)
{
    auto *l = new QLabel(caption, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(128, 0, 0));
    l->setPalette(p);
    gui::placeChild(l, lowerLeft, size);
    return l;
}

QLabel *bandLabel(const QString &caption, QWidget *parent, QPoint lowerLeft, QSize size, const QColor &text)
{
    auto *l = new QLabel(caption, parent);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Window, QColor(224, 224, 224));
    l->setPalette(p);
    gui::placeChild(l, lowerLeft, size);
    return l;
}

Value action(std::function<void()> fn)
{
    return makeBlock([fn = std::move(fn)](std::span<const Value>) {
        fn();
        return Value();
    });
}

} // namespace zpv::bezbednost
