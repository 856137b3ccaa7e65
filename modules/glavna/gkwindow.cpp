#include "modules/glavna/gkwindow.h"

#include "db/tpgtable.h"
#include "gui/calldeliverable.h"
#include "gui/arkon/clipboard.h"
#include "gui/arkon/rowlist.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/button.h"
#include "gui/message.h"
#include "gui/tdsbrowse.h"
#include "modules/sifarnik/codebookcontext.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/modalservice.h"
#include "platform/moneyround.h"

#include <QPushButton>

#include <array>

namespace zpv::glavna {

qint64 cents(const Value &amount)
{
    return amount.isNumber() ? toMinorUnits(amount.number()) : 0;
}

double fromCents(qint64 c)
{
    // Whole cents below 10^15 are exact in a double and so is their division by 100 (correctly
    // rounded), which is what rounding the quotient's text gives; the text road, slow for
    // balances past ten million, is left for the rest.
    constexpr qint64 exact = 1000000000000000;
    if (c > -exact && c < exact)
        return c == 0 ? 0.0 : double(c) / 100.0;
    return fromMinorUnits(c);
}

bool isDateColumn(const QString &name)
{
    static const std::array<QString, 3> known{QStringLiteral("datum"), QStringLiteral("rac_datum"),
                                              QStringLiteral("rac_valuta")};
    return std::find(known.begin(), known.end(), name) != known.end();
}

QString dateColumn(const Value &name)
{
    const QString n = name.isText() ? name.text().trimmed().toLower() : QString();
    return isDateColumn(n) ? n : QStringLiteral("datum");
}

int businessYear()
{
    const int year = sifarnik::sysMember(u"SysApp", u"Godina").toDisplayString().trimmed().toInt();
    return year > 0 ? year : QDate::currentDate().year();
}

QDate firstDayOfYear()
{
    return QDate(businessYear(), 1, 1);
}

QDate lastDayOfYear()
{
    return QDate(businessYear(), 12, 31);
}

QString dateText(const Value &date)
{
    return date.isDate() && date.date().isValid() ? date.date().toString(u"dd.MM.yyyy") : QString();
}

sifarnik::LabelLook captionLook()
{
    return {"8.MS Sans Serif Bold", gui::clr::PaleGray, gui::clr::DarkRed, Qt::AlignRight | Qt::AlignVCenter};
}

void viewReport(QWidget *owner, const char *selector, const Value &parameters)
{
    gui::callDeliverable(owner, QStringLiteral("REPORT"), QStringLiteral("VIEWREPORT"),
                         {Value(selector), Value("0"), parameters, sifarnik::windowValue(owner)});
}

int copyRows(TPgTable &ds, TDsBrowse *grid, const QString &title, const QStringList &columns)
{
    const int current = ds.recNo();
    QString text = exportLine(QStringList{title});
    text += exportLine(columns);
    std::vector<int> pos;
    for (const QString &c : columns)
        pos.push_back(ds.colPos(c));
    int count = 0;
    for (int row = 1; row <= ds.rowCount(); ++row) {
        ValueList values;
        for (int p : pos)
            values.push_back(ds.cell(row, p));
        text += exportLine(Value::array(std::move(values)));
        ++count;
    }
    if (ds.rowCount() > 0)
        ds.goTo(current);
    if (grid)
        grid->refreshAll();
    clipboardPut(text);
    gui::inform(u"Kopirano " + QString::number(count) + u" stavki.", QStringLiteral("Paznja"));
    return count;
}

GkWindow::GkWindow(QWidget *owner, QPoint lowerLeft, QSize outer, const QString &className,
                   const QString &title)
    : gui::TDialog(owner, lowerLeft, outer)
    , inpParam(TType::newObject())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setClassName(className);
    setTitle(title);
    setFont(gui::platformFont(u"8.Arial"));
    setMinMaxButtons(true, false);
}

GkWindow::~GkWindow() = default;

TQuery &GkWindow::query() const
{
    return *TQuery::from(m_qry);
}

void GkWindow::showTotals(const QStringList &columns)
{
    m_totals.assign(size_t(columns.size()), 0);
    std::vector<int> pos;
    for (const QString &c : columns)
        pos.push_back(m_ds->colPos(c));
    for (int row = 1; row <= m_ds->rowCount(); ++row)
        for (size_t i = 0; i < pos.size(); ++i)
            m_totals[i] += cents(m_ds->cell(row, pos[i]));
    m_ds->goTop();
    if (!m_brw)
        return;
    for (qsizetype i = 0; i < columns.size(); ++i)
        m_brw->setCaption(QStringLiteral("F"), columns[i], fromCents(m_totals[size_t(i)]));
}

bool GkWindow::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"InpParam"))
        out = inpParam;
    else if (sameName(name, u"Qry"))
        out = m_qry;
    else if (sameName(name, u"Ds"))
        out = m_ds ? Value(ObjectPtr(m_ds)) : Value();
    else
        return gui::TDialog::getMember(name, out);
    return true;
}

} // namespace zpv::glavna
