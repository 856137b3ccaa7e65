#include "gui/menubuilder.h"

#include "db/pgquery.h"
#include "db/shownquery.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "gui/arkon/tquery.h"
#include "gui/talert.h"
#include "gui/timagemenu.h"
#include "platform/codeblock.h"
#include "platform/eventlog.h"

#include <QHash>
#include <QMenuBar>
#include <QSet>

namespace zpv::gui {

namespace {

constexpr int kMaxMenuDepth = 16;

// The whole visible menu in one statement; the levels are taken apart here. A row is a submenu
// when visible rows hang under it.
const QString kMenuRows =
    QStringLiteral("select m.sifra, m.pripada, m.naziv, m.tip, m.lib, m.interfejs, m.plista\r\n"
                   "from view_korisnik_grupa_meni m\r\n"
                   "order by m.pripada, m.poredak;\r\n");

using MenuLevels = QHash<int, QList<MenuRow>>;

MenuLevels visibleMenu()
{
    MenuLevels levels;
    auto pg = defaultConnection();
    if (!pg)
        return levels;
    ResultPtr r = PGUSE(pg.get(), Value(kMenuRows));
    for (int row = 0; r && row < r->rows(); ++row) {
        MenuRow m;
        m.sifra = r->cell(row, 0).toInt();
        m.pripada = r->cell(row, 1).toInt();
        m.naziv = r->cell(row, 2).text().trimmed();
        m.tip = r->cell(row, 3).text().trimmed();
        m.lib = r->cell(row, 4).text();
        m.interfejs = r->cell(row, 5).text();
        m.plista = r->cell(row, 6).text();
        levels[m.pripada] << m;
    }
    PGCLOSE(r);
    for (QList<MenuRow> &level : levels)
        for (MenuRow &m : level)
            m.submeni = levels.contains(m.sifra);
    return levels;
}

} // namespace

QList<MenuRow> viewMenuRows(int pripada)
{
    return visibleMenu().value(pripada);
}

namespace {

void addItems(QWidget *target, int pripada, const MenuLevels &levels,
              const std::function<void(const MenuAction &)> &run, QSet<int> &visited, int depth)
{
    // The bar's items are drawn by the platform; every submenu is an image menu whose items
    // it draws itself, without pictures.
    auto *bar = qobject_cast<QMenuBar *>(target);
    auto *menu = qobject_cast<gui::TImageMenu *>(target);
    auto addRecord = [menu](const Value &caption, const Value &block, int style) {
        menu->addItem(Value::list(caption, block, style, gui::TImageMenu::kOwnerDrawn));
        return menu->actions().constLast();
    };
    for (const MenuRow &row : levels.value(pripada)) {
        if (visited.contains(row.sifra))
            continue; // a cycle in the rows' parents
        visited.insert(row.sifra);
        if (row.submeni && depth < kMaxMenuDepth) {
            auto *sub = newSubMenu(target, row.naziv);
            addItems(sub, row.sifra, levels, run, visited, depth + 1);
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
        Result<MenuAction> prepared =
            row.tip == u"M" ? Result<MenuAction>(MenuAction()) : prepareMenuAction(row);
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
            eventLog().write(EventLog::Type::Warning,
                             prepared.error().message + u' ' + prepared.error().detail);
        }
    }
}

} // namespace

void runMenuItem(QWidget *, const MenuAction &action)
{
    const Result<Value> r = runMenuAction(action);
    if (r)
        return;
    if (!r.error().detail.isEmpty())
        eventLog().write(EventLog::Type::Error, r.error().detail);
    if (!action.block)
        showFailure(r.error().message);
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
    addItems(target, pripada, visibleMenu(), run, visited, 0);
}

} // namespace zpv::gui
