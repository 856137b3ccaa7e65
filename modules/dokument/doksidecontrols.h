#pragma once

// What the advance and cost windows share: their caption and read-only figure controls, and
// a statement filled from its template lines.

#include "platform/value.h"

#include <QPoint>
#include <QSize>
#include <QStringList>

class QLabel;
class QWidget;

namespace zpv::gui {
class TEditNumber;
}

namespace zpv::dokument {

// A bold, right-aligned caption of a figure.
QLabel *sideCaption(QWidget *parent, const QString &text, QPoint at, QSize size);
// A number field that only shows a figure.
gui::TEditNumber *sideFigure(QWidget *parent, const QString &name, QPoint at, QSize size);
// SysApp:Godina, the business year.
QString businessYear();

} // namespace zpv::dokument
