#pragma once

#include "gui/tdialog.h"

class QLineEdit;

namespace zpv::gui {

// The calculator: four operations worked left to right as typed, "C" clears.
class MODINA_EXPORT Kalkulator : public TDialog
{
    Q_OBJECT
public:
    explicit Kalkulator(QWidget *owner = nullptr);
    QString display() const;
    // Feeds one key of the calculator ("0".."9", ".", "+", "-", "*", "/", "=", "C").
    void press(const QString &key);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLineEdit *m_display;
    double m_acc = 0;
    QChar m_op;
    bool m_fresh = true;
};

// KALKULATOR(): opens a calculator window and returns.
MODINA_EXPORT Kalkulator *openCalculator(QWidget *owner = nullptr);
// F12 in any window opens the calculator.
MODINA_EXPORT void installCalculatorKey();

} // namespace zpv::gui
