#include "tkurs.h"

#include "modules/sifarnik/formkit.h"
#include "gui/message.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/recordeditor.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/elementdyn.h"
#include "gui/frames.h"
#include "gui/membername.h"
#include "gui/talert.h"
#include "gui/tdatepicker.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "gui/thtml.h"
#include "gui/ticon.h"
#include "gui/webview.h"
#include "gui/widgetpart.h"
#include "platform/codeblock.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"

#include <QLabel>
#include <QResizeEvent>

namespace zpv::postavke {

namespace {

const QStringList kListQuery = {
    QStringLiteral("select v.sifra as ozn, v.naziv, k.kurs, k.oid"),
    QStringLiteral("from (select sifra, naziv"),
    QStringLiteral("from valute"),
    QStringLiteral("where sifra<>'RSD' and status=true) v"),
    QStringLiteral("left outer join (select * from kurs where datum=$DATUM) k on k.sifra=v.sifra"),
    QStringLiteral("where case when $SIFRA is null then true else v.sifra=$SIFRA end #OID"),
    QStringLiteral("order by v.sifra;"),
};
const QStringList kFilterQuery = {
    QStringLiteral("select '*** SVE VALUTE' as naziv, null as sifra"),
    QStringLiteral("union"),
    QStringLiteral("select sifra||' '||naziv as naziv, sifra"),
    QStringLiteral("from valute"),
    QStringLiteral("where status=true"),
    QStringLiteral("order by sifra nulls first;"),
};
const QString kCurrencies = QStringLiteral(
    "select sifra||' '||naziv as naziv, sifra from valute where sifra<>'RSD' and status=true"
    " order by sifra;");
const QString kInsert =
    QStringLiteral("insert into kurs (sifra,datum,kurs) values ($1,$2::date,$3::numeric)");
const QString kUpdate =
    QStringLiteral("update kurs set kurs = $3::numeric where sifra=$1 and datum=$2::date");

QLabel *label(QWidget *parent, const QString &text, QPoint lowerLeft, QSize size)
{
    auto *l = new QLabel(text, parent);
    l->setFont(gui::platformFont(u"8.MS Sans Serif"));
    gui::placeChild(l, lowerLeft, size);
    return l;
}

} // namespace

TKurs::TKurs(QWidget *owner)
    : gui::TDialog(owner, QPoint(309, 256), QSize(780, 360))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setClassName(QStringLiteral("TKurs"));
    setTitle(QStringLiteral("Kursne liste"));
    setMinMaxButtons(true, true);
    setSizeable(true);
    setFont(gui::platformFont(u"8.Arial"));

    // Placed from the top of the client area, which the outer size leaves.
    const int top = height();
    auto *filter = gui::named(new gui::TBoxRaised(this, QPoint(4, top - 44), QSize(400, 40)), "GrpFilter");
    QList<QWidget *> keepTop{filter};
    gui::named(label(filter, QStringLiteral("Valuta"), QPoint(8, 10), QSize(40, 20)), "LblValuta");
    m_edtValuta = gui::named(new TDsListBox(filter), "EdtValuta");
    gui::placeChild(m_edtValuta, QPoint(50, 10), QSize(180, 20));
    m_edtValuta->setMember(u"Query", QString(kFilterQuery.join(u"\r\n") + u"\r\n"));
    gui::named(label(filter, QStringLiteral("Datum"), QPoint(238, 10), QSize(36, 20)), "LblDatum");
    m_edtDatum = gui::named(new gui::TDatePicker(filter, QPoint(276, 10), QSize(88, 20)), "EdtDatum");
    m_edtDatum->create();
    gui::named(sifarnik::newIcon(filter, 653, QPoint(368, 6), [this] { trazi(); }, {32, 32}),
               "IcoSearch")
        ->resize(28, 28);

    m_qry = TQuery::newObject();
    for (const QString &line : kListQuery)
        query().addLine(line);
    query().setParam(u"Sifra", Value());
    query().setParam(u"Datum", QDate::currentDate());
    m_ds = TPgTable::create(nullptr, m_qry, QStringLiteral("kurs"));

    m_brw = gui::named(new TDsBrowse(this), "Brw");
    gui::placeChild(m_brw, QPoint(4, 4), QSize(356, top - 52));
    m_brw->dataSet = Value(ObjectPtr(m_ds));
    m_brw->fntSize = 8;
    m_brw->footter = false;
    m_brw->sizeCols = false;
    m_brw->colorSchema = QStringLiteral("GRAY");
    m_brw->colNames = {QStringLiteral("ozn"), QStringLiteral("naziv"), QStringLiteral("kurs")};
    m_brw->colPictures = Value::list(3, 30, u"999,999.9999"_qs);
    m_brw->create();

    keepTop << gui::named(
                   sifarnik::newIcon(this, 701, QPoint(368, top - 84), [this] { add(); }, {32, 32}),
                   "IcoAdd")
            << gui::named(sifarnik::newIcon(this, 702, QPoint(368, top - 124), [this] { upd(); },
                                            {32, 32}),
                          "IcoUpd")
            << gui::named(sifarnik::newIcon(this, 703, QPoint(368, top - 164), [this] { del(); },
                                            {32, 32}),
                          "IcoDel");

    m_web = gui::createWebView(this);
    gui::setMemberName(m_web->widget(), QStringLiteral("Web"));
    gui::placeChild(m_web->widget(), QPoint(412, 4), QSize(356, top - 8));

    // OnFormLoad: all currencies, today, the list searched, the bank's page opened once.
    m_edtValuta->setData(Value());
    m_edtDatum->setData(QDate::currentDate());
    trazi();
    m_web->widget()->show();
    m_web->navigate(QUrl(pageAddress()));

    m_start = size();
    for (QWidget *w : keepTop)
        m_keepTop.emplace_back(w, w->geometry());
    m_brwStart = m_brw->geometry();
    m_webStart = m_web->widget()->geometry();
    addMember(QStringLiteral("Qry"), m_qry);
    addMember(QStringLiteral("Ds"), Value(ObjectPtr(m_ds)));
    // What the window's size follows: its resizing keeps these at the top.
    Value anchor = Value::array();
    for (QWidget *w : keepTop)
        anchor.arrayPtr()->push_back(Value::list(gui::partValue(w, "XbpStatic"), Value::list("XF", "YR"),
                                                 Value::list("XF", "YF")));
    addMember(QStringLiteral("Anchor"), anchor);
}

TKurs::~TKurs() = default;

TQuery &TKurs::query() const
{
    return *TQuery::from(m_qry);
}

QString TKurs::pageAddress()
{
    const Value row = gui::urlGet(QStringLiteral("KURSNALISTA"));
    const QString address = row.size() == 2 ? row.at(1).text() : QString();
    return address.isEmpty() ? QString::fromUtf16(kKursnaListaDefault) : address;
}

void TKurs::trazi()
{
    const Value code = m_edtValuta->getData();
    query().setParam(u"Sifra", code.text().trimmed().isEmpty() ? Value() : code);
    query().setParam(u"Datum", m_edtDatum->getData());
    m_ds->refresh();
}

// The filter box and the icons keep their distance from the top, the grid grows in height,
// the web view takes the extra width and height.
void TKurs::resizeEvent(QResizeEvent *event)
{
    gui::TDialog::resizeEvent(event);
    if (!m_start.isValid() || !m_web)
        return;
    const QSize delta = size() - m_start;
    for (const auto &[w, start] : m_keepTop)
        w->setGeometry(start);
    m_brw->setGeometry(m_brwStart.adjusted(0, 0, 0, delta.height()));
    m_web->widget()->setGeometry(m_webStart.adjusted(0, 0, delta.width(), delta.height()));
}

void TKurs::edit(bool insert)
{
    if (m_ds->rowCount() == 0)
        return;
    const bool stored = m_ds->get(Value(QStringLiteral("oid"))).number() > 0;
    if (stored == insert)
        return;
    const int row = m_ds->recNo();

    Value currencies = TQuery::newObject();
    TQuery::from(currencies)->setQuery(kCurrencies);
    sifarnik::EditField valuta = sifarnik::textField(u"qryValuta"_qs, u"Valuta"_qs, 0);
    valuta.insertValue = m_ds->get(Value(QStringLiteral("ozn")));
    valuta.source = currencies;
    sifarnik::EditField datum = sifarnik::textField(u"datDatum"_qs, u"Datum"_qs, 0);
    datum.insertValue = query().param(u"Datum");
    sifarnik::EditField kurs =
        sifarnik::textField(u"numKurs"_qs, u"Kurs"_qs, 0, u"999,999.9999"_qs);
    kurs.insertValue = insert ? Value(0) : m_ds->get(Value(QStringLiteral("kurs")));
    sifarnik::RecordSpec spec;
    spec.titleInsert = QStringLiteral("Kursna lista - Unos");
    spec.titleCorrect = QStringLiteral("Kursna lista - Ispravka");
    spec.fields = {valuta, datum, kurs};
    // Only the rate changes in a correction.
    spec.fixedInCorrection = {u"qryValuta"_qs, u"datDatum"_qs};
    const Value record = sifarnik::editRecord(
        spec, insert ? sifarnik::EditMode::Insert : sifarnik::EditMode::Correct, {}, {},
        sifarnik::desktop(), this);
    if (record.isNil())
        return;
    const QStringList params{boundText(member(record, u"Valuta")),
                             boundText(member(record, u"Datum")),
                             boundText(member(record, u"Kurs"))};
    if (shownWrite(nullptr, insert ? kInsert : kUpdate, params)) {
        m_ds->refresh();
        m_ds->goTo(row);
        m_brw->refreshAll();
    }
}

void TKurs::add()
{
    edit(true);
}

void TKurs::upd()
{
    edit(false);
}

void TKurs::del()
{
    if (m_ds->rowCount() == 0 || m_ds->get(Value(QStringLiteral("oid"))).number() <= 0)
        return;
    const QString text = u"Obrisati kurs [" + m_ds->get(Value(QStringLiteral("ozn"))).text() +
                         u"] " + m_ds->get(Value(QStringLiteral("naziv"))).text().trimmed() + u" ?";
    if (gui::ask(text, QStringLiteral("Paznja"), this))
        m_ds->remove();
}

bool TKurs::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    if (sameName(name, u"Trazi"))
        trazi();
    else if (sameName(name, u"Add"))
        add();
    else if (sameName(name, u"Upd"))
        upd();
    else if (sameName(name, u"Del"))
        del();
    else if (sameName(name, u"OnFormLoad"))
        ;
    else if (sameName(name, u"Create")) {
        gui::applyWindowArgs(this, args);
        result = sifarnik::windowValue(this);
    }
    else
        return gui::TDialog::callMethod(name, args, result);
    return true;
}

} // namespace zpv::postavke
