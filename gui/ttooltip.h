#pragma once

#include "gui/modina_export.h"
#include "platform/dyn.h"

#include <QPoint>

class QWidget;

namespace zpv::gui {

// Tooltips of every element from its tool-tip text, shown after the pointer has rested more
// than a second and switching at once to a neighbour within half a second of a hide. Qt's own
// tooltips do the work on the GUI thread; this sets their timing for the whole application.
MODINA_EXPORT void installToolTipTiming();

// What the program's start creates by name: Start installs the timing; Running false at the end
// has nothing to stop, as no thread of its own runs.
class MODINA_EXPORT TToolTip final : public Dyn
{
public:
    QString className() const override { return QStringLiteral("TToolTip"); }
    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

    bool running = false;
};

// CALCABSOLUTEPOSITION: a position inside an element as a position on the desktop (the element's
// and each parent's position added, lower-left origin).
MODINA_EXPORT QPoint calcAbsolutePosition(QPoint pos, QWidget *element);

} // namespace zpv::gui
