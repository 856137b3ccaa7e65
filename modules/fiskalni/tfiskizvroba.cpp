#include "modules/fiskalni/tfiskizvroba.h"

#include "modules/fiskalni/fiskalnirules.h"

#include "modules/sifarnik/codebookcontext.h"

#include "db/pgquery.h"
#include "db/tpgtable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/membername.h"
#include "gui/tdsbrowse.h"
#include "platform/dyncall.h"
#include "platform/dyntable.h"
#include "platform/gui/fonts.h"
#include "platform/moneyround.h"

namespace zpv::fiskalni {

namespace {

const QStringList kRoba = {
    QStringLiteral("select false as sel, a.sifra as id, a.orgsifra as sifra, a.naziv, a.jm, a.barkod @COL, "
                   "0::numeric as kol, coalesce(t.cena,0) as cena, 0::numeric as iznos"),
    QStringLiteral("from crosstab($IZVOR, $KATEGORIJE) as t(kljuc text, sifra bpchar, cena numeric @RET)"),
    QStringLiteral("left outer join artikli a on a.maska=$MASKA and a.sifra=t.sifra"),
    QStringLiteral("order by a.orgsifra, t.cena;"),
};

} // namespace

namespace {

ReceiptFilter windowFilter(const TType &in, QChar vrsta, const QString &firm)
{
    ReceiptFilter f;
    f.firm = firm;
    f.code = (vrsta == u'K' ? in.get(u"Kasa") : in.get(u"Objekat")).text();
    f.day = in.get(u"Datum").date();
    f.window = true;
    f.chkTip = in.get(u"ChkTip").logical();
    f.tip = in.get(u"Tip").text();
    f.fp = in.get(u"Fp").isNumber() ? int(in.get(u"Fp").number()) : 1;
    f.popis = in.get(u"Popis").logical();
    return f;
}

} // namespace

TFiskIzvRoba::TFiskIzvRoba(QWidget *owner)
    : gui::TDialog(owner, QPoint(279, 132), QSize(800, 480))
    , m_anchor(Value::array())
    , m_inpParam(TType::newObject())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setClassName(QStringLiteral("TFiskIzvRoba"));
    setFont(gui::platformFont(u"8.Arial"));
    setMinMaxButtons(true, true);
    setSizeable(true);
    setMinimumSize(size());
}

void TFiskIzvRoba::create()
{
    onFormLoad();
}

void TFiskIzvRoba::onFormLoad()
{
    const TType &in = *TType::from(m_inpParam);
    const QString firm = sifarnik::currentFirm();
    const QString vrsta = in.get(u"Vrsta").text().trimmed().toUpper();
    const QChar v = vrsta == u"K" ? u'K' : u'O';
    const ReceiptFilter f = windowFilter(in, v, firm);
    // The catalogue of the shop, for a register that of the shop it belongs to.
    const QString maska = sifarnik::rowText(
        sifarnik::firstRow(
            v == u'O' ? QStringLiteral("select maska from magacini where klijent=$1 and sifra=$2")
                      : QStringLiteral("select (select maska from magacini where klijent=m.klijent "
                                       "and sifra=m.pripada) as maska from magacini m where "
                                       "m.klijent=$1 and m.sifra=$2"),
            {firm, f.code}),
        u"maska");
    const ColumnList cols = (vrsta == u"O" || vrsta == u"K") ? columnList(v, f) : ColumnList{};
    m_aCol = cols.names;
    QStringList names = {QStringLiteral("sel"), QStringLiteral("sifra"), QStringLiteral("barkod"),
                         QStringLiteral("naziv"), QStringLiteral("jm")};
    ValueList pictures = {Value(), Value(6), Value(13), Value(30), Value(3)};
    for (const QString &c : m_aCol) {
        names << c;
        pictures.emplace_back(QStringLiteral("9,999,999.999"));
    }
    names << QStringLiteral("kol") << QStringLiteral("cena") << QStringLiteral("iznos");
    for (const char *p : {"999,999.999", "999,999.99", "99,999,999.99"})
        pictures.emplace_back(QString::fromLatin1(p));
    m_lista = newLista(this, kRoba,
                       {{QStringLiteral("Klijent"), Value(firm)},
                        {QStringLiteral("Maska"), Value(maska)},
                        {QStringLiteral("Col"), Value(cols.select)},
                        {QStringLiteral("Ret"), Value(cols.types)},
                        {QStringLiteral("Izvor"), Value(crosstabSourceSql(v, f))},
                        {QStringLiteral("Kategorije"), Value(categorySql(v, f))}},
                       {"Brw", QStringLiteral("GRAY"), names, pictures}, {4, 4}, {784, 440});
    m_lista.brw->setLeftFrozen({1, 2, 3, 4, 5});
    m_anchor.arrayPtr()->push_back(Value::list(objectValue(m_lista.brw),
                                               Value::list(Value(QStringLiteral("XF")), Value(QStringLiteral("YF"))),
                                               Value::list(Value(QStringLiteral("XR")), Value(QStringLiteral("YR")))));
    kalkulisi();
    anchoring(m_anchor);
}

void TFiskIzvRoba::kalkulisi()
{
    TPgTable &ds = *m_lista.ds;
    QList<double> sums(m_aCol.size(), 0.0);
    double total = 0;
    const int cena = ds.colPos(QStringLiteral("cena"));
    for (int r = 1; r <= ds.rowCount(); ++r) {
        double kol = 0, iznos = 0;
        const double price = ds.cell(r, cena).number();
        for (int c = 0; c < m_aCol.size(); ++c) {
            const double q = ds.cell(r, ds.colPos(m_aCol[c])).number();
            kol += q;
            iznos += q * price;
            sums[c] += q * price;
        }
        ds.setCell(r, ds.colPos(QStringLiteral("kol")), kol);
        ds.setCell(r, ds.colPos(QStringLiteral("iznos")), roundMoney(iznos));
        total += iznos;
    }
    if (ds.rowCount() > 0)
        ds.goTop();
    for (int c = 0; c < m_aCol.size(); ++c)
        m_lista.brw->setCaption(QStringLiteral("F"), m_aCol[c], roundMoney(sums[c]));
    m_lista.brw->setCaption(QStringLiteral("F"), QStringLiteral("iznos"), roundMoney(total));
    m_lista.brw->refreshAll();
}

void TFiskIzvRoba::resizeEvent(QResizeEvent *event)
{
    gui::TDialog::resizeEvent(event);
    if (m_anchor.size() > 0)
        onResize(m_anchor);
}

namespace {

const DynTable<TFiskIzvRoba> &names()
{
    static const DynTable<TFiskIzvRoba> table(
        {{"Anchor", [](const TFiskIzvRoba &w) { return w.anchor(); }, nullptr},
         {"InpParam", [](const TFiskIzvRoba &w) { return w.inpParam(); }, nullptr},
         {"aCol",
          [](const TFiskIzvRoba &w) {
              Value a = Value::array();
              for (const QString &c : w.valueColumns())
                  a.arrayPtr()->push_back(Value(c));
              return a;
          },
          nullptr},
         {"Qry", [](const TFiskIzvRoba &w) { return w.lista().qry; }, nullptr},
         {"Ds", [](const TFiskIzvRoba &w) { return Value(ObjectPtr(w.lista().ds)); }, nullptr}},
        {{"Create", gui::createCall<TFiskIzvRoba>},
         {"OnFormLoad", dynCall<&TFiskIzvRoba::onFormLoad>},
         {"Kalkulisi", dynCall<&TFiskIzvRoba::kalkulisi>}});
    return table;
}

} // namespace

bool TFiskIzvRoba::getMember(QStringView name, Value &out) const
{
    return names().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TFiskIzvRoba::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return names().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::fiskalni
