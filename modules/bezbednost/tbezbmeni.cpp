#include "modules/bezbednost/tbezbmeni.h"

#include "modules/bezbednost/bezbednostdb.h"
#include "modules/bezbednost/formparts.h"
#include "modules/bezbednost/listparts.h"
#include "modules/sifarnik/formkit.h"

#include "db/pgquery.h"
#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "db/tresult.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/icons.h"
#include "gui/membername.h"
#include "gui/tdsbrowse.h"
#include "gui/ticon.h"
#include "gui/widgetpart.h"
#include "platform/codeblock.h"
#include "platform/dyncall.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/modalservice.h"

#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>

namespace zpv::bezbednost {

namespace {

struct MenuRow
{
    int sifra = 0;
    QString naziv;
    QString tip;
    bool submeni = false;
};

// A refused read is shown and gives no rows.
QList<MenuRow> readLevel(const BoundStatement &sql)
{
    QList<MenuRow> rows;
    const auto read = shownQuery(nullptr, sql.text, sql.params);
    if (!read)
        return rows;
    const TResult &r = *read.value();
    for (int row = 0; row < r.rows(); ++row)
        rows.push_back({r.fieldGet(Value("sifra"), row + 1).toInt(),
                        r.fieldGet(Value("naziv"), row + 1).text(),
                        r.fieldGet(Value("tip"), row + 1).text().trimmed(),
                        r.fieldGet(Value("submeni"), row + 1).logical()});
    return rows;
}

QString code5(int code)
{
    return QString::number(code).rightJustified(5, u' ');
}

} // namespace

TBezbMeni::TBezbMeni(QWidget *owner, const Value &group) : TBezbMeni(owner)
{
    if (const TType *g = TType::from(group))
        TType::from(m_inpParam)->setData(g->getData());
    create();
}

TBezbMeni::TBezbMeni(QWidget *owner)
    : gui::TDialog(owner, {270, 214}, {692, 400}), m_inpParam(TType::newObject())
{
    setClassName(QStringLiteral("TBezbMeni"));
    setTitle(QStringLiteral("Meniji - Grupe"));
    setFont(gui::platformFont(u"8.Arial"));
    m_menuBar = new QMenuBar(this);
    m_menuBar->setGeometry(0, 0, 692, 22);
    m_tree = gui::named(itemTree(this, {8, 8}, {300, 324}), "Tree");
    m_icoAdd =
        gui::named(sifarnik::newIcon(this, 661, {312, 268}, [this] { add(); }, {32, 32}), "IcoAdd");
    m_icoDel =
        gui::named(sifarnik::newIcon(this, 660, {312, 220}, [this] { del(); }, {32, 32}), "IcoDel");

    m_qry = queryObject({u"select m.sifra, m.naziv, g.status, g.oid",
                         u"from (select * from korisnik_grupa_meni where grupa=$GRUPA #OID) g",
                         u"left outer join meniji m on m.sifra=g.meni", u"order by g.meni;"});
    TQuery::from(m_qry)->setParam(u"GRUPA", QString());
    m_ds = TPgTable::create(nullptr, m_qry, QStringLiteral("root.korisnik_grupa_meni"));
    m_brw = listGrid(this, m_ds, {348, 8}, {296, 324},
                     {QStringLiteral("GRAY"), 8,
                      {QStringLiteral("sifra"), QStringLiteral("status"), QStringLiteral("naziv")},
                      Value::list(QStringLiteral("99999"), QString(), 30)});
    m_icoUpd =
        gui::named(sifarnik::newIcon(this, 702, {652, 268}, [this] { upd(); }, {32, 32}), "IcoUpd");
    m_icoTest = gui::named(sifarnik::newIcon(this, 657, {652, 220}, [this] { test(); }, {32, 32}),
                           "IcoTest");
    setTabOrder(m_tree, m_icoAdd);
    setTabOrder(m_icoAdd, m_icoDel);
    setTabOrder(m_icoDel, m_brw);
    setTabOrder(m_brw, m_icoUpd);
    setTabOrder(m_icoUpd, m_icoTest);
}

void TBezbMeni::create()
{
    const TType *in = TType::from(m_inpParam);
    m_grupa = in->get(u"sifra").text();
    m_naziv = in->get(u"naziv").text();
    onFormLoad();
}

void TBezbMeni::onFormLoad()
{
    setTitle(u'[' + m_grupa + QStringLiteral("] ") + m_naziv.trimmed() + QStringLiteral(" - Grupni meni"));
    m_tree->hide();
    load();
    m_tree->show();
    TQuery::from(m_qry)->setParam(u"GRUPA", m_grupa);
    m_ds->refresh();
}

void TBezbMeni::load()
{
    m_tree->clear();
    loadLevel(nullptr, 0);
}

namespace {

const DynTable<TBezbMeni> &names()
{
    static const DynTable<TBezbMeni> table(
        {{"InpParam", [](const TBezbMeni &w) { return w.inpParam(); }, nullptr},
         {"Qry", [](const TBezbMeni &w) { return w.query(); }, nullptr},
         {"Ds", [](const TBezbMeni &w) { return Value(ObjectPtr(w.dataSet())); }, nullptr},
         {"Brw", [](const TBezbMeni &w) { return objectValue(w.browse()); }, nullptr}},
        {{"Create", gui::createCall<TBezbMeni>},
         {"OnFormLoad", dynCall<&TBezbMeni::onFormLoad>},
         {"Load", dynCall<&TBezbMeni::load>},
         // (parent node, code, name): a top-level submenu node with its items.
         {"SubLoad", [](TBezbMeni &w, std::span<const Value> a) {
              w.subLoad(nullptr, arg(a, 1).toInt(), arg(a, 2).text());
              return Value();
          }},
         {"Add", dynCall<&TBezbMeni::add>},
         {"Upd", dynCall<&TBezbMeni::upd>},
         {"Del", dynCall<&TBezbMeni::del>},
         {"Test", dynCall<&TBezbMeni::test>},
         // (code, name): the preview submenu of that menu row.
         {"SubTest", [](TBezbMeni &w, std::span<const Value> a) {
              return gui::partValue(w.subTest(arg(a, 0).toInt(), arg(a, 1).text()), "XbpMenu");
          }}});
    return table;
}

} // namespace

bool TBezbMeni::getMember(QStringView name, Value &out) const
{
    return names().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TBezbMeni::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return names().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

void TBezbMeni::loadLevel(QTreeWidgetItem *parent, int pripada)
{
    const BoundStatement sql = boundStatement(sifarnik::newQuery(
        {"select m.*, case when s.submeni is not null then true else false end as submeni",
         "from (select * from meniji where pripada=$PRIPADA) m",
         "left outer join (select pripada, count(*) as submeni from meniji group by pripada) s",
         "on s.pripada=m.sifra", "order by poredak;"},
        {{"PRIPADA", Value(pripada)}}));
    for (const MenuRow &row : readLevel(sql)) {
        if (row.submeni) {
            subLoad(parent, row.sifra, row.naziv);
            continue;
        }
        int picture = 0;
        QString caption = u'[' + code5(row.sifra) + QStringLiteral("] ") + row.naziv.leftJustified(30, u' ', true);
        if (row.tip == u"M")
            picture = 601;
        else if (row.tip == u"B" || row.tip == u"D")
            picture = 604;
        else if (row.tip == u"S" && parent) {
            picture = 602;
            caption = u'[' + code5(row.sifra) + QStringLiteral("] ") + QString(30, u'-');
        }
        if (!picture)
            continue;
        auto *item = parent ? new QTreeWidgetItem(parent, {caption}) : new QTreeWidgetItem(m_tree, {caption});
        item->setIcon(0, gui::icon(picture));
        item->setData(0, Qt::UserRole, row.sifra);
    }
}

void TBezbMeni::subLoad(QTreeWidgetItem *parent, int code, const QString &name)
{
    const QString caption = QString(u'[' + code5(code) + QStringLiteral("] ") + name).leftJustified(30, u' ', true);
    auto *item = parent ? new QTreeWidgetItem(parent, {caption}) : new QTreeWidgetItem(m_tree, {caption});
    item->setIcon(0, gui::icon(601));
    item->setData(0, Qt::UserRole, code);
    loadLevel(item, code);
}

void TBezbMeni::add()
{
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item)
        return;
    const int code = item->data(0, Qt::UserRole).toInt();
    addRightFor(*m_ds, m_tree, QStringLiteral("sifra"), QString::number(code),
                QStringLiteral("Grupa već ima pravo za ovu stavku menija."),
                Value::list(QStringLiteral("grupa"), QStringLiteral("meni"), QStringLiteral("status")),
                Value::list(m_grupa, code, false));
}

void TBezbMeni::upd()
{
    if (m_ds->rowCount() == 0)
        return;
    m_ds->update(Value::list(QStringLiteral("status")),
                 Value::list(!m_ds->get(Value(QStringLiteral("status"))).logical()));
}

void TBezbMeni::del()
{
    if (m_ds->rowCount() == 0)
        return;
    m_ds->remove();
}

void TBezbMeni::test()
{
    m_menuBar->clear();
    fillPreview(m_menuBar, 0, true);
}

// The rows a group sees under one parent: active and not forbidden; a hidden row takes
// everything below it along, since its children are never read.
void TBezbMeni::fillPreview(QWidget *menu, int pripada, bool bar)
{
    const BoundStatement sql = boundStatement(sifarnik::newQuery(
        {"select m.*, case when s.submeni is not null then true else false end as submeni",
         "from (select * from meniji where pripada=$PRIPADA) m",
         "left outer join korisnik_grupa_meni g on g.grupa=$GRUPA and g.meni=m.sifra",
         "left outer join (select pripada, count(*) as submeni from meniji group by pripada) s",
         "on s.pripada=m.sifra", "where m.status and (g.status is null or g.status)",
         "order by m.poredak;"},
        {{"PRIPADA", Value(pripada)}, {"GRUPA", m_grupa}}));
    for (const MenuRow &row : readLevel(sql)) {
        if (row.submeni) {
            QMenu *sub = subTest(row.sifra, row.naziv.trimmed());
            if (bar)
                static_cast<QMenuBar *>(menu)->addMenu(sub);
            else
                static_cast<QMenu *>(menu)->addMenu(sub);
        } else if (!bar && row.tip == u"S") {
            static_cast<QMenu *>(menu)->addSeparator();
        } else if (bar) {
            static_cast<QMenuBar *>(menu)->addAction(row.naziv.trimmed());
        } else {
            static_cast<QMenu *>(menu)->addAction(row.naziv.trimmed());
        }
    }
}

QMenu *TBezbMeni::subTest(int code, const QString &name)
{
    auto *menu = new QMenu(name, m_menuBar);
    fillPreview(menu, code, false);
    return menu;
}

} // namespace zpv::bezbednost
