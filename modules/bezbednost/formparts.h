#pragma once

// Pieces every window of the module builds the same way.

#include "platform/value.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>

class QColor;
class QLabel;
class QWidget;

namespace zpv::bezbednost {

// A caption right-aligned beside its field, in dark red.
QLabel *rowLabel(const QString &caption, QWidget *parent, QPoint lowerLeft, QSize size);

// A label on pale grey in the given text colour (the titles and captions of the windows).
QLabel *bandLabel(const QString &caption, QWidget *parent, QPoint lowerLeft, QSize size, const QColor &text);

// A control's Activate block that runs `fn`.
Value action(std::function<void()> fn);

} // namespace zpv::bezbednost
