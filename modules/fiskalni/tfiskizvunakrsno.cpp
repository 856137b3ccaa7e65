#include "modules/fiskalni/tfiskizvunakrsno.h"

#include "modules/sifarnik/formkit.h"
#include "gui/message.h"
#include "modules/fiskalni/tfiskizvbilans.h"

#include "modules/sifarnik/codebookcontext.h"

#include "db/tpgtable.h"
#include "gui/arkon/clipboard.h"
#include "gui/arkon/rowlist.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/windowplace.h"
#include "gui/frames.h"
#include "gui/membername.h"
#include "gui/tarlistbox.h"
#include "gui/tdate.h"
#include "gui/tdsbrowse.h"
#include "gui/ticon.h"
#include "platform/codeblock.h"
#include "platform/dyncall.h"
#include "platform/dyntable.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "modules/sifarnik/yeardate.h"

#include <cmath>

namespace zpv::fiskalni {

namespace {

const QStringList kShown = {QStringLiteral("sifra"), QStringLiteral("naziv"), QStringLiteral("nabavna"),
                            QStringLiteral("ruc%"), QStringLiteral("ruc_izn"), QStringLiteral("ruc_avg"),
                            QStringLiteral("osnovica"), QStringLiteral("pdv_visa"), QStringLiteral("pdv_niza"),
                            QStringLiteral("pdv"), QStringLiteral("prodajna"), QStringLiteral("pvr_avg")};
// The clipboard's names: the shown columns, then the lower list's stock and prices.
const QStringList kNames = {QStringLiteral("Sifra"),    QStringLiteral("Naziv"),    QStringLiteral("Nabavna"),
                            QStringLiteral("Ruc%"),     QStringLiteral("Ruc_Izn"),  QStringLiteral("Ruc_avg"),
                            QStringLiteral("Osnovica"), QStringLiteral("Pdv_visa"), QStringLiteral("Pdv_niza"),
                            QStringLiteral("Pdv"),      QStringLiteral("Prodajna"), QStringLiteral("Pvr_avg")};
const QStringList kStock = {QStringLiteral("ps"), QStringLiteral("ulaz"), QStringLiteral("izlaz"),
                            QStringLiteral("stanje"), QStringLiteral("ncena"), QStringLiteral("pcena")};
const QStringList kStockNames = {QStringLiteral("Kol_PS"), QStringLiteral("Kol_UL"), QStringLiteral("Kol_IZ"),
                                 QStringLiteral("Kol_ST"), QStringLiteral("Nab_Cena"), QStringLiteral("Pro_Cena")};
const QStringList kSums = {QStringLiteral("nabavna"), QStringLiteral("ruc_izn"), QStringLiteral("osnovica"),
                           QStringLiteral("pdv_visa"), QStringLiteral("pdv_niza"), QStringLiteral("pdv"),
                           QStringLiteral("prodajna")};

QString values()
{
    return QStringLiteral("round(r.nabavna,2) as nabavna, round(r.marizn*100/nullif(r.nabavna,0),4) as \"ruc%\", "
                          "round(r.marizn,2) as ruc_izn, 0::numeric as ruc_avg, round(r.osnovica,2) as osnovica, "
                          "round(r.pdv1,2) as pdv_visa, round(r.pdv2,2) as pdv_niza, round(r.pdv1+r.pdv2,2) as pdv, "
                          "r.prodajna, 0::numeric as pvr_avg");
}

QString sums()
{
    return QStringLiteral("sum(") + purchaseValue()
           + QStringLiteral(") as nabavna, sum(") + marginValue()
           + QStringLiteral(") as marizn, sum(izlaz*osnovica) as osnovica, sum(case when r.tarifa in (1,6) then r.izlaz*r.porez "
                            "else 0 end) as pdv1, sum(case when r.tarifa in (2,7) then r.izlaz*r.porez else 0 end) as "
                            "pdv2, sum(r.izlaz*r.pcena) as prodajna");
}

const QStringList kSource = {
    QStringLiteral("from rpromet r"),
    QStringLiteral("left outer join dokument    d on d.kid=r.kid and d.dokid=r.dokid"),
    QStringLiteral("left outer join magacini    m on m.klijent=r.kid and m.sifra=r.magacin"),
    QStringLiteral("left outer join artikli     a on a.maska=m.maska and a.sifra=r.sifra"),
    QStringLiteral("left outer join artikli_org g on g.maska=m.maska and g.sifra=a.org_grp"),
};

// The chosen first-level row: its shop, its item, producer, group or tariff.
const QString kRestrict = QStringLiteral(
    "and case $TIP when 'O' then r.magacin=$MAGACIN when 'A' then r.sifra=$ARTIKAL "
    "when 'P' then a.proizvodjac=$PROIZVODJAC when 'G' then g.sifra=$GRUPA when 'T' then r.tarifa=$TARIFA "
    "else true end");

struct Grouping
{
    QString keys;   // the sub-select's key columns
    QString group;  // its group by
    QString join;   // the outer join for the name
    QString code;   // the shown code
    QString name;   // the shown name
    QString magacin, artikal; // the hidden keys of a row
};

Grouping grouping(QChar code, bool second)
{
    const QString w = second ? QStringLiteral("5") : QStringLiteral("6");
    const auto named = [&w](const char *alias, const char *none, const QString &nameCol) {
        const QString a = QString::fromLatin1(alias);
        return std::pair<QString, QString>{
            QStringLiteral("case when ") + a + QStringLiteral(".sifra is null then '' else ") + a
                + QStringLiteral(".sifra end::char(") + w + QStringLiteral(")"),
            QStringLiteral("case when ") + a + QStringLiteral(".sifra is null then '") + QString::fromLatin1(none)
                + QStringLiteral("' else ") + nameCol + QStringLiteral(" end::char(20)")};
    };
    Grouping g;
    g.magacin = QStringLiteral("null::char(3)");
    g.artikal = QStringLiteral("null::char(6)");
    switch (code.unicode()) {
    case u'O': {
        g.keys = QStringLiteral("r.magacin as magacin");
        g.group = QStringLiteral("r.magacin");
        g.join = QStringLiteral("left outer join magacini m on m.klijent=$KLIJENT and m.sifra=r.magacin");
        std::tie(g.code, g.name) = named("m", "Bez magacina", QStringLiteral("m.naziv"));
        g.magacin = QStringLiteral("r.magacin");
        break;
    }
    case u'A':
        // An item of the catalogue over every shop of it, not an item per shop.
        g.keys = QStringLiteral("m.maska as maska, r.sifra as sifra");
        g.group = QStringLiteral("m.maska, r.sifra");
        g.join = QStringLiteral("left outer join artikli a on a.maska=r.maska and a.sifra=r.sifra");
        if (second) {
            g.code = QStringLiteral("a.orgsifra");
            g.name = QStringLiteral("a.naziv::char(20)");
        } else {
            std::tie(g.code, g.name) = named("a", "Bez artikla", QStringLiteral("a.naziv"));
        }
        g.artikal = QStringLiteral("r.sifra");
        break;
    case u'P':
        g.keys = QStringLiteral("a.proizvodjac as proizvodjac");
        g.group = QStringLiteral("a.proizvodjac");
        g.join = QStringLiteral("left outer join partneri p on p.sifra=r.proizvodjac");
        std::tie(g.code, g.name) = named("p", "Bez proizvodjaca", QStringLiteral("p.naziv"));
        break;
    case u'G':
        g.keys = QStringLiteral("g.maska as maska, g.sifra as sifra");
        g.group = QStringLiteral("g.maska, g.sifra");
        g.join = QStringLiteral("left outer join artikli_org g on g.maska=r.maska and g.sifra=r.sifra");
        std::tie(g.code, g.name) = named("g", "Bez grupe", QStringLiteral("g.naziv"));
        break;
    default:
        g.keys = QStringLiteral("r.tarifa as tarifa");
        g.group = QStringLiteral("r.tarifa");
        g.join = QStringLiteral("left outer join tarife t on t.sifra=r.tarifa");
        g.code = QStringLiteral("case when t.sifra is null then '' else t.sifra::bpchar end::char(5)");
        g.name = QStringLiteral("case when t.sifra is null then 'Bez tarife' else t.naziv end::char(20)");
        break;
    }
    return g;
}

QString templateRow(int codeWidth, bool second)
{
    QString s = QStringLiteral("select ''::char(1) as tip, ''::char(") + QString::number(codeWidth)
                + QStringLiteral(") as sifra, ''::char(20) as naziv, 0::numeric as nabavna, 0::numeric as \"ruc%\", "
                                 "0::numeric as ruc_izn, 0::numeric as ruc_avg, 0::numeric as osnovica, "
                                 "0::numeric as pdv_visa, 0::numeric as pdv_niza, 0::numeric as pdv, "
                                 "0::numeric as prodajna, 0::numeric as pvr_avg");
    if (second)
        s += QStringLiteral(", 0::numeric as ps, 0::numeric as ulaz, 0::numeric as izlaz, 0::numeric as stanje, "
                            "0::numeric as ncena, 0::numeric as pcena");
    return s + QStringLiteral(", null::char(3) as magacin, null::char(6) as artikal;");
}

Value gridPictures()
{
    return Value::array({Value(6), Value(20), QStringLiteral("999,999,999.99"), QStringLiteral("999.9999"),
                         QStringLiteral("99,999,999.99"), QStringLiteral("999.9999"), QStringLiteral("999,999,999.99"),
                         QStringLiteral("99,999,999.99"), QStringLiteral("99,999,999.99"), QStringLiteral("99,999,999.99"),
                         QStringLiteral("999,999,999.99"), QStringLiteral("999.9999")});
}

double round4(double v)
{
    return std::round(v * 10000.0) / 10000.0;
}

// Totals, then each row's shares of the margin and of the sales, then the footers.
void shares(const Lista &l)
{
    TPgTable &ds = *l.ds;
    QList<double> t;
    for (const QString &c : kSums)
        t << columnTotal(ds, c);
    const double ruc = t[1], pro = t[6], nab = t[0];
    for (int r = 1; r <= ds.rowCount(); ++r) {
        ds.setCell(r, ds.colPos(QStringLiteral("ruc_avg")),
                   ruc == 0 ? 0.0 : round4(ds.cell(r, ds.colPos(QStringLiteral("ruc_izn"))).number() * 100 / ruc));
        ds.setCell(r, ds.colPos(QStringLiteral("pvr_avg")),
                   pro == 0 ? 0.0 : round4(ds.cell(r, ds.colPos(QStringLiteral("prodajna"))).number() * 100 / pro));
    }
    if (ds.rowCount() > 0)
        ds.goTop();
    for (int i = 0; i < kSums.size(); ++i)
        l.brw->setCaption(QStringLiteral("F"), kSums[i], t[i]);
    l.brw->setCaption(QStringLiteral("F"), QStringLiteral("ruc%"), nab == 0 ? 0.0 : round4(ruc * 100 / nab));
    l.brw->refreshAll();
}

Value groupings(std::initializer_list<const char *> codes)
{
    static const QHash<QString, QString> text = {{QStringLiteral("O"), QStringLiteral("Objekat")},
                                                 {QStringLiteral("A"), QStringLiteral("Artikli")},
                                                 {QStringLiteral("P"), QStringLiteral("Proizvodjac")},
                                                 {QStringLiteral("G"), QStringLiteral("Grupa")},
                                                 {QStringLiteral("T"), QStringLiteral("Tarifa")}};
    Value list = Value::array();
    for (const char *c : codes) {
        const QString code = QString::fromLatin1(c);
        list.arrayPtr()->push_back(Value::list(Value(text.value(code)), Value(code)));
    }
    return list;
}

} // namespace

QStringList crossSalesQuery(QChar code, bool second)
{
    const Grouping g = grouping(code, second);
    QStringList out;
    out << QStringLiteral("select '") + code + QStringLiteral("'::char(1) as tip, ") + g.code + QStringLiteral(" as sifra, ")
               + g.name + QStringLiteral(" as naziv, ") + values() + u',';
    if (!second)
        out << QStringLiteral("null::numeric as ps, null::numeric as ulaz, null::numeric as izlaz, null::numeric as "
                              "stanje, null::numeric as ncena, null::numeric as pcena,");
    else if (code != u'A')
        out << QStringLiteral("0::numeric as ps, 0::numeric as ulaz, 0::numeric as izlaz, 0::numeric as stanje, "
                              "0::numeric as ncena, 0::numeric as pcena,");
    else
        out << QStringLiteral("k.ps, k.ulaz, k.izlaz, k.stanje,")
            // Without a chosen shop, the item's last prices in any shop.
            << QStringLiteral("(select c.ncena from funkcije.cy_rpromet($KLIJENT, 'U', '100', nullif($MAGACIN,''), "
                              "r.sifra) c order by c.godina desc, c.datum desc limit 1) as ncena,")
            << QStringLiteral("(select c.lager_cena from funkcije.cy_rpromet($KLIJENT, 'I', null, nullif($MAGACIN,''), "
                              "r.sifra) c order by c.godina desc, c.datum desc limit 1) as pcena,");
    out << g.magacin + QStringLiteral(" as magacin, ") + g.artikal + QStringLiteral(" as artikal");
    out << QStringLiteral("from (select ") + g.keys + QStringLiteral(", ") + sums();
    out << kSource;
    out << QStringLiteral("where r.kid=$KLIJENT and r.vd='252' and (d.rac_datum>=$DATUMOD and d.rac_datum<=$DATUMDO)");
    if (second)
        out << kRestrict;
    out << QStringLiteral("group by ") + g.group + QStringLiteral(") r");
    if (second && code == u'A') {
        out << QStringLiteral("left outer join (select r.sifra,")
            << QStringLiteral("sum(case when r.vd='001' then r.ulaz else 0 end) as ps,")
            << QStringLiteral("sum(case when r.vd<>'001' then r.ulaz else 0 end) as ulaz,")
            << QStringLiteral("sum(case when r.vd<>'001' then r.izlaz else 0 end) as izlaz,")
            << QStringLiteral("sum(r.ulaz-r.izlaz) as stanje") << kSource
            << QStringLiteral("where r.kid=$KLIJENT and (d.rac_datum>=$DATUMOD and d.rac_datum<=$DATUMDO)") << kRestrict
            << QStringLiteral("group by r.sifra) k on k.sifra=r.sifra");
    }
    out << g.join;
    out << QStringLiteral("order by 2;");
    return out;
}

TFiskIzvUnakrsno::TFiskIzvUnakrsno(QWidget *owner)
    : gui::TDialog(owner, QPoint(272, 134), QSize(800, 480))
    , m_anchor(Value::array())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setClassName(QStringLiteral("TFiskIzvUnakrsno"));
    setTitle(QStringLiteral("Izvestaj - Unakrsne prodaje"));
    setFont(gui::platformFont(u"8.Arial"));
    setMinMaxButtons(true, true);
    setSizeable(true);
    setMinimumSize(size());
    const int top = height();
    auto *flt = gui::named(new gui::TBoxGroup(this, {4, top - 52}, {784, 48}), "Filter");
    flt->setTitle(QStringLiteral("Filter"));
    flt->setFont(gui::platformFont(u"8.MS Sans Serif"));
    const sifarnik::LabelLook small{"8.MS Sans Serif"};
    gui::named(sifarnik::newLabel(flt, QStringLiteral("Period"), {8, 8}, {40, 20}, small), "LblPeriod");
    m_edtOd = gui::named(new gui::TDate(flt, {50, 8}, {100, 20}), "EdtOd");
    m_edtDo = gui::named(new gui::TDate(flt, {154, 8}, {100, 20}), "EdtDo");
    gui::named(sifarnik::newLabel(flt, QStringLiteral("Grupiši po"), {262, 8}, {64, 20}, small), "LblGrupa");
    m_lstGrp1 = gui::named(new gui::TArListBox(flt), "LstGrp1");
    gui::placeChild(m_lstGrp1, {328, 8}, {200, 20});
    m_lstGrp1->setDataArray(groupings({"O", "A", "P", "G", "T"}));
    connect(m_lstGrp1, &QComboBox::activated, this, [this] { grupa2(); });
    m_lstGrp2 = gui::named(new gui::TArListBox(flt), "LstGrp2");
    gui::placeChild(m_lstGrp2, {532, 8}, {200, 20});
    gui::named(sifarnik::newIcon(flt, 653, {748, 6}, [this] { trazi(); }, {28, 28}), "IcoTrazi");
    const auto anchor = [this](QWidget *c, const char *x, const char *y, const char *wr, const char *hr) {
        m_anchor.arrayPtr()->push_back(Value::list(
            objectValue(c), Value::list(Value(QString::fromLatin1(x)), Value(QString::fromLatin1(y))),
            Value::list(Value(QString::fromLatin1(wr)), Value(QString::fromLatin1(hr)))));
    };
    anchor(flt, "XF", "YR", "XF", "YF");
    const QString firm = sifarnik::currentFirm();
    const sifarnik::Params params = {{QStringLiteral("Klijent"), Value(firm)},
                                     {QStringLiteral("DatumOd"), Value(sifarnik::dayInYear())},
                                     {QStringLiteral("DatumDo"), Value(sifarnik::dayInYear())}};
    ValueList pictures = *gridPictures().arrayPtr();
    m_l1 = newLista(this, {templateRow(5, true)}, params, {"Brw1", QStringLiteral("RED"), kShown, pictures},
                    {4, top - 56 - 180}, {784, 180});
    m_l1.brw->itemSelected = makeBlock([this](std::span<const Value>) { odaberi(); return Value(); });
    m_l1.brw->keyBoard = makeBlock([this](std::span<const Value> a) {
        if (sifarnik::keyOf(a) == 3)
            copy1();
        return Value();
    });
    anchor(m_l1.brw, "XC", "YC", "XC", "YC");
    m_l2 = newLista(this, {templateRow(6, true)}, params, {"Brw2", QStringLiteral("BLUE"), kShown, pictures},
                    {4, 28}, {784, top - 56 - 180 - 32});
    m_l2.brw->keyBoard = makeBlock([this](std::span<const Value> a) {
        if (sifarnik::keyOf(a) == 3)
            copy2();
        return Value();
    });
    anchor(m_l2.brw, "XC", "YC", "XC", "YC");
    anchoring(m_anchor);
    onFormLoad();
}

void TFiskIzvUnakrsno::onFormLoad()
{
    m_lstGrp1->setData(Value());
    grupa2();
    m_edtOd->setData(sifarnik::dayInYear());
    m_edtDo->setData(sifarnik::dayInYear());
}

void TFiskIzvUnakrsno::grupa2()
{
    const QString first = m_lstGrp1->getData().text();
    if (first == u"O")
        m_lstGrp2->setDataArray(groupings({"P", "G", "A", "T"}));
    else if (first == u"A")
        m_lstGrp2->setDataArray(groupings({"O", "P", "G", "T"}));
    else if (first == u"P")
        m_lstGrp2->setDataArray(groupings({"O", "G", "A", "T"}));
    else if (first == u"G")
        m_lstGrp2->setDataArray(groupings({"P", "O", "A", "T"}));
    else if (first == u"T")
        m_lstGrp2->setDataArray(groupings({"P", "O", "G", "A"}));
    m_lstGrp2->setData(Value());
}

void TFiskIzvUnakrsno::trazi()
{
    const QString code = m_lstGrp1->getData().text();
    if (code.size() == 1 && QStringLiteral("OAPGT").contains(code))
        m_l1.setLines(crossSalesQuery(code[0], false));
    m_l1.setParam(u"Klijent", sifarnik::currentFirm());
    m_l1.setParam(u"DatumOd", m_edtOd->getData());
    m_l1.setParam(u"DatumDo", m_edtDo->getData());
    m_l1.ds->refresh();
    shares(m_l1);
    m_l2.query().setQuery(templateRow(5, true));
    m_l2.refresh();
    for (const QString &c : kSums + QStringList{QStringLiteral("ruc%")})
        m_l2.brw->setCaption(QStringLiteral("F"), c, 0);
    m_l2.brw->refreshAll();
}

void TFiskIzvUnakrsno::odaberi()
{
    if (m_l1.empty())
        return;
    const QString code = m_lstGrp2->getData().text();
    if (code.size() == 1 && QStringLiteral("OAPGT").contains(code))
        m_l2.setLines(crossSalesQuery(code[0], true));
    const QString tip = m_l1.text(QStringLiteral("tip"));
    const QString sifra = m_l1.text(QStringLiteral("sifra"));
    for (const char16_t *n : {u"Klijent", u"DatumOd", u"DatumDo"})
        m_l2.setParam(n, m_l1.param(n));
    m_l2.setParam(u"Tip", tip);
    m_l2.setParam(u"Magacin", tip == u"O" ? m_l1.text(QStringLiteral("magacin")) : QString());
    m_l2.setParam(u"Artikal", tip == u"A" ? m_l1.text(QStringLiteral("artikal")) : QString());
    m_l2.setParam(u"Proizvodjac", tip == u"P" ? sifra : QString());
    m_l2.setParam(u"Grupa", tip == u"G" ? sifra : QString());
    m_l2.setParam(u"Tarifa", tip == u"T" ? sifra.toDouble() : 0.0);
    m_l2.ds->refresh();
    shares(m_l2);
}

int TFiskIzvUnakrsno::copyList(const Lista &l, bool stock)
{
    const TPgTable &ds = *l.ds;
    const QStringList columns = stock ? kShown + kStock : kShown;
    QString text = exportLine(stock ? kNames + kStockNames : kNames);
    int count = 0;
    for (int r = 1; r <= ds.rowCount(); ++r, ++count) {
        Value row = Value::array();
        for (const QString &c : columns)
            row.arrayPtr()->push_back(ds.cell(r, ds.colPos(c)));
        text += exportLine(row);
    }
    if (ds.rowCount() > 0)
        l.ds->goTop();
    l.brw->refreshAll();
    clipboardPut(text);
    gui::inform(QStringLiteral("Kopirano ") + QString::number(count) + QStringLiteral(" stavki."),
                QStringLiteral("Paznja"));
    return count;
}

int TFiskIzvUnakrsno::copy1()
{
    return copyList(m_l1, false);
}

int TFiskIzvUnakrsno::copy2()
{
    return copyList(m_l2, true);
}

void TFiskIzvUnakrsno::resizeEvent(QResizeEvent *event)
{
    gui::TDialog::resizeEvent(event);
    if (m_l2.brw)
        onResize(m_anchor);
}

namespace {

const DynTable<TFiskIzvUnakrsno> &names()
{
    static const DynTable<TFiskIzvUnakrsno> table(
        {{"Anchor", [](const TFiskIzvUnakrsno &w) { return w.anchor(); }, nullptr},
         {"Qry1", [](const TFiskIzvUnakrsno &w) { return w.prvi().qry; }, nullptr},
         {"Ds1", [](const TFiskIzvUnakrsno &w) { return Value(ObjectPtr(w.prvi().ds)); }, nullptr},
         {"Qry2", [](const TFiskIzvUnakrsno &w) { return w.drugi().qry; }, nullptr},
         {"Ds2", [](const TFiskIzvUnakrsno &w) { return Value(ObjectPtr(w.drugi().ds)); }, nullptr}},
        {{"Create", gui::createCall<TFiskIzvUnakrsno>},
         {"OnFormLoad", dynCall<&TFiskIzvUnakrsno::onFormLoad>},
         {"Trazi", dynCall<&TFiskIzvUnakrsno::trazi>},
         {"Grupa2", dynCall<&TFiskIzvUnakrsno::grupa2>},
         {"Odaberi", dynCall<&TFiskIzvUnakrsno::odaberi>},
         {"Copy1", [](TFiskIzvUnakrsno &w, std::span<const Value>) { return Value(w.copy1()); }},
         {"Copy2", [](TFiskIzvUnakrsno &w, std::span<const Value>) { return Value(w.copy2()); }}});
    return table;
}

} // namespace

bool TFiskIzvUnakrsno::getMember(QStringView name, Value &out) const
{
    return names().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TFiskIzvUnakrsno::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return names().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::fiskalni
