#include "modules/kontrola/tkontrpdv.h"

#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"

#include "db/tpgtable.h"
#include "gui/calldeliverable.h"
#include "gui/arkon/tquery.h"
#include "gui/frames.h"
#include "gui/membername.h"
#include "gui/tarlistbox.h"
#include "gui/tdate.h"
#include "gui/tdsbrowse.h"
#include "platform/codeblock.h"
#include "platform/dyncall.h"
#include "modules/sifarnik/yeardate.h"

#include <QSpinBox>

namespace zpv::kontrola {

namespace {

// Documents, VAT rows and ledger rows in the period by the date their VAT belongs to (the invoice
// date within the document's year, else its date), so a document without an invoice date, or
// with one of another year, is compared in the month its VAT rows count in.
// The ledger's VAT lines carry the tariff in the analytic "F"; a VAT line posted without it
// (one line for the whole document) is shared among the groups in proportion to the
// document's VAT postings, so a document whose ledger VAT equals its postings shows no
// difference and one that does not shows it in the groups it has.
const QStringList kKontrola = {
    QStringLiteral("select d.stt as s, d.dokid, d.datum, d.rac_datum, x.g1-x.p1 as tar_1_6, x.g2-x.p2 as tar_2_7,"),
    QStringLiteral("x.g3-x.p3 as tar_3_8, (x.g1-x.p1)+(x.g2-x.p2)+(x.g3-x.p3) as ukupno"),
    QStringLiteral("from (select kid, dokid, datum, rac_datum, stt from dokument"),
    QStringLiteral("where kid=$KLIJENT and dok_tip=$TIP and pdv_datum(rac_datum, datum) between $DATUMOD and $DATUMDO) d"),
    QStringLiteral("left outer join (select kid, dokid, sum(case when tarifa in (1,6) then priznat else 0 end) as pdv1,"),
    QStringLiteral("sum(case when tarifa in (2,7) then priznat else 0 end) as pdv2,"),
    QStringLiteral("sum(case when tarifa in (3,8) then priznat else 0 end) as pdv3, sum(priznat) as pdv"),
    QStringLiteral("from pdvnalog where kid=$KLIJENT and tip=$TIP and (rac_datum>=$DATUMOD and rac_datum<=$DATUMDO)"),
    QStringLiteral("group by kid, dokid) p on p.kid=d.kid and p.dokid=d.dokid"),
    QStringLiteral("left outer join (select kid, dokid, sum(case when entitet='F' and sifra in ('1','6') then @STRANA else 0 end) as pdv1,"),
    QStringLiteral("sum(case when entitet='F' and sifra in ('2','7') then @STRANA else 0 end) as pdv2,"),
    QStringLiteral("sum(case when entitet='F' and sifra in ('3','8') then @STRANA else 0 end) as pdv3,"),
    QStringLiteral("sum(case when entitet='F' then 0 else @STRANA end) as bez"),
    QStringLiteral("from gknjiga where kid=$KLIJENT and (konto>=$KONTOOD and konto<=$KONTODO) and pdv_datum(rac_datum, datum) between $DATUMOD and $DATUMDO"),
    QStringLiteral("group by kid, dokid) g on g.kid=d.kid and g.dokid=d.dokid"),
    QStringLiteral("cross join lateral (select coalesce(g.pdv1,0)+case when coalesce(p.pdv,0)<>0"),
    QStringLiteral("then round(coalesce(g.bez,0)*coalesce(p.pdv1,0)/p.pdv,2) else coalesce(g.bez,0) end as g1,"),
    QStringLiteral("coalesce(g.pdv2,0)+case when coalesce(p.pdv,0)<>0 then round(coalesce(g.bez,0)*coalesce(p.pdv2,0)/p.pdv,2) else 0 end as g2,"),
    QStringLiteral("coalesce(g.pdv3,0)+case when coalesce(p.pdv,0)<>0 then round(coalesce(g.bez,0)*coalesce(p.pdv3,0)/p.pdv,2) else 0 end as g3,"),
    QStringLiteral("coalesce(p.pdv1,0) as p1, coalesce(p.pdv2,0) as p2, coalesce(p.pdv3,0) as p3) x"),
    QStringLiteral("where abs(x.g1-x.p1)>$TOLERANCIJA or abs(x.g2-x.p2)>$TOLERANCIJA or abs(x.g3-x.p3)>$TOLERANCIJA"),
    QStringLiteral("order by d.dokid;"),
};

const QString kAmount = QStringLiteral("999,999,999.99");

} // namespace

TKontrPDV::TKontrPDV(QWidget *owner)
    : TKontrola(owner, QStringLiteral("TKontrPDV"), QStringLiteral("Kontrola PDV-a"),
                QStringLiteral("Tip prometa"), new gui::TArListBox(nullptr), kKontrola)
{
    m_lstTip = gui::named(m_flt->findChild<gui::TArListBox *>(), "LstTip");
    m_lstTip->setDataArray(Value::list(Value::list(QStringLiteral("U - Ulazni"), QStringLiteral("U")),
                                       Value::list(QStringLiteral("I - Izlazni"), QStringLiteral("I"))));
    m_lstTip->setData(QStringLiteral("U"));
    query().setParam(u"Tip", QStringLiteral("U"));
    query().setParam(u"KontoOd", QStringLiteral("27000"));
    query().setParam(u"KontoDo", QStringLiteral("27899"));
    query().setParam(u"Strana", QStringLiteral("dug"));

    makeGrid({QStringLiteral("s"), QStringLiteral("dokid"), QStringLiteral("datum"),
              QStringLiteral("rac_datum"), QStringLiteral("tar_1_6"), QStringLiteral("tar_2_7"),
              QStringLiteral("tar_3_8"), QStringLiteral("ukupno")},
             Value::list(1, 12, Value(), Value(), kAmount, kAmount, kAmount, kAmount), 4);
    m_brw->itemSelected = makeBlock([this](std::span<const Value>) {
        odaberi();
        return Value();
    });
    finishLayout();
}

void TKontrPDV::onFormLoad()
{
    m_lstTip->setData(QStringLiteral("U"));
    const QDate end = sifarnik::reportMonthEnd();
    dateFrom()->setData(QDate(end.year(), end.month(), 1));
    dateTo()->setData(end);
    tolerance()->setValue(0);
}

void TKontrPDV::trazi()
{
    // Strana names a column: only ever one of the two fixed words.
    const bool ulaz = m_lstTip->getData().text() == u"U";
    query().setParam(u"Tip", m_lstTip->getData());
    query().setParam(u"KontoOd", ulaz ? QStringLiteral("27000") : QStringLiteral("47000"));
    query().setParam(u"KontoDo", ulaz ? QStringLiteral("27899") : QStringLiteral("47899"));
    query().setParam(u"Strana", ulaz ? QStringLiteral("dug") : QStringLiteral("pot"));
    search();
    for (const char *column : {"tar_1_6", "tar_2_7", "tar_3_8", "ukupno"})
        m_brw->setCaption(QStringLiteral("F"), QString::fromLatin1(column),
                          total(QString::fromLatin1(column)));
    dataSet().goTop();
    m_brw->refreshAll();
}

void TKontrPDV::odaberi()
{
    if (dataSet().rowCount() == 0)
        return;
    gui::callDeliverable(this, QStringLiteral("DOKUMENT"), QStringLiteral("DOKVIEW"),
                         {Value(), sifarnik::windowValue(this), Value(),
                          dataSet().get(Value(QStringLiteral("dokid")))});
}

const DynTable<TKontrPDV> &TKontrPDV::names()
{
    static const DynTable<TKontrPDV> table({}, {{"Odaberi", dynCall<&TKontrPDV::odaberi>}});
    return table;
}

bool TKontrPDV::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return names().call(*this, name, args, result) || TKontrola::callMethod(name, args, result);
}

} // namespace zpv::kontrola
