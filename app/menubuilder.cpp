#include "app/menubuilder.h"

#include "db/pgquery.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "gui/arkon/tquery.h"
#include "gui/talert.h"
#include "gui/timagemenu.h"
#include "platform/codeblock.h"
#include "platform/eventlog.h"

#include <QMenuBar>
#include <QSet>

namespace zpv::shell {

namespace {

constexpr int kMaxMenuDepth = 16;

QString menuQuery()
{
    return QStringLiteral(
        "select m.*, case when s.submeni is not null then true else false end as submeni\r\n"
        "from (select *\r\n"
        "from view_korisnik_grupa_meni\r\n"
        "where pripada=$PRIPADA) m\r\n"
        "left outer join (select pripada, count(*) as submeni from view_korisnik_grupa_meni "
        "group by pripada) s on s.pripada=m.sifra\r\n"
        "order by m.poredak;\r\n");
}

} // namespace

QList<MenuRow> viewMenuRows(int pripada)
{
    QList<MenuRow> rows;
    auto pg = defaultConnection();
    if (!pg)
        return rows;
    const Value query = TQuery::newObject();
    TQuery *q = TQuery::from(query);
    q->setQuery(menuQuery());
    q->setParam(u"Pripada", pripada);
    ResultPtr r = PGUSE(pg.get(), query);
    for (int row = 0; r && row < r->rows(); ++row) {
        auto get = [&](const char *name) { return r->fieldGet(Value(name), row + 1); };
        auto text = [&](const char *name) { return get(name).text(); };
        MenuRow m;
        m.sifra = get("sifra").toInt();
        m.pripada = get("pripada").toInt();
        m.naziv = text("naziv").trimmed();
        m.tip = text("tip").trimmed();
        m.lib = text("lib");
        m.interfejs = text("interfejs");
        m.plista = text("plista");
        m.submeni = get("submeni").logical();
        rows << m;
    }
    PGCLOSE(r);
    return rows;
}

namespace {

void addItems(QWidget *target, int pripada, const std::function<void(const MenuAction &)> &run, QSet<int> &visited,
              int depth)
{
    // The bar's items are drawn by the platform; every submenu is an image menu whose items
    // it draws itself, without pictures.
    auto *bar = qobject_cast<QMenuBar *>(target);
    auto *menu = qobject_cast<gui::TImageMenu *>(target);
    auto addRecord = [menu](const Value &caption, const Value &block, int style) {
        menu->addItem(Value::list(caption, block, style, gui::TImageMenu::kOwnerDrawn));
        return menu->actions().constLast();
    };
    for (const MenuRow &row : viewMenuRows(pripada)) {
        if (visited.contains(row.sifra))
            continue; // a cycle in the rows' parents
        visited.insert(row.sifra);
        if (row.submeni && depth < kMaxMenuDepth) {
            auto *sub = newSubMenu(target, row.naziv);
            addItems(sub, row.sifra, run, visited, depth + 1);
            if (bar)
                bar->addMenu(sub);
            else
                addRecord(objectValue(sub), Value(), 0);
            continue;
        }
        if (row.tip == u"S") {
            if (menu)
                addRecord(Value(), Value(), gui::TImageMenu::kSeparatorStyle);
            continue;
        }
        if (row.tip != u"M" && row.tip != u"B" && row.tip != u"D")
            continue;
        Result<MenuAction> prepared = row.tip == u"M" ? Result<MenuAction>(MenuAction())
                                                      : prepareMenuAction(row);
        Value block;
        if (prepared && row.tip != u"M")
            block = makeBlock([run, action = prepared.value()](std::span<const Value>) {
                run(action);
                return Value();
            });
        QAction *a = nullptr;
        if (bar) {
            a = bar->addAction(QString(row.naziv).replace(u'~', u'&'));
            if (!block.isNil())
                QObject::connect(a, &QAction::triggered, bar, [block] { evalValue(block); });
        } else {
            a = addRecord(row.naziv, block, 0);
        }
        if (!prepared) {
            // One bad row never stops the menu: it is shown disabled and logged.
            a->setEnabled(false);
            a->setToolTip(prepared.error().message);
            eventLog().write(EventLog::Type::Warning, prepared.error().message + u' '
                                                          + prepared.error().detail);
        }
    }
}

} // namespace

void runMenuItem(QWidget *owner, const MenuAction &action)
{
    const Result<Value> r = runMenuAction(action);
    if (r)
        return;
    if (!r.error().detail.isEmpty())
        eventLog().write(EventLog::Type::Error, r.error().detail);
    if (!action.block)
        gui::myMsgBox(owner, gui::msg::Error, r.error().message);
}

gui::TImageMenu *newSubMenu(QWidget *parent, const QString &caption)
{
    auto *sub = new gui::TImageMenu(parent);
    sub->barText = QString(caption).remove(u'~'); // the mnemonic mark means nothing there
    sub->setTitleText(caption);
    sub->create();
    return sub;
}

void addMenuItems(QWidget *target, int pripada, const std::function<void(const MenuAction &)> &run)
{
    QSet<int> visited;
    addItems(target, pripada, run, visited, 0);
}

} // namespace zpv::shell
