#include "modules/otkup/otkupkontrole.h"

#include "gui/button.h"
#include "gui/membername.h"
#include "gui/tdate.h"
#include "gui/tdslistbox.h"
#include "gui/teditnumber.h"
#include "gui/teditstring.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/picture.h"

#include <QLabel>
#include <QPushButton>
#include <utility>

namespace zpv::otkup::kontrole {

using namespace sifarnik;

QLabel *oznaka(QWidget *page, const char *name, const QString &text, QPoint at, QSize size, const char *font,
               int boja)
{
    return gui::named(newLabel(page, text, at, size, {font, -1, boja, Qt::AlignRight | Qt::AlignVCenter}), name);
}

QLabel *info(QWidget *page, const char *name, QPoint at, QSize size, Qt::Alignment align, const char *font, int boja)
{
    QLabel *l = gui::named(newLabel(page, QString(), at, size, {font, 15, boja, align, true}), name);
    l->setAutoFillBackground(true);
    return l;
}

gui::TEditString *tekst(QWidget *page, const char *name, QPoint at, QSize size, int length,
                        std::function<void()> focusOut)
{
    auto *f = gui::named(new gui::TEditString(page, at, size), name);
    f->setLength(length);
    f->setFocusPolicy(Qt::StrongFocus);
    if (focusOut)
        f->onFocusOut =
            block([focusOut = std::move(focusOut)](std::span<const Value>) { focusOut(); });
    f->create();
    return f;
}

gui::TEditNumber *broj(QWidget *page, const char *name, QPoint at, QSize size, const QString &picture,
                       std::function<void()> focusOut)
{
    auto *f = gui::named(new gui::TEditNumber(page, at, size), name);
    f->setPicture(picture);
    f->setFocusPolicy(Qt::StrongFocus);
    if (focusOut)
        f->onFocusOut =
            block([focusOut = std::move(focusOut)](std::span<const Value>) { focusOut(); });
    f->create();
    f->setData(Value(0.0));
    return f;
}

gui::TDate *datum(QWidget *page, const char *name, QPoint at)
{
    auto *f = gui::named(new gui::TDate(page, at, {100, 20}), name);
    f->setFocusPolicy(Qt::StrongFocus);
    return f;
}

TDsListBox *lista(QWidget *page, const char *name, QPoint at, QSize size, const QStringList &lines, Params params,
                  std::function<void()> chosen)
{
    auto *box = gui::named(new TDsListBox(page), name);
    gui::placeChild(box, {at.x(), at.y() + size.height() - 20}, {size.width(), 20});
    box->setQry(newQuery(lines, params));
    box->setFocusPolicy(Qt::StrongFocus);
    if (chosen)
        QObject::connect(box, &QComboBox::activated, box,
                         [chosen = std::move(chosen)](int) { chosen(); });
    return box;
}

namespace {

} // namespace

QPushButton *dugmeKnjizi(QWidget *page, const char *name, std::function<void()> action)
{
    return gui::newButton(page, QStringLiteral("KNJIŽI"), {144, 16}, {312, 36},
                          u"10.MS Sans Serif Bold", name, std::move(action));
}

QPushButton *dugmePonisti(QWidget *page, const char *name, std::function<void()> action)
{
    return gui::newButton(page, QStringLiteral("Poništi"), {544, 20}, {60, 28}, u"8.MS Sans Serif",
                          name, std::move(action));
}

QString prikaz(double value, const QString &picture)
{
    return transformValue(Value(value), picture);
}

} // namespace zpv::otkup::kontrole
