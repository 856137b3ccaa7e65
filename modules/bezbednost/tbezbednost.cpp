#include "modules/bezbednost/tbezbednost.h"

#include "gui/message.h"
#include "modules/bezbednost/bezbednostdb.h"
#include "modules/bezbednost/formparts.h"
#include "modules/bezbednost/tbezbgroup.h"
#include "modules/bezbednost/tbezbkli.h"
#include "modules/bezbednost/tbezbmeni.h"
#include "modules/bezbednost/tbezbuser.h"
#include "modules/bezbednost/tbezbuserident.h"
#include "modules/bezbednost/tbezbvd.h"

#include "db/pgquery.h"
#include "db/shownquery.h"
#include "db/tresult.h"
#include "modules/sifarnik/formkit.h"
#include "gui/openwindow.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/icons.h"
#include "gui/membername.h"
#include "gui/tdsbrowse.h"
#include "gui/teditstring.h"
#include "platform/codeblock.h"
#include "platform/dyncall.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"
#include "platform/modalservice.h"
#include "gui/button.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

namespace zpv::bezbednost {

namespace {

QString text(const Value &record, const char16_t *name)
{
    const TType *t = TType::from(record);
    return t ? t->get(QStringView(name)).text() : QString();
}

QString userCaption(const Value &r)
{
    return nodeCaption(text(r, u"username"),
                       text(r, u"ime").trimmed() + u' ' + text(r, u"prezime").trimmed());
}

// The action items: caption and code; an empty caption is a separator.
struct ActionItem
{
    const char16_t *caption;
    const char16_t *code;
};
constexpr ActionItem kActions[] = {
    {u"Grupu - Unesi", u"GU"},       {u"Grupu - Ispravi", u"GI"},   {u"Grupu - Obrisi", u"GB"},
    {u"", u""},                       {u"Grupa - Vd", u"GV"},        {u"Grupa - Meni", u"GM"},
    {u"Grupa - Klijenti", u"GK"},    {u"", u""},                    {u"Korisnika - Unesi", u"KU"},
    {u"Korisnika - Ispravi", u"KI"}, {u"Korisnika - Obrisi", u"KB"}, {u"", u""},
    {u"Korisnicki - Identitet", u"KD"},
};

} // namespace

QString nodeCaption(const QString &code, const QString &name)
{
    return u'[' + code + QStringLiteral("] ") + name.leftJustified(30, u' ', true);
}

bool TBezbednost::isUser(const Value &record)
{
    return !text(record, u"username").isEmpty();
}

TBezbednost::TBezbednost(QWidget *owner) : gui::TDialog(owner, {538, 145}, {500, 480})
{
    setClassName(QStringLiteral("TBezbednost"));
    setTitle(QStringLiteral("Aplikacioni Korisnici i Grupe"));
    setFont(gui::platformFont(u"8.Arial"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_lblPretraga = gui::named(bandLabel(QStringLiteral("Pretraga"), this, {4, 424}, {200, 20}, QColor(128, 0, 0)),
                               "LblPretraga");
    m_edtPretraga = gui::named(new gui::TEditString(this, {4, 400}, {176, 20}), "EdtPretraga");
    m_edtPretraga->setLength(30);
    m_btnPretraga = gui::newButton(this, QStringLiteral("?"), {180, 400}, {20, 20}, {},
                                   "BtnPretraga", [this] { pretraga(m_edtPretraga->text()); });
    m_btnKraj = gui::newButton(this, QStringLiteral("Zatvori"), {384, 408}, {100, 24}, {},
                               "BtnKraj", [this] { close(); });
    m_lblKor = gui::named(bandLabel(QStringLiteral("Korisnici"), this, {4, 372}, {484, 20}, QColor(128, 0, 0)),
                          "LblKor");
    m_tree = gui::named(new QTreeWidget(this), "TreeKor");
    m_tree->setHeaderHidden(true);
    m_tree->setFont(gui::platformFont(u"10.Courier New CE"));
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    gui::placeChild(m_tree, {4, 4}, {484, 364});
    m_mnuAct = gui::named(new QMenu(QStringLiteral("Akcije"), this), "MnuAct");

    setTabOrder(m_edtPretraga, m_btnPretraga);
    setTabOrder(m_btnPretraga, m_btnKraj);
    setTabOrder(m_btnKraj, m_tree);

    // Enter searches, then the field passes it on as it always does.
    m_edtPretraga->keyBoard = makeBlock([this](std::span<const Value> args) {
        if (!args.empty() && args[0].toInt() == gui::key::Enter)
            pretraga(m_edtPretraga->text());
        return Value();
    });
    connect(m_tree, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        akcija(pos);
        m_mnuAct->popup(m_tree->viewport()->mapToGlobal(pos));
    });
}

void TBezbednost::create()
{
    onFormLoad();
}

namespace {

const DynTable<TBezbednost> &names()
{
    static const DynTable<TBezbednost> table(
        // The record of the node the last right click hit; NIL over empty space.
        {{"oItem", [](const TBezbednost &w) { return w.item() ? w.record(w.item()) : Value(); }, nullptr}},
        {{"Create", gui::createCall<TBezbednost>},
         {"OnFormLoad", dynCall<&TBezbednost::onFormLoad>},
         // (root, group record)
         {"SubLoad", [](TBezbednost &w, std::span<const Value> a) {
              w.subLoad(arg(a, 1));
              return Value();
          }},
         // (tree, {x, y} in the tree, from its lower-left corner)
         {"Akcija", [](TBezbednost &w, std::span<const Value> a) {
              const Value pos = arg(a, 1);
              w.akcija(QPoint(pos.at(0).toInt(), w.tree()->viewport()->height() - pos.at(1).toInt()));
              return Value();
          }},
         {"SetAkcija", dynCall<&TBezbednost::setAkcija>},
         {"Pretraga", dynCall<&TBezbednost::pretraga>}});
    return table;
}

} // namespace

bool TBezbednost::getMember(QStringView name, Value &out) const
{
    return names().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TBezbednost::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return names().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

void TBezbednost::onFormLoad()
{
    for (const ActionItem &a : kActions) {
        if (QStringView(a.caption).isEmpty()) {
            m_mnuAct->addSeparator();
            continue;
        }
        const QString code = QString::fromUtf16(a.code);
        m_mnuAct->addAction(QString::fromUtf16(a.caption), this, [this, code] { setAkcija(code); });
    }
    // Every group, then the users of the groups that have any; a failed statement leaves the
    // window open with what it read.
    const auto read = shownQuery(
        nullptr,
        sifarnik::templateText(
            {QStringLiteral(
                 "select g.sifra, g.naziv, g.status, coalesce(k.broj > 0, false) as subitem"),
             QStringLiteral("from korisnik_grupa g"),
             QStringLiteral("left outer join (select grupa, count(*) as broj from korisnik group "
                            "by grupa) k on k.grupa=g.sifra"),
             QStringLiteral("order by g.sifra;")}));
    if (!read)
        return;
    QList<Value> groups;
    for (int row = 0; row < read.value()->rows(); ++row)
        groups << rowRecord(*read.value(), row);
    for (const Value &group : groups) {
        if (TType::from(group)->get(u"subitem").logical())
            subLoad(group);
        else
            addGroup(group);
    }
}

void TBezbednost::subLoad(const Value &group)
{
    QTreeWidgetItem *node = addGroup(group);
    const TType *g = TType::from(group);
    // The mail password is never part of a record the window holds.
    // Personal data come only through the server's function (an administrator's session).
    const BoundStatement users = boundStatement(sifarnik::newQuery(
        {"select sifra, grupa, username, uid, ime, prezime, pol, l.rodjenje, funkcija,",
         "l.jmbg, l.lkbr, l.tel, acc_server, acc_mail, acc_user, acc_ssl, acc_port, status",
         "from korisnik left join funkcije.korisnik_licno() l using (sifra)", "where grupa=$GRUPA",
         "order by sifra;"},
        {{"GRUPA", g ? g->get(u"sifra") : Value()}}));
    const auto read = shownQuery(nullptr, users.text, users.params);
    if (!read)
        return;
    for (int row = 0; row < read.value()->rows(); ++row)
        addUser(node, rowRecord(*read.value(), row));
}

QTreeWidgetItem *TBezbednost::addGroup(const Value &record)
{
    auto *item = new QTreeWidgetItem(m_tree, {nodeCaption(text(record, u"sifra"), text(record, u"naziv"))});
    item->setIcon(0, gui::icon(505));
    m_records.insert(item, record);
    return item;
}

QTreeWidgetItem *TBezbednost::addUser(QTreeWidgetItem *group, const Value &record)
{
    auto *item = new QTreeWidgetItem(group);
    setUserLook(item, record);
    return item;
}

void TBezbednost::setUserLook(QTreeWidgetItem *item, const Value &record)
{
    item->setText(0, userCaption(record));
    item->setIcon(0, gui::icon(text(record, u"pol") == u"M" ? 506 : 507));
    m_records.insert(item, record);
}

void TBezbednost::akcija(const QPoint &pos)
{
    const QList<QAction *> items = m_mnuAct->actions();
    if (items.size() < 13)
        return;
    for (QAction *a : items)
        a->setEnabled(true);
    m_oItem = m_tree->itemAt(pos);
    const auto disable = [&](int from, int to) {
        for (int i = from; i <= to; ++i)
            items[i - 1]->setEnabled(false);
    };
    if (!m_oItem) {
        disable(2, 13);
        return;
    }
    m_tree->setCurrentItem(m_oItem);
    if (isUser(record(m_oItem)))
        disable(1, 9);
    else {
        disable(10, 11);
        disable(13, 13);
    }
}

void TBezbednost::setAkcija(const QString &code)
{
    if (code == u"GU" || code == u"GI")
        enterGroup(code == u"GI");
    else if (code == u"KU" || code == u"KI")
        enterUser(code == u"KI");
    else if (code == u"GV" || code == u"GM" || code == u"GK" || code == u"KD")
        openRights(code);
}

QTreeWidgetItem *TBezbednost::groupNode(const QString &code) const
{
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *g = m_tree->topLevelItem(i);
        if (text(record(g), u"sifra") == code)
            return g;
    }
    return nullptr;
}

void TBezbednost::enterGroup(bool correct)
{
    if (correct && (!m_oItem || isUser(record(m_oItem))))
        return;
    TBezbGroup dlg(this, correct ? QStringLiteral("I") : QStringLiteral("U"),
                   correct ? record(m_oItem) : Value());
    centerOn(&dlg, this);
    if (dlg.showModal(correct ? dlg.nameField() : dlg.codeField()) != 1)
        return;
    const Value out = dlg.outParam();
    if (correct) {
        m_oItem->setText(0, nodeCaption(text(out, u"sifra"), text(out, u"naziv")));
        m_records.insert(m_oItem, out);
    } else {
        m_tree->setCurrentItem(addGroup(out));
    }
}

void TBezbednost::enterUser(bool correct)
{
    if (!m_oItem || isUser(record(m_oItem)) != correct)
        return;
    TBezbUser dlg(this, correct ? QStringLiteral("I") : QStringLiteral("U"), record(m_oItem));
    centerOn(&dlg, this);
    if (dlg.showModal(dlg.userNameField()) != 1)
        return;
    const Value out = dlg.outParam();
    const QString group = text(out, u"grupa");
    const bool sameGroup = correct ? group == text(record(m_oItem), u"grupa")
                                   : group == text(record(m_oItem), u"sifra");
    if (correct && sameGroup) {
        setUserLook(m_oItem, out);
        return;
    }
    QTreeWidgetItem *target = sameGroup ? m_oItem : groupNode(group);
    if (correct) {
        m_records.remove(m_oItem);
        delete m_oItem;
        m_oItem = nullptr;
    }
    // A group made at another workstation after the window opened has no node: the user shows
    // when the window is opened again.
    if (target)
        m_tree->setCurrentItem(addUser(target, out));
}

void TBezbednost::openRights(const QString &code)
{
    if (!m_oItem)
        return;
    const Value rec = record(m_oItem);
    if (code == u"KD") {
        // The identities window lives on its own.
        auto *ident = static_cast<TBezbUserIdent *>(
            gui::openWindow([&rec](QWidget *owner) { return new TBezbUserIdent(owner, rec); },
                            {.owner = this, .centreOn = this}));
        ident->browse()->setFocus();
        return;
    }
    std::unique_ptr<gui::TDialog> dlg;
    if (code == u"GM")
        dlg = std::make_unique<TBezbMeni>(this, rec);
    else if (code == u"GK")
        dlg = std::make_unique<TBezbKli>(this, rec);
    else
        dlg = std::make_unique<TBezbVd>(this, rec);
    centerOn(dlg.get(), this);
    dlg->showModal();
}

bool TBezbednost::pretraga(const QString &searchText)
{
    if (searchText.trimmed().isEmpty())
        return true;
    const bool groups = searchText.left(2).toUpper() == u"G:";
    const QString sought = (groups ? searchText.mid(2) : searchText).trimmed().toUpper();
    QTreeWidgetItem *hit = nullptr;
    for (int i = 0; i < m_tree->topLevelItemCount() && !hit && !sought.isEmpty(); ++i) {
        QTreeWidgetItem *g = m_tree->topLevelItem(i);
        const Value gr = record(g);
        if (groups) {
            if ((text(gr, u"sifra") + u' ' + text(gr, u"naziv").trimmed()).toUpper().contains(sought))
                hit = g;
            continue;
        }
        for (int j = 0; j < g->childCount() && !hit; ++j) {
            const Value u = record(g->child(j));
            if ((text(u, u"username") + u' ' + text(u, u"ime").trimmed() + u' '
                 + text(u, u"prezime").trimmed()).toUpper().contains(sought))
                hit = g->child(j);
        }
    }
    if (!hit) {
        gui::inform(QStringLiteral("Trazeni Korisnik/Grupa nisu nadjeni !"), QString());
        return true;
    }
    m_tree->setCurrentItem(hit);
    m_tree->scrollToItem(hit);
    return true;
}

} // namespace zpv::bezbednost
