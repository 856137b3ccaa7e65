#include "modules/klijenti/tklipostavka.h"

#include "db/tpgtable.h"
#include "db/tresult.h"
#include "gui/arkon/ttype.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/ticon.h"
#include "modules/klijenti/klijentidialogs.h"
#include "modules/klijenti/klijentirows.h"
#include "modules/klijenti/klijentirules.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"

#include <QListWidget>
#include <QSet>
#include <QTreeWidget>

namespace zpv::klijenti {

using namespace sifarnik;

namespace {

// $1 the firm, $2 the parent unit.
const QString kUnits =
    QStringLiteral("select m.sifra, m.naziv, m.adresa, m.mesto, m.nadredjena, m.tip, case when "
                   "s.suboj is not null then true else false end as suboj "
                   "from (select * from oj where entitet='I' and id=$1 and nadredjena=$2) m "
                   "left outer join (select nadredjena, count(*) as suboj from oj where "
                   "entitet='I' and id=$1 group by nadredjena) s on s.nadredjena=m.sifra "
                   "order by sifra");

// $1 the firm.
const QString kRootUnit = QStringLiteral(
    "select * from oj where entitet='I' and id=$1 and (sifra='000' or sifra='00000')");
const QString kMakeRoot =
    QStringLiteral("insert into oj (entitet,id,naziv,adresa,mesto,nadredjena,tip) "
                   "select 'I' as entitet, sifra as id, 'Firma' as naziv, adresa, mesto, '' as "
                   "nadredjena, 'FR' as tip "
                   "from klijenti where sifra=$1");
const QStringList kUnitsOfFirm = {"select *, oid", "from oj", "where entitet='I' and id=$KLIJENT #OID;"};
const QStringList kUnitOfFirm = {"select *, oid", "from oj",
    "where entitet='I' and id=$KLIJENT and sifra=$SIFRA #OID;"};
// $1 the firm, $2 the unit.
const QString kDeleteUnit =
    QStringLiteral("delete from oj where entitet='I' and id=$1 and sifra=$2");

// Chains deeper than this are broken data, not an organisation.
constexpr int kMaxDepth = 64;

QTreeWidget *newTree(QWidget *parent, QPoint lowerLeft, QSize size)
{
    auto *tree = new QTreeWidget(parent);
    tree->setHeaderHidden(true);
    tree->setFont(gui::platformFont(u"8.Tahoma Bold"));
    tree->setRootIsDecorated(true);
    tree->setFocusPolicy(Qt::StrongFocus);
    gui::placeChild(tree, lowerLeft, size);
    return tree;
}

QListWidget *newList(QWidget *parent, QPoint lowerLeft, QSize size)
{
    auto *list = new QListWidget(parent);
    list->setFont(gui::platformFont(u"8.Courier New CE"));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gui::placeChild(list, lowerLeft, size);
    return list;
}

} // namespace

TKliPostavka::TKliPostavka(QWidget *owner, QPoint lowerLeft, QSize outer)
    : gui::TDialog(owner, lowerLeft, outer)
{
    setClassName(QStringLiteral("TKliPostavka"));
    setTitle(QStringLiteral("Postavka Klijent-a"));
    setFont(gui::platformFont(u"8.Arial"));
    m_inpParam = TType::newObject();
}

TKliPostavka::~TKliPostavka() = default;

QString TKliPostavka::firm() const
{
    return text(m_inpParam, u"Sifra").trimmed();
}

void TKliPostavka::create()
{
    if (m_created)
        return;
    m_created = true;
    m_grpOj = gui::named(new ListBar(this, QStringLiteral("Organizacione jedinice"), {4, 408}, {260, 32},
                          "8.MS Sans Serif Bold"), "GrpOj");
    gui::named(newIcon(m_grpOj, 701, {176, 4}, [this] { ojAdd(); }), "IcoOjAdd");
    gui::named(newIcon(m_grpOj, 702, {204, 4}, [this] { ojUpd(); }), "IcoOjUpd");
    gui::named(newIcon(m_grpOj, 703, {232, 4}, [this] { ojDel(); }), "IcoOjDel");
    m_treeOj = gui::named(newTree(this, {4, 156}, {260, 252}), "TreeOj");
    m_lstOj = gui::named(newList(this, {4, 4}, {260, 148}), "LstOj");
    m_grpObj = gui::named(new ListBar(this, QStringLiteral("Objekti"), {268, 408}, {360, 32}, "8.MS Sans Serif Bold"), "GrpObj");
    gui::named(newIcon(m_grpObj, 701, {276, 4}, [this] { objAdd(); }), "IcoObjAdd");
    gui::named(newIcon(m_grpObj, 702, {304, 4}, [this] { objUpd(); }), "IcoObjUpd");
    gui::named(newIcon(m_grpObj, 703, {332, 4}, [this] { objDel(); }), "IcoObjDel");
    m_treeObj = gui::named(newTree(this, {268, 156}, {360, 252}), "TreeObj");
    m_lstObj = gui::named(newList(this, {268, 4}, {360, 148}), "LstObj");
    connect(m_treeOj, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *item) { odaberi(item); });
    connect(m_treeObj, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *item) { odaberiObj(item); });
    onFormLoad();
}

void TKliPostavka::onFormLoad()
{
    const auto root = runQuery(kRootUnit, {firm()});
    if (root && root->rows() == 0) {
        gui::warning(
            QStringLiteral(
                "Osnovna organizaciona jedinica ne postoji.\r\nProgram će izvršiti otvaranje."),
            kAttention);
        const auto made = runQuery(kMakeRoot, {firm()});
        if (made)
            gui::inform(QStringLiteral("Osnovna organizaciona jedinica uspešno uneta"), kAttention);
        else
            gui::warning(QStringLiteral("Greška prilikom otvaranja osnovne organizacione jedinice"),
                         kAttention);
    }
    load();
}

Value TKliPostavka::itemData(const QTreeWidgetItem *item) const
{
    return item ? m_values.value(item->data(0, Qt::UserRole).toInt()) : Value();
}

void TKliPostavka::setItemData(QTreeWidgetItem *item, const Value &pairs)
{
    const int key = m_nextKey++;
    m_values.insert(key, pairs);
    item->setData(0, Qt::UserRole, key);
}

QList<Value> TKliPostavka::units(const QString &parent) const
{
    return rowPairs(kUnits, {firm(), parent});
}

QTreeWidgetItem *TKliPostavka::unitItem(QTreeWidgetItem *parent, const Value &pairs)
{
    const Value rec = pairsToRecord(pairs);
    auto *item = new QTreeWidgetItem(parent);
    item->setText(0, unitCaption(text(rec, u"sifra"), text(rec, u"tip"), text(rec, u"naziv")));
    setItemData(item, pairs);
    return item;
}

void TKliPostavka::load()
{
    m_treeOj->clear();
    QSet<QString> seen;
    for (const Value &pairs : units(QString())) {
        if (member(pairsToRecord(pairs), u"suboj").logical())
            subLoad(m_treeOj->invisibleRootItem(), pairs, seen, 0);
        else
            unitItem(m_treeOj->invisibleRootItem(), pairs);
    }
}

void TKliPostavka::subLoad(QTreeWidgetItem *parent, const Value &pairs, QSet<QString> &seen, int depth)
{
    const QString code = text(pairsToRecord(pairs), u"sifra").trimmed();
    // A chain that comes back to a unit already loaded stops there.
    if (seen.contains(code) || depth > kMaxDepth)
        return;
    seen.insert(code);
    QTreeWidgetItem *item = unitItem(parent, pairs);
    for (const Value &child : units(code)) {
        if (member(pairsToRecord(child), u"suboj").logical())
            subLoad(item, child, seen, depth + 1);
        else if (!seen.contains(text(pairsToRecord(child), u"sifra").trimmed()))
            unitItem(item, child);
    }
}

QTreeWidgetItem *TKliPostavka::findTreeItem(QTreeWidgetItem *parent, const QString &code) const
{
    for (int i = 0; parent && i < parent->childCount(); ++i) {
        QTreeWidgetItem *child = parent->child(i);
        const Value pairs = itemData(child);
        if (pairs.size() > 0 && pairs.at(0).at(1).toDisplayString().trimmed() == code.trimmed())
            return child;
        if (QTreeWidgetItem *found = findTreeItem(child, code))
            return found;
    }
    return nullptr;
}

void TKliPostavka::fillDetails(QListWidget *list, const Value &pairs)
{
    for (int i = 0; i < pairs.size(); ++i) {
        const Value v = pairs.at(i).at(1);
        list->addItem(detailLine(pairs.at(i).at(0).text(),
                                 v.isLogical() ? (v.logical() ? QStringLiteral(".T.") : QStringLiteral(".F."))
                                               : v.toDisplayString()));
    }
}

void TKliPostavka::ojAdd()
{
    QTreeWidgetItem *item = m_treeOj->currentItem();
    if (!item)
        return;
    const Value unit = pairsToRecord(itemData(item));
    const Value args[] = {sysMember(u"SysApp", u"DeskTop"), objectValue(this), Value("I"), Value(firm()),
                          Value(text(unit, u"sifra")), Value(text(unit, u"tip"))};
    const Value rec = unitDialog(args);
    if (rec.isNil())
        return;
    TType::from(rec)->set(u"Entitet", Value("I"));
    TType::from(rec)->set(u"Id", Value(firm()));
    const auto cursor = newCursor(newQuery(kUnitsOfFirm,
                                           {{"Klijent", Value(firm())}}),
                                  QStringLiteral("oj"));
    cursor->load();
    if (!cursor->append(rec)) {
        gui::warning(QStringLiteral("Neuspeo pokušaj unosa O.J.-a."), kAttention);
        return;
    }
    ValueList pairs;
    for (const char *name : {"sifra", "naziv", "adresa", "mesto", "nadredjena", "tip"})
        pairs.push_back(Value::list(Value(QString::fromLatin1(name)), cursor->get(Value(QString::fromLatin1(name)))));
    pairs.push_back(Value::list(Value("suboj"), Value(false)));
    unitItem(item, Value::array(std::move(pairs)));
    item->setExpanded(true);
}

void TKliPostavka::ojUpd()
{
    QTreeWidgetItem *item = m_treeOj->currentItem();
    if (!item)
        return;
    const Value old = pairsToRecord(itemData(item));
    const Value args[] = {sysMember(u"SysApp", u"DeskTop"), objectValue(this), Value("U"), Value(firm()),
                          Value(text(old, u"nadredjena")), Value(), Value(text(old, u"sifra"))};
    const Value rec = unitDialog(args);
    if (rec.isNil())
        return;
    const auto cursor = newCursor(newQuery(kUnitOfFirm,
                                           {{"Klijent", Value(firm())}, {"Sifra", Value(text(old, u"sifra"))}}),
                                  QStringLiteral("oj"));
    cursor->load();
    if (!cursor->update(rec)) {
        gui::warning(QStringLiteral("Neuspeo pokušaj ispravke O.J.-a."), kAttention);
        return;
    }
    if (text(rec, u"Nadredjena").trimmed() == text(old, u"nadredjena").trimmed()) {
        item->setText(0, unitCaption(cursor->get(Value("sifra")).toDisplayString(),
                                     cursor->get(Value("tip")).toDisplayString(),
                                     cursor->get(Value("naziv")).toDisplayString()));
        setItemData(item, cursorRow(*cursor));
        return;
    }
    load();
    if (QTreeWidgetItem *moved = findTreeItem(m_treeOj->invisibleRootItem(), text(rec, u"Sifra")))
        m_treeOj->setCurrentItem(moved);
}

void TKliPostavka::ojDel()
{
    QTreeWidgetItem *item = m_treeOj->currentItem();
    if (!item || item->childCount() > 0)
        return;
    const Value unit = pairsToRecord(itemData(item));
    if (!gui::ask(QStringLiteral("Obrisati [") + text(unit, u"sifra") + QStringLiteral("] ") +
                      text(unit, u"naziv").trimmed() + QStringLiteral(" ?"),
                  kAttention, this))
        return;
    const auto done = runQuery(kDeleteUnit, {firm(), text(unit, u"sifra")});
    if (done)
        delete item;
}

bool TKliPostavka::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"InpParam"))
        out = m_inpParam;
    else
        return gui::TDialog::getMember(name, out);
    return true;
}

bool TKliPostavka::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    result = Value();
    const std::pair<const char16_t *, std::function<void()>> methods[] = {
        {u"OnFormLoad", [this] { onFormLoad(); }}, {u"Load", [this] { load(); }},
        {u"OjAdd", [this] { ojAdd(); }},           {u"OjUpd", [this] { ojUpd(); }},
        {u"OjDel", [this] { ojDel(); }},           {u"ObjAdd", [this] { objAdd(); }},
        {u"ObjUpd", [this] { objUpd(); }},         {u"ObjDel", [this] { objDel(); }},
        // The marked unit and object, as a click on them does.
        {u"Odaberi", [this] { odaberi(m_treeOj ? m_treeOj->currentItem() : nullptr); }},
        {u"OdaberiObj", [this] { odaberiObj(m_treeObj ? m_treeObj->currentItem() : nullptr); }}};
    if (sameName(name, u"Create")) {
        result = gui::createCall(*this, args);
        return true;
    }
    for (const auto &[method, fn] : methods) {
        if (sameName(name, method)) {
            fn();
            return true;
        }
    }
    return gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::klijenti
