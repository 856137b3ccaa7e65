#pragma once

#include "modules/sifarnik/formkit.h"

#include <QStringList>

class QLabel;
class QPushButton;
class QWidget;

namespace zpv {
class TDsListBox;
namespace gui {
class TDate;
class TEditNumber;
class TEditString;
} // namespace gui
} // namespace zpv

// The controls the purchase window's tabs are built from, each named as the member it is.
namespace zpv::otkup::kontrole {

// A right-aligned label in the small font.
QLabel *oznaka(QWidget *page, const char *name, const QString &text, QPoint at, QSize size = {100, 20},
               const char *font = "8.MS Sans Serif", int boja = -1);
// An information field: pale grey, the text as given.
QLabel *info(QWidget *page, const char *name, QPoint at, QSize size, Qt::Alignment align,
             const char *font = "8.MS Sans Serif", int boja = -1);
gui::TEditString *tekst(QWidget *page, const char *name, QPoint at, QSize size, int length,
                        std::function<void()> focusOut = {});
gui::TEditNumber *broj(QWidget *page, const char *name, QPoint at, QSize size, const QString &picture,
                       std::function<void()> focusOut = {});
gui::TDate *datum(QWidget *page, const char *name, QPoint at);
// A drop-down list over a statement; `at` and `size` include the opened list, whose closed box
// stands at its top.
TDsListBox *lista(QWidget *page, const char *name, QPoint at, QSize size, const QStringList &lines,
                  sifarnik::Params params, std::function<void()> chosen = {});
// The tabs' two buttons: "KNJIŽI" at the bottom, "Poništi" at its right.
QPushButton *dugmeKnjizi(QWidget *page, const char *name, std::function<void()> action);
QPushButton *dugmePonisti(QWidget *page, const char *name, std::function<void()> action);
// A number in a picture, as the tabs show it.
QString prikaz(double value, const QString &picture);

} // namespace zpv::otkup::kontrole
