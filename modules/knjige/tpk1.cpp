#include "modules/knjige/tpk1.h"

#include "db/pgquery.h"
#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "db/tresult.h"
#include "gui/membername.h"
#include "gui/tdate.h"
#include "gui/tdsbrowse.h"
#include "gui/ticon.h"
#include "gui/tdslistbox.h"
#include "modules/knjige/knjigesql.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/moneyround.h"
#include "platform/picture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

namespace zpv::knjige {

using namespace sifarnik;

namespace {

const QString kAmount = QStringLiteral("9,999,999,999.99");

// Rows read at a time as the grid scrolls up from the book's end.
constexpr int kPageRows = 500;

} // namespace

TPk1::TPk1(QWidget *owner, QPoint lowerLeft, QSize outer)
    : KnjigaWindow(owner, lowerLeft, outer, QStringLiteral("TPk1"), QStringLiteral("PK-1 - Knjiga"), true)
{
    setMethods({{u"Init", [](auto) {}},
                {u"OnFormLoad", [this](auto) { onFormLoad(); }},
                {u"Primeni", [this](auto) { primeni(); }},
                {u"PanSet", [this](auto) { panSet(); }},
                {u"Report", [this](auto) { report(); }}});
    const int top = height();
    auto *grp = gui::named(new QGroupBox(u"Filter"_qs, this), "Grp");
    grp->setFont(gui::platformFont(u"8.MS Sans Serif"));
    gui::placeChild(grp, {4, top - 56}, {700, 52});
    m_chkVd = gui::named(newCheck(grp, u"Vd"_qs, {6, 10}, {40, 20}), "ChkVd");
    m_chkVd->setFont(gui::platformFont(u"8.MS Sans Serif Bold"));
    m_lstVd = listBox(grp, "LstVd", sql::pk1Kinds, {48, 10}, {280, 20});
    gui::named(label(grp, u"Od"_qs, {334, 10}, {24, 20}), "LblOd");
    m_edtOd = dateField(grp, "EdtOd", {360, 10});
    gui::named(label(grp, u"Do"_qs, {464, 10}, {24, 20}), "LblDo");
    m_edtDo = dateField(grp, "EdtDo", {490, 10});
    icon(grp, "IcoTrazi", 653, {600, 4}, [this] { primeni(); });
    auto *prn = icon(this, "IcoStampa", 652, {width() - 44, top - 46}, [this] { report(); });

    // The grid's first load only gives it its columns: on the day before the business year the
    // statement finds no row, where on today it would sum the year's rows before it.
    const QDate first(businessYear(), 1, 1);
    const QDate day = first.isValid() ? first.addDays(-1) : QDate::currentDate();
    m_qry = newQuery(sql::pk1Book, {{u"Klijent"_qs, Value(currentFirm())},
                                    {u"ChkVd"_qs, Value(false)},
                                    {u"Vd"_qs, Value(u""_qs)},
                                    {u"Vid"_qs, Value(u""_qs)},
                                    {u"DatumOd"_qs, Value(day)},
                                    {u"DatumDo"_qs, Value(day)}});
    m_ds = newCursor(m_qry);
    m_ds->setPageRows(kPageRows);
    QStringList columns{u"datum"_qs, u"dokid"_qs, u"naziv"_qs};
    ValueList pictures{Value(), 12, 20};
    for (const QString &c : sql::pk1Amounts) {
        columns << c;
        pictures.push_back(kAmount);
    }
    columns << u"partner"_qs << u"racun"_qs;
    pictures.push_back(20);
    pictures.push_back(20);
    const int panWidth = 310;
    m_brw = grid("Brw", m_ds, u"RED"_qs, columns, pictures, {4, 4}, {width() - panWidth - 12, top - 64});
    m_brw->itemMarked = block([this](auto) { showPanel(); });
    m_pan = gui::named(new QTableWidget(0, 2, this), "Pan");
    m_pan->setFont(gui::platformFont(u"8.Courier New CE"));
    m_pan->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pan->verticalHeader()->hide();
    gui::placeChild(m_pan, {width() - panWidth - 4, 4}, {panWidth, top - 64});
    m_brw->create();
    m_brw->setLeftFrozen({1, 2, 3});
    listMembers(u""_qs, m_qry, m_ds);
    anchor(grp, "XF", "YR", "XF", "YF");
    anchor(prn, "XR", "YR", "XF", "YF");
    anchor(m_brw, "XF", "YF", "XR", "YR");
    anchor(m_pan, "XR", "YF", "XF", "YR");
    onFormLoad();
}

TPk1::~TPk1() = default;

void TPk1::onFormLoad()
{
    m_lstVd->setData(Value());
    const QDate end = periodEnd();
    m_edtDo->setData(Value(end));
    m_edtOd->setData(Value(periodStart(end)));
    m_pan->setHorizontalHeaderLabels({u"Kolona"_qs, u"Sadrzaj"_qs});
    m_pan->setColumnWidth(0, 100);
    m_pan->setColumnWidth(1, 200);
    primeni();
    anchoring();
}

void TPk1::primeni()
{
    const Value kind = m_lstVd->getData();
    const Value sub = m_lstVd->getExtra(1);
    setQueryParam(m_qry, u"ChkVd", Value(m_chkVd->isChecked()));
    setQueryParam(m_qry, u"Vd", kind.isNil() ? Value(u""_qs) : kind);
    setQueryParam(m_qry, u"Vid", sub.isNil() ? Value(u""_qs) : sub);
    setQueryParam(m_qry, u"DatumOd", m_edtOd->getData());
    setQueryParam(m_qry, u"DatumDo", m_edtDo->getData());
    // The window opens on the book's end: its last rows and its totals are read apart, the
    // rows before them a page at a time from the whole statement when the grid reaches them.
    QStringList params;
    for (const char16_t *name : {u"Klijent", u"ChkVd", u"Vd", u"Vid", u"DatumOd", u"DatumDo"})
        params << boundText(queryParam(m_qry, name));
    const ResultPtr totals = loadApart(*m_ds, sql::pk1Totals, sql::pk1Tail, params, true);
    m_brw->refreshAll();
    m_brw->setCaption(u"F"_qs, u"datum"_qs, Value(u"Svega:"_qs));
    m_brw->setCaption(u"F"_qs, u"naziv"_qs,
                      Value(u"Sa danom:" + queryParam(m_qry, u"DatumDo").date().toString(u"dd.MM.yyyy")));
    for (int i = 0; i < sql::pk1Amounts.size(); ++i) {
        const QString &c = sql::pk1Amounts[i];
        m_brw->setCaption(u"F"_qs, c,
                          Value(totals ? totals->cell(0, 1 + i).number() : columnSum(*m_ds, c)));
    }
    PGCLOSE(totals);
    m_ds->goBottom();
    m_brw->refreshAll();
    showPanel();
    m_brw->setFocus();
}

QList<std::pair<QString, QString>> TPk1::panSet() const
{
    QList<std::pair<QString, QString>> out;
    if (m_ds->rowCount() == 0)
        return out;
    const Value &pictures = m_brw->colPictures;
    for (int i = 0; i < m_brw->colNames.size(); ++i) {
        const QString &name = m_brw->colNames[i];
        const QString title = QString(name.left(1).toUpper() + name.mid(1).toLower()).leftJustified(10, u' ');
        const Value v = m_ds->get(Value(name));
        QString text;
        if (v.isNil() || (v.isText() && v.text().compare(u"NIL", Qt::CaseInsensitive) == 0))
            text = u"NIL"_qs;
        else if (v.isText())
            text = v.text();
        else if (v.isNumber())
            text = transformValue(v, i < pictures.size() ? pictures.at(i).text() : QString());
        else if (v.isDate())
            text = v.date().toString(u"dd.MM.yyyy");
        else if (v.isLogical())
            text = v.logical() ? u"Tačno"_qs : u"Netačno"_qs;
        else
            continue;
        out.append({title, text.leftJustified(20, u' ', true)});
    }
    return out;
}

void TPk1::showPanel()
{
    const auto pairs = panSet();
    m_pan->setRowCount(int(pairs.size()));
    for (int r = 0; r < pairs.size(); ++r) {
        m_pan->setItem(r, 0, new QTableWidgetItem(pairs[r].first));
        m_pan->setItem(r, 1, new QTableWidgetItem(pairs[r].second));
    }
}

void TPk1::report()
{
    KnjigaWindow::report(u"PK1"_qs, u"0"_qs,
                         makeRecord({{u"ChkVd"_qs, queryParam(m_qry, u"ChkVd")},
                                     {u"Vd"_qs, queryParam(m_qry, u"Vd")},
                                     {u"Vid"_qs, queryParam(m_qry, u"Vid")},
                                     {u"DatumOd"_qs, queryParam(m_qry, u"DatumOd")},
                                     {u"DatumDo"_qs, queryParam(m_qry, u"DatumDo")}}));
}

} // namespace zpv::knjige
