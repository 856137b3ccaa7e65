#include "modules/kontrola/tkontrfiskalni.h"

#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"

#include "db/tpgtable.h"
#include "gui/arkon/tquery.h"
#include "gui/frames.h"
#include "gui/membername.h"
#include "gui/tdate.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "platform/codeblock.h"
#include "platform/moneyround.h"
#include "platform/dyncall.h"
#include "modules/sifarnik/yeardate.h"

#include <QLabel>
#include <QSpinBox>

namespace zpv::kontrola {

namespace {

const QStringList kObjekti = {
    QStringLiteral("select sifra||' '||naziv as naziv, sifra"),
    QStringLiteral("from magacini"),
    QStringLiteral("where klijent=$KLIJENT and vrsta='1'"),
    QStringLiteral("order by sifra;"),
};

// The shop's day reports are its goods documents 252 and 253: their lines give the goods, the
// ledger rows of their counterpart give what they posted as takings.
const QStringList kKontrola = {
    QStringLiteral("select s.datum, k.iznos as kasa_255, coalesce(k.iznos,0)-coalesce(r.iznos,0) as razl_255_252,"),
    QStringLiteral("0::numeric as suma_255_252, r.iznos as robno_252, coalesce(r.iznos,0)-coalesce(d.iznos,0) as razl_252_251,"),
    QStringLiteral("0::numeric as suma_252_251, d.iznos as dnevni_251"),
    QStringLiteral("from (select $DATUMOD::date+s as datum from generate_series(0,$DATUMDO::date-$DATUMOD::date) s) s"),
    QStringLiteral("left outer join (select datum::date as datum, sum(iznos) as iznos from kasa_dok"),
    QStringLiteral("where kid=$KLIJENT and magacin=$OBJEKAT and tip<>'P' and datum::date>=$DATUMOD and datum::date<=$DATUMDO"),
    QStringLiteral("group by kid, magacin, datum::date) k on k.datum=s.datum"),
    QStringLiteral("left outer join (select d.rac_datum as datum, sum(round(r.izlaz*r.pcena,2)-round(r.ulaz*r.pcena,2)) as iznos"),
    QStringLiteral("from dokument d join rpromet r on r.kid=d.kid and r.dokid=d.dokid"),
    QStringLiteral("where d.kid=$KLIJENT and d.objekat=$OBJEKAT and d.vd in ('252','253') and d.rac_datum>=$DATUMOD and d.rac_datum<=$DATUMDO"),
    QStringLiteral("group by d.kid, d.objekat, d.rac_datum) r on r.datum=s.datum"),
    QStringLiteral("left outer join (select d.rac_datum as datum, sum(g.dug) as iznos"),
    QStringLiteral("from dokument d join gknjiga g on g.kid=d.kid and g.dokid=d.dokid and g.entitet=d.entitet"),
    QStringLiteral("where d.kid=$KLIJENT and d.objekat=$OBJEKAT and d.vd in ('252','253') and d.rac_datum>=$DATUMOD and d.rac_datum<=$DATUMDO"),
    QStringLiteral("group by d.kid, d.objekat, d.rac_datum) d on d.datum=s.datum"),
    QStringLiteral("where abs(coalesce(k.iznos,0)-coalesce(r.iznos,0))>$TOLERANCIJA or abs(coalesce(r.iznos,0)-coalesce(d.iznos,0))>$TOLERANCIJA"),
    QStringLiteral("or abs(coalesce(k.iznos,0)-coalesce(d.iznos,0))>$TOLERANCIJA"),
    QStringLiteral("order by s.datum;"),
};

const QString kUzroci[] = {
    QStringLiteral("Kasa<Robno:Uzroci 1)Internet veza u prekidu 2)Objekat nije radio sinhronizaciju "
                   "pazara 3)Replikacioni modul na serveru ne radi"),
    QStringLiteral("Kasa>Robno:Uzroci 1)Ako je Kasa promet OK - Knjizenje pazara na serveru ne radi "
                   "2)Ako nije Kasa promet Ok - Objekat nije radio sinhronizaciju pazara ili "
                   "Replikacioni modul na serveru ne radi"),
    QStringLiteral("Kasa=0:Uzroci 1)Internet veza u prekidu 2)Objekat nije radio sinhronizaciju "
                   "pazara 3)Replikacioni modul na serveru ne radi"),
    QStringLiteral("Dnevni<Robno: 1)Robni promet uvecan - Server nije u mogucnosti da razvrsta pazar "
                   "po objektima (Internet postavka) 2)Dnevni izvestaj pogresno unet"),
    QStringLiteral("Dnevni>Robno:Uzroci 1)Internet veza u prekidu 2)Objekat nije radio "
                   "sinhronizaciju pazara 3)Knjizenje pazara na serveru ne radi 4)Datum Dnevnog "
                   "izvestaja nije u redu"),
    QStringLiteral("Dnevni=0:Uzroci 1)Nije knjizen Dnevni izvestaj 2)Datum Dnevnog izvestaja nije "
                   "u redu"),
};

const QString kAmount = QStringLiteral("999,999,999.99");

} // namespace

TKontrFiskalni::TKontrFiskalni(QWidget *owner)
    : TKontrola(owner, QStringLiteral("TKontrFiskalni"), QStringLiteral("Kontrola fiskalnog prometa"),
                QStringLiteral("Objekat"), new TDsListBox(nullptr), kKontrola)
{
    m_lstObjekat = gui::named(m_flt->findChild<TDsListBox *>(), "LstObjekat");
    TQuery::from(m_lstObjekat->qry())->setQuery(sifarnik::templateText(kObjekti));
    TQuery::from(m_lstObjekat->qry())->setParam(u"Klijent", sifarnik::currentFirm());
    query().setParam(u"Objekat", QString());

    makeGrid({QStringLiteral("datum"), QStringLiteral("kasa_255"), QStringLiteral("razl_255_252"),
              QStringLiteral("suma_255_252"), QStringLiteral("robno_252"),
              QStringLiteral("razl_252_251"), QStringLiteral("suma_252_251"),
              QStringLiteral("dnevni_251")},
             Value::list(Value(), kAmount, kAmount, kAmount, kAmount, kAmount, kAmount, kAmount),
             64);
    m_brw->itemMarked = makeBlock([this](std::span<const Value>) {
        info();
        return Value();
    });
    m_info = gui::named(sifarnik::newLabel(this, QString(), QPoint(4, 4), QSize(632, 56),
                                           {"10.MS Sans Serif", -1, -1,
                                            Qt::AlignLeft | Qt::AlignTop, true}),
                        "Info");
    anchor(m_info, "XF", "YF", "XR", "YF");
    finishLayout();
}

void TKontrFiskalni::onFormLoad()
{
    m_lstObjekat->setData(Value());
    // A week to the day the period opens on, inside the year.
    dateFrom()->setData(sifarnik::dayInYear(sifarnik::dayInYear().addDays(-7)));
    dateTo()->setData(sifarnik::dayInYear());
    tolerance()->setValue(0);
}

void TKontrFiskalni::trazi()
{
    query().setParam(u"Objekat", m_lstObjekat->getData());
    search();
    MoneyTotal kasa, robno, dnevni;
    TPgTable &ds = dataSet();
    ds.goTop();
    while (ds.rowCount() > 0 && !ds.eof()) {
        kasa.add(ds.get(Value(QStringLiteral("kasa_255"))).number());
        robno.add(ds.get(Value(QStringLiteral("robno_252"))).number());
        dnevni.add(ds.get(Value(QStringLiteral("dnevni_251"))).number());
        ds.set(QStringLiteral("suma_255_252"), fromMinorUnits(kasa.cents() - robno.cents()));
        ds.set(QStringLiteral("suma_252_251"), fromMinorUnits(robno.cents() - dnevni.cents()));
        ds.skip(1);
    }
    ds.goTop();
    m_brw->setCaption(QStringLiteral("F"), QStringLiteral("kasa_255"), kasa.value());
    m_brw->setCaption(QStringLiteral("F"), QStringLiteral("razl_255_252"), fromMinorUnits(kasa.cents() - robno.cents()));
    m_brw->setCaption(QStringLiteral("F"), QStringLiteral("robno_252"), robno.value());
    m_brw->setCaption(QStringLiteral("F"), QStringLiteral("razl_252_251"), fromMinorUnits(robno.cents() - dnevni.cents()));
    m_brw->setCaption(QStringLiteral("F"), QStringLiteral("dnevni_251"), dnevni.value());
    m_brw->refreshAll();
}

QString TKontrFiskalni::infoText() const
{
    return m_info->text();
}

void TKontrFiskalni::info()
{
    TPgTable &ds = dataSet();
    if (ds.rowCount() == 0) {
        m_info->clear();
        return;
    }
    const double kasa = ds.get(Value(QStringLiteral("kasa_255"))).number();
    const double robno = ds.get(Value(QStringLiteral("robno_252"))).number();
    const double dnevni = ds.get(Value(QStringLiteral("dnevni_251"))).number();
    QString text;
    const auto line = [&text](const QString &t) { text += t + QStringLiteral("\r\n"); };
    if (kasa != 0) {
        if (kasa < robno)
            line(kUzroci[0]);
        else if (kasa > robno)
            line(kUzroci[1]);
    } else {
        line(kUzroci[2]);
    }
    if (dnevni != 0) {
        if (dnevni < robno)
            line(kUzroci[3]);
        else if (dnevni > robno)
            line(kUzroci[4]);
    } else {
        line(kUzroci[5]);
    }
    m_info->setText(text);
}

const DynTable<TKontrFiskalni> &TKontrFiskalni::names()
{
    static const DynTable<TKontrFiskalni> table(
        {},
        {{"Info", dynCall<&TKontrFiskalni::info>}});
    return table;
}

bool TKontrFiskalni::getMember(QStringView name, Value &out) const
{
    return names().get(*this, name, out) || TKontrola::getMember(name, out);
}

bool TKontrFiskalni::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return names().call(*this, name, args, result) || TKontrola::callMethod(name, args, result);
}

} // namespace zpv::kontrola
