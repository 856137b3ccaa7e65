#pragma once

#include "platform/gui/colors.h"
#include "platform/value.h"

#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class QWidget;

namespace zpv {
class TPgTable;
namespace modina2 {
class TDialogEdit;
}
} // namespace zpv

// What the payroll windows share: their bars, buttons and total lines, the fields of their
// small dialogs, and the sums of the line lists.
namespace zpv::zarade {

// Light green: the dialogs that enter or correct.
constexpr int kEntryColour = gui::makeRgbColor(190, 255, 190);

// A section bar: pale grey, caption at the left.
QLabel *newBar(QWidget *parent, const QString &caption, QPoint lowerLeft, QSize size,
               const char *font);
// A totals line: its bar at y and, inside it at 452, the value (right-aligned, "0.00") in the
// palette colour given; answers the value.
QLabel *totalLine(QWidget *parent, const QString &caption, int y, int colour, const char *bar,
                  const char *value);

// One field of a dialog: name (its prefix picks the control), start value, list source,
// caption, picture; `leave` runs when the field loses the focus.
void addField(modina2::TDialogEdit &dlg, const QString &name, const Value &start, const Value &source,
              const QString &caption, const QString &picture = {}, std::function<void()> leave = {});
// A field's value while the dialog is open.
Value fieldNow(const modina2::TDialogEdit &dlg, const char *name);

// A number as the panel shows it: no blanks, no trailing zeros.
QString numberText(const Value &v);

// The sums of an employee's month as the lists hold them: hours and amount of the "S" hour lines
// from code "300" up, amount of every "S" allowance line.
struct LineTotals
{
    double hours = 0;
    double hoursAmount = 0;
    double allowances = 0;
};
LineTotals lineTotals(TPgTable &hours, TPgTable &allowances);

} // namespace zpv::zarade
