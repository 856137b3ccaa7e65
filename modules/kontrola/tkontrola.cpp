#include "modules/kontrola/tkontrola.h"

#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"

#include "db/tpgtable.h"
#include "gui/arkon/tquery.h"
#include "platform/dyncall.h"
#include "gui/arkon/windowplace.h"
#include "gui/elementdyn.h"
#include "gui/frames.h"
#include "gui/membername.h"
#include "gui/tdate.h"
#include "gui/tdsbrowse.h"
#include "gui/ticon.h"
#include "platform/codeblock.h"
#include "platform/moneyround.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "modules/sifarnik/yeardate.h"

#include <QLabel>
#include <QSpinBox>

namespace zpv::kontrola {

TKontrola::TKontrola(QWidget *owner, const QString &className, const QString &title,
                     const QString &listCaption, QWidget *list, const QStringList &queryLines)
    : gui::TDialog(owner, QPoint(285, 130), QSize(640, 480))
    , m_anchor(Value::array())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setClassName(className);
    setTitle(title);
    setMinMaxButtons(true, true);
    setSizeable(true);
    setMinimumSize(size());

    // Placed from the top of the client area, which the outer size leaves.
    m_top = height();
    m_flt = gui::named(new gui::TBoxRaised(this, QPoint(4, m_top - 48), QSize(624, 44)), "Flt");
    anchor(m_flt, "XF", "YR", "XR", "YF");
    const sifarnik::LabelLook small{"8.MS Sans Serif"};
    gui::named(sifarnik::newLabel(m_flt, listCaption, QPoint(6, 12), QSize(58, 20), small),
               "LblObjekat");
    list->setParent(m_flt);
    gui::placeChild(list, QPoint(66, 12), QSize(140, 20));
    gui::named(sifarnik::newLabel(m_flt, QStringLiteral("Period"), QPoint(212, 12), QSize(38, 20),
                                  small),
               "LblPeriod");
    m_edtOd = gui::named(new gui::TDate(m_flt, QPoint(252, 12), QSize(100, 20)), "EdtOd");
    m_edtDo = gui::named(new gui::TDate(m_flt, QPoint(356, 12), QSize(100, 20)), "EdtDo");
    gui::named(sifarnik::newLabel(m_flt, QStringLiteral("Tolerancija"), QPoint(462, 12),
                                  QSize(58, 20), small),
               "LblTolerancija");
    m_spnTolerancija = gui::named(new QSpinBox(m_flt), "SpnTolerancija");
    m_spnTolerancija->setRange(0, 10000);
    m_spnTolerancija->setFocusPolicy(Qt::StrongFocus);
    gui::placeChild(m_spnTolerancija, QPoint(522, 12), QSize(56, 20));
    gui::named(sifarnik::newIcon(
                   m_flt, 653, QPoint(586, 6), [this] { trazi(); }, QSize(32, 32)),
               "IcoTrazi");

    // The query runs once as it is built: the grid starts with what today's values find.
    m_qry = TQuery::newObject();
    query().setQuery(sifarnik::templateText(queryLines));
    query().setParam(u"Klijent", sifarnik::currentFirm());
    query().setParam(u"DatumOd", sifarnik::dayInYear());
    query().setParam(u"DatumDo", sifarnik::dayInYear());
    query().setParam(u"Tolerancija", 0);
}

TQuery &TKontrola::query() const
{
    return *TQuery::from(m_qry);
}

void TKontrola::anchor(QWidget *w, const char *x, const char *y, const char *wr, const char *hr)
{
    m_anchor.arrayPtr()->push_back(Value::list(
        objectValue(w), Value::list(Value(QString::fromLatin1(x)), Value(QString::fromLatin1(y))),
        Value::list(Value(QString::fromLatin1(wr)), Value(QString::fromLatin1(hr)))));
}

void TKontrola::makeGrid(const QStringList &columns, const Value &pictures, int bottom)
{
    m_ds = TPgTable::create(nullptr, m_qry, QString());
    m_brw = gui::named(new TDsBrowse(this), "Brw");
    gui::placeChild(m_brw, QPoint(4, bottom), QSize(632, m_top - 56 - bottom));
    m_brw->dataSet = Value(ObjectPtr(m_ds));
    m_brw->fntSize = 10;
    m_brw->footter = true;
    m_brw->sizeCols = false;
    m_brw->colorSchema = QStringLiteral("GRAY");
    m_brw->colNames = columns;
    m_brw->colPictures = pictures;
    anchor(m_brw, "XF", "YF", "XR", "YR");
}

void TKontrola::finishLayout()
{
    m_brw->create();
    onFormLoad();
    anchoring(m_anchor);
    m_anchored = true;
}

void TKontrola::resizeEvent(QResizeEvent *event)
{
    gui::TDialog::resizeEvent(event);
    if (m_anchored)
        onResize(m_anchor);
}

void TKontrola::search()
{
    query().setParam(u"DatumOd", m_edtOd->getData());
    query().setParam(u"DatumDo", m_edtDo->getData());
    query().setParam(u"Tolerancija", m_spnTolerancija->value());
    m_ds->refresh();
}

double TKontrola::total(const QString &column) const
{
    const int c = m_ds->colPos(column);
    MoneyTotal sum;
    for (int r = 1; c > 0 && r <= m_ds->rowCount(); ++r)
        sum.add(m_ds->cell(r, c).number());
    return sum.value();
}

const DynTable<TKontrola> &TKontrola::names()
{
    static const DynTable<TKontrola> table(
        {{"Anchor", [](const TKontrola &w) { return w.m_anchor; }, nullptr},
         {"Qry", [](const TKontrola &w) { return w.m_qry; }, nullptr},
         {"Ds", [](const TKontrola &w) { return Value(ObjectPtr(w.m_ds)); }, nullptr}},
        {{"OnFormLoad", dynCall<&TKontrola::onFormLoad>},
         {"Trazi", dynCall<&TKontrola::trazi>},
         {"Create", [](TKontrola &w, std::span<const Value> args) {
              gui::applyWindowArgs(&w, args);
              return sifarnik::windowValue(&w);
          }}});
    return table;
}

bool TKontrola::getMember(QStringView name, Value &out) const
{
    return names().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TKontrola::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return names().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::kontrola
