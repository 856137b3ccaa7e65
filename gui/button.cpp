#include "gui/button.h"

#include "gui/membername.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"

#include <QPushButton>

namespace zpv::gui {

QPushButton *newButton(QWidget *parent, const QString &caption, QPoint lowerLeft, QSize size,
                       QStringView font, const char *name, std::function<void()> action)
{
    auto *b = new QPushButton(caption, parent);
    if (name)
        named(b, name);
    if (!font.isEmpty())
        b->setFont(platformFont(font));
    b->setFocusPolicy(Qt::StrongFocus);
    placeChild(b, lowerLeft, size);
    if (action)
        QObject::connect(b, &QPushButton::clicked, b, std::move(action));
    return b;
}

} // namespace zpv::gui
