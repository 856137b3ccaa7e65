#include "modules/bezbednost/tmeniji.h"

#include "gui/message.h"
#include "modules/bezbednost/bezbednostdb.h"
#include "modules/bezbednost/formparts.h"
#include "modules/bezbednost/listparts.h"
#include "modules/bezbednost/tmenijiedit.h"

#include "db/pgquery.h"
#include "db/shownquery.h"
#include "db/tresult.h"
#include "modules/sifarnik/formkit.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/icons.h"
#include "gui/menubuilder.h"
#include "gui/talert.h"
#include "gui/teditstring.h"
#include "gui/ticon.h"
#include "gui/timagemenu.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>

namespace zpv::bezbednost {

namespace {

// The row a write "returning *" gave; NIL when it was refused (the box has shown why).
Value storedRecord(const Result<ResultPtr> &written)
{
    return written && written.value() && written.value()->rows() > 0
               ? rowRecord(*written.value(), 0)
               : Value();
}

QString field(const Value &record, const char16_t *name)
{
    const TType *t = TType::from(record);
    return t ? t->get(QStringView(name)).text() : QString();
}

int number(const Value &record, const char16_t *name)
{
    const TType *t = TType::from(record);
    return t ? t->get(QStringView(name)).toInt() : 0;
}

} // namespace

TMeniji::TMeniji(QWidget *owner) : gui::TDialog(owner, {279, 133}, {640, 480})
{
    setClassName(QStringLiteral("TMeniji"));
    setTitle(QStringLiteral("Meniji"));
    setWindowIcon(gui::icon(651));
    setFont(gui::platformFont(u"8.Arial"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_menuBar = new QMenuBar(this);
    m_menuBar->setNativeMenuBar(false);
    m_menuBar->hide();
    m_tree = itemTree(this, {4, 4}, {580, 440});
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_mnuAct = new QMenu(QStringLiteral("Akcije"), this);
    m_icoAdd = sifarnik::newIcon(this, 701, {596, 412}, [this] { btnAkcija(QStringLiteral("U")); },
                                 {32, 32});
    m_icoUpd = sifarnik::newIcon(this, 702, {596, 376}, [this] { btnAkcija(QStringLiteral("I")); },
                                 {32, 32});
    m_icoDel = sifarnik::newIcon(this, 703, {596, 340}, [this] { btnAkcija(QStringLiteral("B")); },
                                 {32, 32});
    m_icoLoad = sifarnik::newIcon(this, 662, {596, 200}, [this] { upLoad(); }, {32, 32});
    connect(m_tree, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        akcija(pos);
        m_mnuAct->popup(m_tree->viewport()->mapToGlobal(pos));
    });
    m_mnuAct->addAction(QStringLiteral("Unesi"), this, [this] { setAkcija(QStringLiteral("U")); });
    m_mnuAct->addAction(QStringLiteral("Ispravi"), this, [this] { setAkcija(QStringLiteral("I")); });
    m_mnuAct->addAction(QStringLiteral("Obrisi"), this, [this] { setAkcija(QStringLiteral("B")); });
    load();
}

void TMeniji::load()
{
    loadLevel(nullptr, 0);
}

// One level of the stored rows, in their order; the record's Stara is the code the stored
// rights know the row by.
void TMeniji::loadLevel(QTreeWidgetItem *parent, int pripada)
{
    const BoundStatement level = boundStatement(sifarnik::newQuery(
        {"select m.*, case when s.submeni is not null then true else false end as submeni",
         "from (select * from meniji where pripada=$PRIPADA) m",
         "left outer join (select pripada, count(*) as submeni from meniji group by pripada) s on "
         "s.pripada=m.sifra",
         "order by poredak;"},
        {{"PRIPADA", Value(pripada)}}));
    const auto read = shownQuery(nullptr, level.text, level.params);
    if (!read)
        return;
    QList<Value> rows;
    for (int row = 0; row < read.value()->rows(); ++row)
        rows << rowRecord(*read.value(), row);
    for (const Value &record : rows) {
        TType::from(record)->set(u"Stara", TType::from(record)->get(u"sifra"));
        const QString tip = field(record, u"tip").trimmed();
        if (TType::from(record)->get(u"submeni").logical())
            subLoad(parent, record);
        else if (tip == u"M" || tip == u"B" || tip == u"D" || (tip == u"S" && parent))
            addItem(parent, -1, record);
    }
}

void TMeniji::subLoad(QTreeWidgetItem *parent, const Value &record)
{
    QTreeWidgetItem *item = addItem(parent, -1, record);
    setLook(item, record, true);
    loadLevel(item, number(record, u"sifra"));
}

QTreeWidgetItem *TMeniji::addItem(QTreeWidgetItem *parent, int index, const Value &record)
{
    auto *item = new QTreeWidgetItem;
    if (!parent)
        m_tree->insertTopLevelItem(index < 0 ? m_tree->topLevelItemCount() : index, item);
    else
        parent->insertChild(index < 0 ? parent->childCount() : index, item);
    setLook(item, record, false);
    return item;
}

void TMeniji::setLook(QTreeWidgetItem *item, const Value &record, bool node)
{
    const QString tip = field(record, u"tip").trimmed();
    int icon = 601;
    QString caption = field(record, u"naziv").leftJustified(30, u' ', true);
    if (!node && tip == u"S") {
        icon = 602;
        caption = QString(30, u'-');
    } else if (!node && (tip == u"B" || tip == u"D")) {
        icon = 604;
    }
    item->setText(0, caption);
    item->setIcon(0, gui::icon(icon));
    m_records.insert(item, record);
}

void TMeniji::akcija(const QPoint &pos)
{
    const QList<QAction *> items = m_mnuAct->actions();
    for (QAction *a : items)
        a->setEnabled(true);
    m_oItem = m_tree->itemAt(pos);
    if (!m_oItem) {
        items[1]->setEnabled(false);
        items[2]->setEnabled(false);
        return;
    }
    m_tree->setCurrentItem(m_oItem);
}

void TMeniji::btnAkcija(const QString &code)
{
    m_oItem = m_tree->currentItem();
    setAkcija(code);
}

void TMeniji::setAkcija(const QString &code)
{
    if (code == u"U")
        add();
    else if (code == u"I")
        correct();
    else if (code == u"B")
        remove();
}

void TMeniji::add()
{
    const Value current = m_oItem ? record(m_oItem) : Value();
    TMenijiEdit dlg(this, QStringLiteral("Unos menija"), QStringLiteral("U"), current);
    centerOn(&dlg, this);
    if (dlg.showModal(dlg.nameField()) != 1)
        return;
    const TType *out = TType::from(dlg.outParam());
    const QString poz = out->get(u"Pozicija").text();
    const int pripada = !m_oItem ? 0 : poz == u"U" ? number(current, u"sifra") : number(current, u"pripada");
    const BoundStatement insert = boundStatement(sifarnik::newQuery(
        {"insert into meniji (tip,pripada,naziv,lib,interfejs,plista,status)",
         "values ($TIP,$PRIPADA,$NAZIV,$LIB,$INTERFEJS,$PLISTA,$STATUS) returning *;"},
        {{"TIP", out->get(u"Tip")},
         {"PRIPADA", Value(pripada)},
         {"NAZIV", out->get(u"Naziv")},
         {"LIB", out->get(u"Lib")},
         {"INTERFEJS", out->get(u"Interfejs")},
         {"PLISTA", out->get(u"PLista")},
         {"STATUS", out->get(u"Status")}}));
    const Value stored = storedRecord(shownWrite(nullptr, insert.text, insert.params,
                                                 QStringLiteral("Neuspeo pokusaj unosa menija.")));
    // A refused insert (shown) leaves the tree as it was.
    if (stored.isNil())
        return;
    TType::from(dlg.outParam())->setData(TType::from(stored)->getData());
    const Value rec = dlg.outParam();
    QTreeWidgetItem *item = nullptr;
    if (!m_oItem) {
        item = addItem(nullptr, -1, rec);
    } else if (poz == u"U") {
        item = addItem(m_oItem, -1, rec);
        setLook(m_oItem, record(m_oItem), true);
    } else {
        QTreeWidgetItem *parent = m_oItem->parent();
        const int at = parent ? parent->indexOfChild(m_oItem) : m_tree->indexOfTopLevelItem(m_oItem);
        item = addItem(parent, poz == u"Z" ? at + 1 : at, rec);
    }
    m_tree->setCurrentItem(item);
}

void TMeniji::correct()
{
    if (!m_oItem)
        return;
    const Value current = record(m_oItem);
    TMenijiEdit dlg(this, QStringLiteral("Ispravka menija"), QStringLiteral("I"), current);
    centerOn(&dlg, this);
    if (dlg.showModal(dlg.nameField()) != 1)
        return;
    const TType *out = TType::from(dlg.outParam());
    const BoundStatement update =
        boundStatement(sifarnik::newQuery({"update meniji",
                                           "set tip=$TIP, naziv=$NAZIV, lib=$LIB, "
                                           "interfejs=$INTERFEJS, plista=$PLISTA, status=$STATUS",
                                           "where sifra=$SIFRA returning *;"},
                                          {{"SIFRA", TType::from(current)->get(u"sifra")},
                                           {"TIP", out->get(u"Tip")},
                                           {"NAZIV", out->get(u"Naziv")},
                                           {"LIB", out->get(u"Lib")},
                                           {"INTERFEJS", out->get(u"Interfejs")},
                                           {"PLISTA", out->get(u"PLista")},
                                           {"STATUS", out->get(u"Status")}}));
    const Value stored = storedRecord(shownWrite(
        nullptr, update.text, update.params, QStringLiteral("Neuspeo pokusaj ispravke menija.")));
    if (stored.isNil())
        return;
    TType::from(dlg.outParam())->setData(TType::from(stored)->getData());
    TType::from(dlg.outParam())->set(u"Stara", TType::from(current)->get(u"Stara"));
    setLook(m_oItem, dlg.outParam(), m_oItem->childCount() > 0);
}

void TMeniji::remove()
{
    if (!m_oItem)
        return;
    const QString question = QStringLiteral("Obrisati stavku '") + m_oItem->text(0).trimmed()
                             + QStringLiteral("' ?");
    if (!gui::ask(question, QStringLiteral("Paznja !"), this))
        return;
    const std::function<void(QTreeWidgetItem *)> forget = [&](QTreeWidgetItem *i) {
        for (int c = 0; c < i->childCount(); ++c)
            forget(i->child(c));
        m_records.remove(i);
    };
    forget(m_oItem);
    delete m_oItem;
    m_oItem = nullptr;
}

// Ctrl+Up and Ctrl+Down move the current row among its siblings; the rewrite stores the order.
void TMeniji::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        move(event->key() == Qt::Key_Up ? -1 : 1);
        return;
    }
    gui::TDialog::keyPressEvent(event);
}

void TMeniji::move(int step)
{
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item)
        return;
    QTreeWidgetItem *parent = item->parent();
    const int count = parent ? parent->childCount() : m_tree->topLevelItemCount();
    const int at = parent ? parent->indexOfChild(item) : m_tree->indexOfTopLevelItem(item);
    const int to = at + step;
    if (to < 0 || to >= count)
        return;
    const bool expanded = item->isExpanded();
    if (parent) {
        parent->takeChild(at);
        parent->insertChild(to, item);
    } else {
        m_tree->takeTopLevelItem(at);
        m_tree->insertTopLevelItem(to, item);
    }
    item->setExpanded(expanded);
    m_tree->setCurrentItem(item);
}

void TMeniji::loadMenu()
{
    m_menuBar->hide();
    for (auto *old : m_menuBar->findChildren<gui::TImageMenu *>(Qt::FindDirectChildrenOnly))
        old->deleteLater();
    m_menuBar->clear();
    gui::addMenuItems(m_menuBar, 0,
                      [this](const gui::MenuAction &a) { gui::runMenuItem(this, a); });
    m_menuBar->setGeometry(0, 0, width(), m_menuBar->sizeHint().height());
    m_menuBar->show();
}

} // namespace zpv::bezbednost
