#pragma once

// Pieces every window of the module builds the same way.

#include "platform/value.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>

class QLabel;
class QWidget;

namespace zpv::bezbednost {

// A caption right-aligned beside its field, in dark red.
QLabel *rowLabel(const QString &caption, QWidget *parent, QPoint lowerLeft, QSize size);

// A control's Activate block that runs `fn`.
Value action(std::function<void()> fn);

} // namespace zpv::bezbednost
