#include "modules/fiskalni/tfiskizvartikala.h"

#include "gui/button.h"
#include "modules/fiskalni/tfiskizvartikalarn.h"

#include "modules/sifarnik/codebookcontext.h"
#include "gui/openwindow.h"

#include "db/tpgtable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/frames.h"
#include "gui/membername.h"
#include "gui/tdate.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "gui/teditstring.h"
#include "gui/ttime.h"
#include "platform/codeblock.h"
#include "platform/dyncall.h"
#include "platform/dyntable.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "modules/sifarnik/yeardate.h"

#include <QCheckBox>
#include <QPushButton>
#include <QElapsedTimer>
#include <QLabel>

namespace zpv::fiskalni {

namespace {

const QString kMoney = QStringLiteral("999,999,999.99");

const QStringList kColumns = {QStringLiteral("Stt"), QStringLiteral("Sifra"), QStringLiteral("BarKod"),
                              QStringLiteral("Naziv"), QStringLiteral("Jm"), QStringLiteral("T"),
                              QStringLiteral("Kol"), QStringLiteral("Nabavna"), QStringLiteral("Marza"),
                              QStringLiteral("Marza%"), QStringLiteral("Porez"), QStringLiteral("Iznos"),
                              QStringLiteral("Cena")};
const QStringList kTotals = {QStringLiteral("Nabavna"), QStringLiteral("Marza"), QStringLiteral("Porez"),
                             QStringLiteral("Iznos")};

const QStringList kPlaceholder = {
    QStringLiteral("select false as \"Stt\", ''::char(6) as \"Id\", ''::char(6) as \"Sifra\", ''::char(13) as \"BarKod\", "
                   "''::char(30) as \"Naziv\", ''::char(3) as \"Jm\", 0 as \"T\", 0 as \"Kol\", 0 as \"Nabavna\", "
                   "0 as \"Marza\", 0 as \"Marza%\", 0 as \"Porez\", 0 as \"Iznos\", 0 as \"Cena\";")};

// Code lists are bound as one array each; the average price of an item whose quantities sum
// to zero is left empty.
const QStringList kReport = {
    QStringLiteral("select false as \"Stt\", a.sifra as \"Id\", a.orgsifra as \"Sifra\", a.barkod as \"BarKod\", "
                   "a.naziv as \"Naziv\", a.jm as \"Jm\", a.tarifa as \"T\", r.kol as \"Kol\", r.nabavna as \"Nabavna\", "
                   "r.razlika as \"Marza\", case when r.nabavna>0 then r.razlika*100/r.nabavna else 0 end as \"Marza%\", "
                   "r.porez as \"Porez\", r.iznos as \"Iznos\", r.iznos/nullif(r.kol,0) as \"Cena\""),
    QStringLiteral("from (select s.sifra, sum(kol) as kol, sum(kol*ncena) as nabavna, sum(kol*ruc) as razlika, "
                   "sum(kol*porez) as porez, sum(kol*cena) as iznos"),
    QStringLiteral("from (select kid, dokid"),
    QStringLiteral("from kasa_dok"),
    QStringLiteral("where kid=$KLIJENT and magacin=$MAGACIN and tip<>'P'"),
    QStringLiteral("and case when $CHKKASIR then kasir=$KASIR else true end"),
    QStringLiteral("and case when $CHKOD then datum>=$PERIODOD::timestamp else true end"),
    QStringLiteral("and case when $CHKDO then datum<=$PERIODDO::timestamp else true end"),
    QStringLiteral("and stt=true) d"),
    QStringLiteral("left outer join kasa_stav s on s.kid=d.kid and s.dokid=d.dokid"),
    QStringLiteral("group by s.sifra) r"),
    QStringLiteral("left outer join artikli a on a.maska=$MASKA and a.sifra=r.sifra"),
    QStringLiteral("where case when $CHKSIFRA then a.orgsifra=any($SIFLISTA::text[]) else true end"),
    QStringLiteral("and case when $CHKORG then a.org_grp=any($ORGLISTA::text[]) else true end"),
    QStringLiteral("and case when $CHKNAZIV then to_ascii(a.naziv) ilike to_ascii('%@NAZIV%') else true end"),
    QStringLiteral("and case when $CHKJM then a.jm=$JM else true end"),
    QStringLiteral("and case when $CHKPROIZV then a.proizvodjac=$PROIZV else true end"),
    QStringLiteral("and case when $CHKBARKOD then a.sifra in (select sifra from artikli_bkd where maska=$MASKA "
                   "and barkod=$BARKOD) else true end"),
    QStringLiteral("and case when $CHKGRUPA then a.sifra in (select sifra from artikli_lnk where maska=$MASKA "
                   "and grupa=$GRUPA) else true end"),
    QStringLiteral("and case when $CHKTIP then a.tip=$TIP else true end"),
    QStringLiteral("and case when $CHKTARIFA then a.tarifa=$TARIFA else true end"),
    QStringLiteral("order by a.orgsifra;"),
};

struct ListSpec
{
    const char *caption;
    const char *member;
    QStringList lines;
};

QStringList codeListLines(const char *table, bool numeric = false)
{
    return {numeric ? QStringLiteral("select sifra::bpchar||' '||naziv as naziv, sifra")
                    : QStringLiteral("select sifra||' '||naziv as naziv, sifra"),
            QStringLiteral("from ") + QString::fromLatin1(table), QStringLiteral("order by sifra;")};
}

Value textArray(const QStringList &items)
{
    Value a = Value::array();
    for (const QString &s : items)
        a.arrayPtr()->push_back(Value(s));
    return a;
}

} // namespace

TFiskIzvArtikala::TFiskIzvArtikala(QWidget *owner)
    : gui::TDialog(owner, QPoint(298, 118), QSize(950, 600))
    , m_anchor(Value::array())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setClassName(QStringLiteral("TFiskIzvArtikala"));
    setTitle(QStringLiteral("Izvestaj - Prodaje po artiklima"));
    setFont(gui::platformFont(u"8.Arial"));
    setMinMaxButtons(true, true);
    setSizeable(true);
    setMinimumSize(size());
    const int top = height();
    const int w = width() - 8;
    auto *flt = gui::named(new gui::TBoxRaised(this, {4, top - 118}, {w, 114}), "GrpFilter");
    const auto anchor = [this](QWidget *c, const char *x, const char *y, const char *wr, const char *hr) {
        m_anchor.arrayPtr()->push_back(Value::list(
            objectValue(c), Value::list(Value(QString::fromLatin1(x)), Value(QString::fromLatin1(y))),
            Value::list(Value(QString::fromLatin1(wr)), Value(QString::fromLatin1(hr)))));
    };
    anchor(flt, "XF", "YR", "XR", "YF");

    // Three columns of four filter rows: a recessed box with its check box and value control.
    const auto row = [&](int col, int line, const QString &caption, const char *member, bool checked) {
        const QPoint at(4 + col * 262, 114 - 8 - 26 * (line + 1));
        auto *box = gui::named(new gui::TBoxRecessed(flt, at, {258, 24}), QStringLiteral("Grp") + QString::fromLatin1(member));
        QCheckBox *chk = gui::named(sifarnik::newCheck(box, caption, {2, 2}, {84, 20}, checked),
                                    QStringLiteral("Chk") + QString::fromLatin1(member));
        m_checks.insert(caption, chk);
        return box;
    };
    const auto listRow = [&](int col, int line, const QString &caption, const char *member, const QStringList &lines,
                             sifarnik::Params params = {}) {
        QWidget *box = row(col, line, caption, member, line == 0 && col == 0);
        auto *lst = gui::named(new TDsListBox(box), QStringLiteral("Lst") + QString::fromLatin1(member));
        lst->setFont(gui::platformFont(u"8.Courier New CE"));
        lst->setQry(sifarnik::newQuery(lines, params));
        gui::placeChild(lst, {88, 2}, {166, 20});
        m_values.insert(caption, lst);
        return lst;
    };
    const auto editRow = [&](int col, int line, const QString &caption, const char *member) {
        QWidget *box = row(col, line, caption, member, false);
        auto *edt = gui::named(new gui::TEditString(box, {88, 2}, {166, 20}), QStringLiteral("Edt") + QString::fromLatin1(member));
        edt->create();
        m_values.insert(caption, edt);
    };
    const QString firm = sifarnik::currentFirm();
    TDsListBox *objekti = listRow(0, 0, QStringLiteral("Objekat"), "Objekat",
                                  {QStringLiteral("select sifra||' '||naziv as naziv, sifra, maska"),
                                   QStringLiteral("from magacini"),
                                   QStringLiteral("where klijent=$KLIJENT and vrsta='1'"),
                                   QStringLiteral("order by sifra;")},
                                  {{QStringLiteral("Klijent"), Value(firm)}});
    connect(objekti, &QComboBox::activated, this, [this] { objekat(); });
    listRow(0, 1, QStringLiteral("Kasir"), "Kasir",
            {QStringLiteral("select k.username||' ('||k.ime||' '||k.prezime||')' as naziv, d.kasir as sifra"),
             QStringLiteral("from (select distinct kasir from kasa_dok where kid=$KLIJENT and magacin=$MAGACIN) d"),
             QStringLiteral("left outer join korisnik k on k.sifra=d.kasir"),
             QStringLiteral("order by k.username;")},
            {{QStringLiteral("Klijent"), Value(firm)}, {QStringLiteral("Magacin"), Value(QString())}});
    QWidget *od = row(0, 2, QStringLiteral("Od"), "Od", true);
    m_edtDatumOd = gui::named(new gui::TDate(od, {88, 2}, {90, 20}), "EdtDatumOd");
    m_edtVremeOd = gui::named(new gui::TTime(od, {180, 2}, {74, 20}), "EdtVremeOd");
    QWidget *dd = row(0, 3, QStringLiteral("Do"), "Do", true);
    m_edtDatumDo = gui::named(new gui::TDate(dd, {88, 2}, {90, 20}), "EdtDatumDo");
    m_edtVremeDo = gui::named(new gui::TTime(dd, {180, 2}, {74, 20}), "EdtVremeDo");
    editRow(1, 0, QStringLiteral("Šifra"), "Sifra");
    editRow(1, 1, QStringLiteral("Naziv"), "Naziv");
    editRow(1, 2, QStringLiteral("Barkod"), "Barkod");
    listRow(1, 3, QStringLiteral("Grupa"), "Grupa", codeListLines("artikli_grp"));
    listRow(2, 0, QStringLiteral("Tip"), "Tip", codeListLines("artikli_tip"));
    listRow(2, 1, QStringLiteral("Tarifa"), "Tarifa", codeListLines("tarife", true));
    listRow(2, 2, QStringLiteral("Jm"), "Jm", codeListLines("artikli_jm"));
    listRow(2, 3, QStringLiteral("Proizvodjač"), "Proizv",
            {QStringLiteral("select p.naziv, p.sifra"),
             QStringLiteral("from (select distinct proizvodjac from artikli where maska=$MASKA and proizvodjac<>'') m"),
             QStringLiteral("left outer join partneri p on p.sifra=m.proizvodjac"),
             QStringLiteral("order by naziv;")},
            {{QStringLiteral("Maska"), Value(QString())}});

    const int x = 4 + 3 * 262 + 4;
    auto *btn = gui::named(gui::newButton(flt, QStringLiteral("Traži"), {x, 80}, {w - x - 8, 26},
                                          u"10.MS Sans Serif Bold", nullptr, [this] { trazi(); }),
                           "BtnTrazi");
    anchor(btn, "XR", "YF", "XF", "YF");
    const sifarnik::LabelLook small{"8.MS Sans Serif"};
    const sifarnik::LabelLook value{"8.MS Sans Serif", -1, -1, Qt::AlignRight | Qt::AlignVCenter};
    QLabel *lbl = gui::named(sifarnik::newLabel(flt, QStringLiteral("Broj pogodaka"), {x, 56}, {80, 20}, small), "LblBs");
    anchor(lbl, "XR", "YF", "XF", "YF");
    m_infBs = gui::named(sifarnik::newLabel(flt, QStringLiteral("0"), {x + 82, 56}, {w - x - 90, 20}, value), "InfBs");
    anchor(m_infBs, "XR", "YF", "XF", "YF");
    lbl = gui::named(sifarnik::newLabel(flt, QStringLiteral("Izvršeno za"), {x, 32}, {80, 20}, small), "LblVi");
    anchor(lbl, "XR", "YF", "XF", "YF");
    m_infVi = gui::named(sifarnik::newLabel(flt, QStringLiteral("0"), {x + 82, 32}, {w - x - 90, 20}, value), "InfVi");
    anchor(m_infVi, "XR", "YF", "XF", "YF");
    auto *reset = gui::named(gui::newButton(flt, QStringLiteral("Reset filtera"), {x, 4},
                                            {w - x - 8, 24}, u"8.MS Sans Serif", nullptr, [] {}),
                             "BtnReset");
    anchor(reset, "XR", "YF", "XF", "YF");

    ValueList pictures = {Value(), Value(6), Value(13), Value(30), Value(3), QStringLiteral("9"),
                          QStringLiteral("999,999.999"), kMoney, kMoney, QStringLiteral("999.99"), kMoney, kMoney,
                          QStringLiteral("999,999.99")};
    m_lista = newLista(this, kPlaceholder, {}, {"Brw", QStringLiteral("RED"), kColumns, pictures},
                       {4, 4}, {w, top - 126});
    m_lista.brw->itemSelected = makeBlock([this](std::span<const Value>) { racuni(); return Value(); });
    m_lista.brw->setLeftFrozen({1, 2, 3, 4, 5, 6});
    anchor(m_lista.brw, "XF", "YF", "XR", "YR");
    anchoring(m_anchor);
    onFormLoad();
}

QCheckBox *TFiskIzvArtikala::check(const QString &caption) const
{
    return m_checks.value(caption);
}

TDsListBox *TFiskIzvArtikala::list(const QString &caption) const
{
    return qobject_cast<TDsListBox *>(m_values.value(caption));
}

gui::TEditString *TFiskIzvArtikala::edit(const QString &caption) const
{
    return qobject_cast<gui::TEditString *>(m_values.value(caption));
}

QString TFiskIzvArtikala::hits() const
{
    return m_infBs->text();
}

QString TFiskIzvArtikala::seconds() const
{
    return m_infVi->text();
}

void TFiskIzvArtikala::onFormLoad()
{
    for (const char *c : {"Objekat", "Grupa", "Tip", "Tarifa", "Jm"})
        list(QString::fromLatin1(c))->setData(Value());
    m_edtDatumOd->setData(sifarnik::dayInYear());
    m_edtVremeOd->setData(QStringLiteral("00:00:00"));
    m_edtDatumDo->setData(sifarnik::dayInYear());
    m_edtVremeDo->setData(QStringLiteral("23:59:59"));
    check(QStringLiteral("Objekat"))->setEnabled(false);
    objekat();
}

void TFiskIzvArtikala::objekat()
{
    TDsListBox *objekti = list(QStringLiteral("Objekat"));
    const Value shop = objekti->getData();
    m_magacin = shop.isNil() ? QString() : shop.text();
    const Value maska = objekti->getExtra(1);
    m_maska = maska.isNil() ? QString() : maska.text();
    TQuery::from(list(QStringLiteral("Kasir"))->qry())->setParam(u"Magacin", m_magacin);
    list(QStringLiteral("Kasir"))->setData(Value());
    TQuery::from(list(QStringLiteral("Proizvodjač"))->qry())->setParam(u"Maska", m_maska);
    list(QStringLiteral("Proizvodjač"))->setData(Value());
}

void TFiskIzvArtikala::trazi()
{
    m_lista.setLines(kReport);
    TQuery &q = m_lista.query();
    const auto chosen = [this](const char *caption, bool trim) {
        const Value v = list(QString::fromUtf8(caption))->getData();
        const QString t = v.isNil() ? QString() : v.toDisplayString();
        return trim ? t.trimmed() : t;
    };
    const auto typed = [this](const char *caption) { return edit(QString::fromUtf8(caption))->getData().text().trimmed(); };
    const auto on = [this](const char *caption) { return check(QString::fromUtf8(caption))->isChecked(); };
    const auto flag = [&q](const char16_t *chk, const char16_t *name, bool isOn, const Value &value) {
        q.setParam(chk, isOn);
        q.setParam(name, isOn ? value : Value(QString()));
    };
    q.setParam(u"Klijent", sifarnik::currentFirm());
    q.setParam(u"Magacin", m_magacin);
    q.setParam(u"Maska", m_maska);
    const QString kasir = chosen("Kasir", true);
    flag(u"ChkKasir", u"Kasir", on("Kasir") && !kasir.isEmpty(), kasir);
    q.setParam(u"ChkOd", on("Od"));
    q.setParam(u"PeriodOd", timestampText(m_edtDatumOd->getData().date(), m_edtVremeOd->getData().text()));
    q.setParam(u"ChkDo", on("Do"));
    q.setParam(u"PeriodDo", timestampText(m_edtDatumDo->getData().date(), m_edtVremeDo->getData().text()));
    q.setParam(u"ChkSifra", false);
    q.setParam(u"SifLista", Value::array());
    q.setParam(u"ChkOrg", false);
    q.setParam(u"OrgLista", Value::array());
    const QStringList codes = codePieces(typed("Šifra"));
    if (on("Šifra") && !codes.isEmpty()) {
        // Six characters in the last piece: item codes; anything else: organisational groups.
        const bool items = codes.last().size() == 6;
        q.setParam(items ? u"ChkSifra" : u"ChkOrg", true);
        q.setParam(items ? u"SifLista" : u"OrgLista", textArray(codes));
    }
    flag(u"ChkNaziv", u"Naziv", on("Naziv") && !typed("Naziv").isEmpty(), typed("Naziv"));
    flag(u"ChkBarkod", u"Barkod", on("Barkod") && !typed("Barkod").isEmpty(), typed("Barkod"));
    flag(u"ChkGrupa", u"Grupa", on("Grupa") && !chosen("Grupa", false).isEmpty(), chosen("Grupa", false));
    flag(u"ChkProizv", u"Proizv", on("Proizvodjač") && !chosen("Proizvodjač", false).isEmpty(),
         chosen("Proizvodjač", false));
    // A ticked list with no rows filters by nothing rather than by an empty code.
    flag(u"ChkTip", u"Tip", on("Tip") && !chosen("Tip", false).isEmpty(), chosen("Tip", false));
    flag(u"ChkJm", u"Jm", on("Jm") && !chosen("Jm", false).isEmpty(), chosen("Jm", false));
    const Value tarifa = list(QStringLiteral("Tarifa"))->getData();
    q.setParam(u"ChkTarifa", on("Tarifa") && !tarifa.isNil());
    q.setParam(u"Tarifa", tarifa.isNil() ? Value(0) : tarifa);

    QElapsedTimer timer;
    timer.start();
    m_lista.ds->refresh();
    const QList<double> totals = showTotals(m_lista, kTotals);
    Q_UNUSED(totals);
    m_infVi->setText(QString::number(double(timer.elapsed()) / 1000.0, 'f', 2));
    m_infBs->setText(QString::number(m_lista.ds->rowCount()));
}

void TFiskIzvArtikala::racuni()
{
    if (m_lista.empty() || m_lista.param(u"Magacin").isNil())
        return;
    gui::openWindow<TFiskIzvArtikalaRn>(
        {.owner = this, .centreOn = this}, [this](TFiskIzvArtikalaRn &w) {
            TType &in = *TType::from(w.inpParam());
            for (const char16_t *n : {u"Magacin", u"Maska", u"ChkKasir", u"Kasir", u"ChkOd",
                                      u"PeriodOd", u"ChkDo", u"PeriodDo"})
                in.set(n, m_lista.param(n));
            in.set(u"Id", m_lista.get(QStringLiteral("Id")));
            in.set(u"Sifra", m_lista.get(QStringLiteral("Sifra")));
            in.set(u"Naziv", m_lista.get(QStringLiteral("Naziv")));
        });
}

void TFiskIzvArtikala::resizeEvent(QResizeEvent *event)
{
    gui::TDialog::resizeEvent(event);
    if (m_anchor.size() > 0 && m_lista.brw)
        onResize(m_anchor);
}

namespace {

const DynTable<TFiskIzvArtikala> &names()
{
    static const DynTable<TFiskIzvArtikala> table(
        {{"Anchor", [](const TFiskIzvArtikala &w) { return w.anchor(); }, nullptr},
         {"Magacin", [](const TFiskIzvArtikala &w) { return Value(w.magacin()); }, nullptr},
         {"Maska", [](const TFiskIzvArtikala &w) { return Value(w.maska()); }, nullptr},
         {"Qry", [](const TFiskIzvArtikala &w) { return w.lista().qry; }, nullptr},
         {"Ds", [](const TFiskIzvArtikala &w) { return Value(ObjectPtr(w.lista().ds)); }, nullptr}},
        {{"Create", gui::createCall<TFiskIzvArtikala>},
         {"OnFormLoad", dynCall<&TFiskIzvArtikala::onFormLoad>},
         {"Objekat", dynCall<&TFiskIzvArtikala::objekat>},
         {"Trazi", dynCall<&TFiskIzvArtikala::trazi>},
         {"Racuni", dynCall<&TFiskIzvArtikala::racuni>}});
    return table;
}

} // namespace

bool TFiskIzvArtikala::getMember(QStringView name, Value &out) const
{
    return names().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TFiskIzvArtikala::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return names().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::fiskalni
