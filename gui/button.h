#pragma once

#include "gui/modina_export.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringView>

#include <functional>

class QPushButton;
class QWidget;

namespace zpv::gui {

// A push button placed on its window in platform coordinates (lower-left corner), in the
// windows' font (an empty `font`: its parent's); `name` (when given) is the member it answers
// as, `action` runs when it is clicked.
MODINA_EXPORT QPushButton *newButton(QWidget *parent, const QString &caption, QPoint lowerLeft,
                                     QSize size = {100, 24},
                                     QStringView font = u"8.MS Sans Serif Bold",
                                     const char *name = nullptr, std::function<void()> action = {});

} // namespace zpv::gui
