#include "modules/knjige/knjigawindow.h"

#include "db/pgquery.h"
#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "db/tresult.h"
#include "gui/calldeliverable.h"
#include "gui/arkon/windowplace.h"
#include "gui/membername.h"
#include "gui/tdate.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "gui/ticon.h"
#include "gui/widgetpart.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "modules/sifarnik/yeardate.h"
#include "platform/codeblock.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/moneyround.h"

#include <QLabel>
#include <QLocale>

namespace zpv::knjige {

KnjigaWindow::KnjigaWindow(QWidget *owner, QPoint lowerLeft, QSize outer, const QString &className,
                           const QString &title, bool sizeable)
    : gui::TDialog(owner, lowerLeft, outer)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setClassName(className);
    setTitle(title);
    setMinMaxButtons(sizeable, sizeable);
    setSizeable(sizeable);
    setMinimumSize(size());
    setFont(gui::platformFont(u"8.Arial"));
    addMember(QStringLiteral("Anchor"), m_anchor);
}

bool KnjigaWindow::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    result = Value();
    if (sameName(name, u"Create")) {
        gui::applyWindowArgs(this, args);
        result = sifarnik::windowValue(this);
        return true;
    }
    for (const auto &[method, run] : m_methods) {
        if (sameName(name, QStringView(method))) {
            run(args);
            return true;
        }
    }
    return gui::TDialog::callMethod(name, args, result);
}

void KnjigaWindow::anchor(QWidget *control, const char *x, const char *y, const char *w,
                          const char *h)
{
    Value v = objectValue(control);
    if (v.isNil())
        v = gui::partValue(control, "XbpStatic");
    m_anchor.arrayPtr()->push_back(Value::list(v, Value::list(x, y), Value::list(w, h)));
}

void KnjigaWindow::anchoring()
{
    zpv::anchoring(m_anchor);
    m_anchored = true;
}

void KnjigaWindow::resizeEvent(QResizeEvent *event)
{
    gui::TDialog::resizeEvent(event);
    if (m_anchored)
        zpv::onResize(m_anchor);
}

QLabel *KnjigaWindow::label(QWidget *parent, const QString &text, QPoint lowerLeft, QSize size,
                            int colour, Qt::Alignment align)
{
    sifarnik::LabelLook look;
    look.foreground = colour;
    look.align = align;
    return sifarnik::newLabel(parent, text, lowerLeft, size, look);
}

gui::TDate *KnjigaWindow::dateField(QWidget *parent, const char *name, QPoint lowerLeft)
{
    auto *field = gui::named(new gui::TDate(parent, lowerLeft, QSize(100, 20)), name);
    field->setFont(gui::platformFont(u"8.MS Sans Serif"));
    return field;
}

gui::TIcon *KnjigaWindow::icon(QWidget *parent, const char *name, int picture, QPoint lowerLeft,
                               std::function<void()> action)
{
    return gui::named(sifarnik::newIcon(parent, picture, lowerLeft, std::move(action), {32, 32}), name);
}

TDsListBox *KnjigaWindow::listBox(QWidget *parent, const char *name, const QStringList &query,
                                  QPoint lowerLeft, QSize size, const char *font)
{
    auto *list = gui::named(new TDsListBox(parent), name);
    list->setFont(gui::platformFont(QString::fromLatin1(font)));
    list->setFocusPolicy(Qt::StrongFocus);
    gui::placeChild(list, lowerLeft, size);
    list->setMember(u"Query", Value(query.join(u"\r\n") + u"\r\n"));
    list->setMember(u"Klijent", Value(sifarnik::currentFirm()));
    return list;
}

TDsBrowse *KnjigaWindow::grid(const char *name, const std::shared_ptr<TPgTable> &cursor,
                              const QString &scheme, const QStringList &columns,
                              ValueList pictures, QPoint lowerLeft, QSize size)
{
    TDsBrowse *brw = gui::named(sifarnik::newGrid(this, cursor, {scheme, columns, std::move(pictures)},
                                                  lowerLeft, size),
                                name);
    brw->footter = true;
    return brw;
}

void KnjigaWindow::listMembers(const QString &list, const Value &query,
                               const std::shared_ptr<TPgTable> &cursor)
{
    addMember(u"Qry" + list, query);
    addMember(u"Ds" + list, Value(ObjectPtr(cursor)));
}

void KnjigaWindow::openDocument(const Value &dokid)
{
    gui::callDeliverable(this, QStringLiteral("DOKUMENT"), QStringLiteral("DOKVIEW"),
                         {Value(), sifarnik::windowValue(this), Value(), dokid});
}

void KnjigaWindow::report(const QString &group, const QString &variant, const Value &parameters)
{
    gui::callDeliverable(this, QStringLiteral("REPORT"), QStringLiteral("VIEWREPORT"),
                         {Value(group), Value(variant), parameters, sifarnik::windowValue(this)});
}

int businessYear()
{
    const Value year = sifarnik::sysMember(u"SysApp", u"Godina");
    return year.isNumber() ? year.toInt() : year.text().trimmed().toInt();
}

QDate periodEnd()
{
    return sifarnik::reportMonthEnd();
}

QDate periodStart(const QDate &end)
{
    return QDate(end.year(), end.month(), 1);
}

QString grouped(int n)
{
    QLocale english(QLocale::English);
    return english.toString(n);
}

double columnSum(TPgTable &cursor, const QString &column)
{
    // By position, without moving the cursor row by row: a book of a year holds 100,000 rows.
    MoneyTotal sum;
    const int col = cursor.colPos(column);
    for (int row = 1; col > 0 && row <= cursor.rowCount(); ++row)
        sum.add(cursor.cell(row, col).number());
    cursor.goTop();
    return sum.value();
}

std::shared_ptr<TResult> loadApart(TPgTable &cursor, const QString &totals, const QString &rows,
                                   QStringList params, bool atEnd)
{
    ResultPtr sums;
    if (const auto read = shownQuery(nullptr, totals, params))
        sums = *read;
    ResultPtr part;
    if (sums && sums->exist())
        if (const auto read =
                shownQuery(nullptr, rows, params << QString::number(cursor.pageRows())))
            part = *read;
    if (!part) {
        cursor.refresh();
        PGCLOSE(sums);
        return nullptr;
    }
    const int count = sums->cell(0, 0).toInt();
    if (atEnd)
        cursor.loadTail(count, *part);
    else
        cursor.loadHead(count, *part);
    PGCLOSE(part);
    return sums;
}

} // namespace zpv::knjige
