#include "modules/normativ/tnorma.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "gui/calldeliverable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/gridview.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/talert.h"
#include "gui/tdsbrowse.h"
#include "gui/teditstring.h"
#include "gui/ticon.h"
#include "modules/normativ/normativedit.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/codeblock.h"
#include "platform/dyntable.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"
#include "platform/moneyround.h"
#include "gui/button.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace zpv::normativ {

using namespace sifarnik;

namespace {

const QStringList kProducts = {
    QStringLiteral("select a.sifra as id, a.orgsifra as sifra, a.naziv, a.barkod, a.jm, l.cena as cena, "
                   "case when n.bstav>0 then true else false end as norm"),
    QStringLiteral("from (select * from artikli where maska=$MASKA and tip in ('P','Z') and case when "
                   "$BUFFER<>'' then orgsifra=$BUFFER or barkod=$BUFFER or to_ascii(naziv) ilike "
                   "to_ascii('%@BUFFER%') else true end) a"),
    QStringLiteral("left outer join lager l on l.kid=$KLIJENT and l.magacin=$MAGACIN and l.sifra=a.sifra"),
    QStringLiteral("left outer join (select sifra, count(*) as bstav from normativ where klijent=$KLIJENT "
                   "and magacin=$MAGACIN group by sifra) n on n.sifra=a.sifra"),
    QStringLiteral("where case when $SN then n.bstav>0 else true end"),
    QStringLiteral("order by a.orgsifra;"),
};

const QStringList kLines = {
    QStringLiteral("select m.sifra as magacin, a.sifra as id, a.orgsifra as sifra, a.naziv, a.jm, "
                   "n.norm_kol as kol, l.cena, (n.norm_kol*l.cena) as iznos, n.oid as oid"),
    QStringLiteral("from (select * from normativ where klijent=$KLIJENT and magacin=$MAGACIN and "
                   "sifra=$SIFRA #OID) n"),
    QStringLiteral("left outer join magacini m on m.klijent=$KLIJENT and m.sifra=n.norm_magacin"),
    QStringLiteral("left outer join artikli  a on a.maska=m.maska and a.sifra=n.norm_sifra"),
    QStringLiteral("left outer join lager    l on l.kid=$KLIJENT and l.magacin=n.norm_magacin and "
                   "l.sifra=n.norm_sifra"),
    QStringLiteral("order by n.norm_magacin, a.orgsifra;"),
};

// The firm.
const QString kGroups = QStringLiteral(
    "select vid, "
    "case vid when '0' then 'US Objekti' "
    "when '1' then 'MP Objekti' "
    "when '2' then 'VP Objekti' "
    "when '3' then 'RM Objekti' "
    "when '4' then 'GP Objekti' "
    "when '5' then 'PO Objekti' "
    "when '8' then 'MU Objekti' end::char(30) as naziv "
    "from (select distinct vid from mbroj($1) where tip='M' and vid in ('1','2','4','5') ) m "
    "order by vid");

// The numbering places give no address: it comes from the object itself.
// The firm, the kind.
const QString kObjects =
    QStringLiteral("select b.sifra, b.naziv, m.adresa, m.mesto, b.maska "
                   "from mbroj($1) b left join magacini m on m.klijent=$1 and m.sifra=b.sifra "
                   "where b.tip='M' and b.vid=$2 order by b.sifra");

const char *const kFields[] = {"Sifra", "Naziv", "Adresa", "Mesto", "Maska"};

// A text of a row (from 0) by column name; "" for a column the read does not have.
QString textOf(const TResult &rows, int row, const QString &name)
{
    const int col = rows.fnumber(name);
    return col < 0 ? QString() : rows.cell(row, col).text();
}

QString tmbText(const Value &tmb, QStringView name)
{
    return TType::from(tmb)->get(name).text();
}

} // namespace

TNorma::TNorma(QWidget *owner, QPoint lowerLeft, QSize outer)
    : gui::TDialog(owner, lowerLeft, outer), m_tmb(TType::newObject())
{
    setClassName(u"TNorma"_qs);
    setTitle(u"Normativi"_qs);
    setFont(gui::platformFont(u"8.Arial"));
    const QString firm = currentFirm();
    m_qryArt = newQuery(kProducts, {{u"Klijent"_qs, Value(firm)}, {u"Maska"_qs, Value(QString())},
                                    {u"Magacin"_qs, Value(QString())}, {u"Buffer"_qs, Value(QString())},
                                    {u"Sn"_qs, Value(false)}});
    m_qryNorm = newQuery(kLines, {{u"Klijent"_qs, Value(firm)}, {u"Magacin"_qs, Value(QString())},
                                  {u"Sifra"_qs, Value(QString())}});
    m_dsArt = newCursor(m_qryArt);
    m_dsNorm = newCursor(m_qryNorm, u"normativ"_qs);
}

TNorma::~TNorma() = default;

void TNorma::create()
{
    if (m_created)
        return;
    m_created = true;
    const int h = height();
    LabelLook bold;
    gui::named(newLabel(this, u"Objekat"_qs, {4, h - 28}, {56, 20}, bold), "LblObjekat");
    m_btnOdaberi =
        gui::newButton(this, u"Odaberi"_qs, {64, h - 28}, {72, 22}, u"8.MS Sans Serif Bold",
                       "BtnOdaberi", [this] { objOdaberi(m_treeObj->currentItem()); });
    m_infObjekat = gui::named(newLabel(this, QString(), {140, h - 28}, {240, 20}, bold), "InfObjekat");
    m_infObjekat->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_chkNormativ = gui::named(newCheck(this, u"Normirani"_qs, {384, h - 28}, {90, 20}), "ChkNormativ");
    m_chkNormativ->setFont(gui::platformFont(u"8.MS Sans Serif Bold"));
    m_edtSearch = gui::named(new gui::TEditString(this, {478, h - 28}, {220, 22}), "EdtSearch");
    m_edtSearch->setFont(gui::platformFont(u"10.MS Sans Serif"));
    m_edtSearch->setLength(50);
    m_edtSearch->create();
    // True: the field may always be left.
    m_edtSearch->valid = makeBlock([this](std::span<const Value>) { return Value(trazi()); });
    gui::named(newIcon(this, 653, {704, h - 34}, [this] { trazi(); }, {32, 32}), "IcoSearch");
    gui::named(newIcon(this, 652, {740, h - 34}, [this] { normPrnAll(); }, {32, 32}), "IcoPrnAll");

    m_treeObj = gui::named(new QTreeWidget(this), "TreeObj");
    m_treeObj->setFont(gui::platformFont(u"8.MS Sans Serif"));
    m_treeObj->setHeaderHidden(true);
    m_treeObj->setRootIsDecorated(true);
    gui::placeChild(m_treeObj, {4, h - 300}, {240, 260});
    connect(m_treeObj, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem *item) { objOdaberi(item); });

    m_brwArt = gui::named(newGrid(this, m_dsArt,
                                  {u"RED"_qs,
                                   {u"id"_qs, u"sifra"_qs, u"naziv"_qs, u"jm"_qs, u"cena"_qs, u"norm"_qs},
                                   {6, 6, 30, 3, Value(u"999,999.99"_qs), Value()}},
                                  {248, h - 300}, {540, 260}),
                          "BrwArt");
    m_brwArt->footter = false;
    m_brwArt->itemMarked = block([this](std::span<const Value>) { artOdaberi(); });
    m_brwArt->create();
    m_brwArt->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_infArtikal = gui::named(newLabel(this, QString(), {4, h - 336}, {620, 20}, bold), "InfArtikal");
    m_infArtikal->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    const std::pair<const char *, std::pair<int, void (TNorma::*)()>> icons[] = {
        {"IcoAdd", {701, &TNorma::normAdd}},       {"IcoUpd", {702, &TNorma::normUpd}},
        {"IcoDel", {703, &TNorma::normDel}},       {"IcoDelAll", {706, &TNorma::normDelAll}},
        {"IcoPrn", {652, &TNorma::normPrn}}};
    int x = 632;
    for (const auto &[name, icon] : icons) {
        auto run = icon.second;
        gui::named(newIcon(this, icon.first, {x, h - 340}, [this, run] { (this->*run)(); }, {28, 28}), name);
        x += 31;
    }

    m_brwNorm = gui::named(newGrid(this, m_dsNorm,
                                   {u"BLUE"_qs,
                                    {u"magacin"_qs, u"id"_qs, u"sifra"_qs, u"naziv"_qs, u"jm"_qs,
                                     u"kol"_qs, u"cena"_qs, u"iznos"_qs},
                                    {3, 6, 6, 30, 3, Value(u"999,999.999999"_qs),
                                     Value(u"999,999.99"_qs), Value(u"999,999.99"_qs)}},
                                   {4, 4}, {784, h - 348}),
                           "BrwNorm");
    m_brwNorm->footter = true;
    m_brwNorm->keyBoard = block([this](std::span<const Value> a) { normKey(keyOf(a)); });
    m_brwNorm->create();
    m_brwNorm->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    setTabOrder(m_btnOdaberi, m_treeObj);
    setTabOrder(m_treeObj, m_chkNormativ);
    setTabOrder(m_chkNormativ, m_edtSearch);
    setTabOrder(m_edtSearch, m_brwArt);
    setTabOrder(m_brwArt, m_brwNorm);
    onFormLoad();
}

void TNorma::onFormLoad()
{
    const QString firm = currentFirm();
    m_treeObj->clear();
    const Result<ResultPtr> groups = shownQuery(nullptr, kGroups, {firm});
    for (int g = 0; groups && g < groups.value()->rows(); ++g) {
        const TResult &kinds = *groups.value();
        auto *group = new QTreeWidgetItem(m_treeObj->invisibleRootItem(),
                                          {fitted(textOf(kinds, g, u"naziv"_qs), 30)});
        const Result<ResultPtr> read =
            shownQuery(nullptr, kObjects, {firm, textOf(kinds, g, u"vid"_qs)});
        if (!read)
            break;
        const TResult &objects = *read.value();
        for (int o = 0; o < objects.rows(); ++o) {
            QStringList record;
            for (const char *f : kFields)
                record << textOf(objects, o, QString::fromLatin1(f).toLower());
            auto *leaf = new QTreeWidgetItem(group, {fitted(record[0] + u' ' + record[1], 30)});
            leaf->setData(0, Qt::UserRole, record);
        }
    }
    m_treeObj->expandAll();
}

void TNorma::objOdaberi(QTreeWidgetItem *item)
{
    if (!item || !item->data(0, Qt::UserRole).isValid())
        return;
    const QStringList record = item->data(0, Qt::UserRole).toStringList();
    TType *tmb = TType::from(m_tmb);
    for (int i = 0; i < 5; ++i)
        tmb->set(QString::fromLatin1(kFields[i]), Value(record.value(i)));
    m_infObjekat->setText(QString(record.value(0) + u' ' + record.value(1)).trimmed());
    m_infArtikal->clear();
    m_edtSearch->setData(Value(QString()));
    setQueryParam(m_qryArt, u"Maska", Value(record.value(4)));
    setQueryParam(m_qryArt, u"Magacin", Value(record.value(0)));
    setQueryParam(m_qryArt, u"Buffer", Value(QString()));
    setQueryParam(m_qryArt, u"Sn", Value(m_chkNormativ->isChecked()));
    m_dsArt->refresh();
}

void TNorma::artOdaberi()
{
    if (m_dsArt->rowCount() == 0)
        return;
    m_infArtikal->setText(u"Sifra:" + m_dsArt->get(Value(u"sifra"_qs)).text() + u" Naziv:" +
                          cursorText(*m_dsArt, u"naziv"_qs) + u" Jm:" + m_dsArt->get(Value(u"jm"_qs)).text());
    setQueryParam(m_qryNorm, u"Magacin", Value(objectCode()));
    setQueryParam(m_qryNorm, u"Sifra", m_dsArt->get(Value(u"id"_qs)));
    m_dsNorm->refresh();
    suma();
}

bool TNorma::trazi()
{
    setQueryParam(m_qryArt, u"Buffer", Value(m_edtSearch->getData().text().trimmed()));
    setQueryParam(m_qryArt, u"Sn", Value(m_chkNormativ->isChecked()));
    m_dsArt->refresh();
    return true;
}

// A line without a stock price adds nothing to the total.
void TNorma::suma()
{
    double sum = 0;
    const int col = m_dsNorm->colPos(u"iznos"_qs);
    for (int r = 1; col > 0 && r <= m_dsNorm->rowCount(); ++r)
        sum += m_dsNorm->cell(r, col).number();
    m_total = roundMoney(sum, 2);
    if (m_dsNorm->rowCount() > 0 && m_dsNorm->eof())
        m_dsNorm->goTop();
    m_brwNorm->setCaption(u"F"_qs, u"iznos"_qs, Value(m_total));
}

void TNorma::normKey(int key)
{
    switch (key) {
    case gui::key::Enter: normAdd(); break;
    case gui::key::Insert: normUpd(); break;
    case gui::key::Delete: normDel(); break;
    case gui::key::ShiftDelete: normDelAll(); break;
    default: break;
    }
}

QString TNorma::objectCode() const
{
    return tmbText(m_tmb, u"Sifra");
}

void TNorma::setProductMark(bool on)
{
    m_dsArt->set(u"norm"_qs, Value(on));
    m_brwArt->refreshAll();
}

void TNorma::normAdd()
{
    if (m_dsArt->rowCount() > 0) {
        const Value product = m_dsArt->get(Value(u"id"_qs));
        const Value args[] = {windowValue(desktop()), windowValue(this), Value(u"I"_qs),
                              Value(objectCode()), product};
        const Value rec = normLineDialog(args);
        if (!rec.isNil()) {
            TType *t = TType::from(rec);
            t->set(u"Klijent", Value(currentFirm()));
            t->set(u"Magacin", Value(objectCode()));
            t->set(u"Sifra", product);
            if (m_dsNorm->append(rec)) {
                setProductMark(true);
                suma();
            } else {
                gui::warning(u"Neuspeo pokusaj unosa stavke Normativa."_qs);
            }
        }
    }
    m_brwNorm->setFocus();
}

void TNorma::normUpd()
{
    if (m_dsNorm->rowCount() > 0) {
        const Value args[] = {windowValue(desktop()), windowValue(this), Value(u"U"_qs),
                              Value(objectCode()), m_dsArt->get(Value(u"id"_qs)),
                              m_dsNorm->get(Value(u"magacin"_qs)), m_dsNorm->get(Value(u"id"_qs))};
        const Value rec = normLineDialog(args);
        if (!rec.isNil()) {
            if (m_dsNorm->update(rec))
                suma();
            else
                gui::warning(u"Neuspeo pokusaj ispravke stavke Normativa."_qs);
        }
    }
    m_brwNorm->setFocus();
}

void TNorma::normDel()
{
    if (m_dsNorm->rowCount() > 0 &&
        gui::ask(u"Obrisati artikal [" + m_dsNorm->get(Value(u"sifra"_qs)).text() + u"] " +
                     cursorText(*m_dsNorm, u"naziv"_qs) + u" ?",
                 QStringLiteral("Paznja"), this)) {
        if (m_dsNorm->remove()) {
            if (m_dsNorm->rowCount() == 0)
                setProductMark(false);
            suma();
        } else {
            gui::warning(u"Neuspeo pokusaj brisanja stavke Normativa."_qs);
        }
    }
    m_brwNorm->setFocus();
}

// All lines go in one statement: either every line of the product is deleted or none.
void TNorma::normDelAll()
{
    if (m_dsNorm->rowCount() > 0 &&
        gui::ask(u"Obrisati normativ za [" + m_dsArt->get(Value(u"sifra"_qs)).text() + u"] " +
                     cursorText(*m_dsArt, u"naziv"_qs) + u" ?",
                 QStringLiteral("Paznja"), this)) {
        if (m_dsNorm->zap()) {
            setProductMark(false);
            suma();
        } else {
            gui::warning(u"Neuspeo pokusaj brisanja Normativa."_qs);
        }
    }
    m_brwNorm->setFocus();
}

void TNorma::print(const QString &sifra)
{
    const Value params = makeRecord({{u"Objekat"_qs, Value(objectCode())}, {u"Sifra"_qs, Value(sifra)}});
    gui::callDeliverable(this, u"REPORT"_qs, u"VIEWREPORT"_qs,
                         {Value(u"NORMATIV"_qs), Value(u"0"_qs), params, windowValue(this)});
}

void TNorma::normPrn()
{
    if (m_dsNorm->rowCount() > 0)
        print(m_dsArt->get(Value(u"id"_qs)).text());
}

void TNorma::normPrnAll()
{
    if (m_dsArt->rowCount() > 0)
        print(u"*"_qs);
}

namespace {

template <void (TNorma::*run)()> Value method(TNorma &w, std::span<const Value>)
{
    (w.*run)();
    return Value();
}

const DynTable<TNorma> &bindings()
{
    static const DynTable<TNorma> table(
        {{"DsArt", [](const TNorma &w) { return Value(ObjectPtr(w.products()->shared_from_this())); }, nullptr},
         {"DsNorm", [](const TNorma &w) { return Value(ObjectPtr(w.lines()->shared_from_this())); }, nullptr}},
        {{"Create",
          [](TNorma &w, std::span<const Value>) {
              w.create();
              return objectValue(&w);
          }},
         {"OnFormLoad", method<&TNorma::onFormLoad>},
         {"ObjOdaberi",
          [](TNorma &w, std::span<const Value> a) {
              w.objOdaberi(sifarnik::treeItemArg(w.tree(), a.empty() ? Value() : a[0]));
              return Value();
          }},
         {"ArtOdaberi", method<&TNorma::artOdaberi>},
         {"Trazi", [](TNorma &w, std::span<const Value>) { return Value(w.trazi()); }},
         {"NormKey",
          [](TNorma &w, std::span<const Value> a) {
              w.normKey(a.empty() ? 0 : a[0].toInt());
              return Value();
          }},
         {"NormAdd", method<&TNorma::normAdd>},
         {"NormUpd", method<&TNorma::normUpd>},
         {"NormDel", method<&TNorma::normDel>},
         {"NormDelAll", method<&TNorma::normDelAll>},
         {"NormPrn", method<&TNorma::normPrn>},
         {"NormPrnAll", method<&TNorma::normPrnAll>}});
    return table;
}

} // namespace

bool TNorma::getMember(QStringView name, Value &out) const
{
    if (name.compare(u"TMb", Qt::CaseInsensitive) == 0) {
        out = m_tmb;
        return true;
    }
    if (name.compare(u"QryArt", Qt::CaseInsensitive) == 0) {
        out = m_qryArt;
        return true;
    }
    if (name.compare(u"QryNorm", Qt::CaseInsensitive) == 0) {
        out = m_qryNorm;
        return true;
    }
    return bindings().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TNorma::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::normativ
