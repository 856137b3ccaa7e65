#include "modules/dokument/tdoknavigator.h"

#include "modules/sifarnik/formkit.h"
#include "modules/dokument/dokservices.h"
#include "modules/dokument/elements.h"
#include "modules/dokument/tdokdokument.h"

#include "modules/sifarnik/codebookcontext.h"

#include "db/pgquery.h"
#include "db/tresult.h"
#include "gui/arkon/ttype.h"
#include "gui/icons.h"
#include "gui/elementdyn.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/openwindow.h"
#include "gui/tbusybox.h"
#include "gui/teditstring.h"
#include "gui/ticon.h"
#include "platform/dyncall.h"
#include "platform/codeblock.h"
#include "platform/globals.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QTreeWidget>
#include <cmath>

namespace zpv::dokument {

namespace {

const QStringList kTypes = {
    QStringLiteral("select t.ord, t.tip, "),
    QStringLiteral("case t.tip "),
    QStringLiteral("when 'F' then 'Firma'"),
    QStringLiteral("when 'O' then 'Radne jedinice' "),
    QStringLiteral("when 'M' then 'Objekti' "),
    QStringLiteral("when 'T' then 'Tekuci racuni' "),
    QStringLiteral("when 'L' then 'Blagajne' "),
    QStringLiteral("end::bpchar as naziv"),
    QStringLiteral("from (select distinct ord, tip"),
    QStringLiteral("from mbroj($1) ) t"),
    QStringLiteral("order by t.ord;"),
};

const QStringList kSubKinds = {
    QStringLiteral("select m.ord, m.tip, m.vid, v.naziv"),
    QStringLiteral("from (select distinct ord, tip, vid"),
    QStringLiteral("from mbroj($1)"),
    QStringLiteral("where tip=$2) m"),
    QStringLiteral("left outer join vidovi v on v.mbroj=m.tip and v.vid=m.vid"),
    QStringLiteral("order by m.ord, m.vid"),
};

const QStringList kDirections = {
    QStringLiteral("select t.tip,"),
    QStringLiteral("case t.tip "),
    QStringLiteral("when 'U' then 'Ulazni' "),
    QStringLiteral("when 'N' then 'Interni' "),
    QStringLiteral("when 'I' then 'Izlazni' "),
    QStringLiteral("else 'Nepoznat'"),
    QStringLiteral("end::bpchar as naziv"),
    QStringLiteral("from (select distinct tip"),
    QStringLiteral("from vd_vid"),
    QStringLiteral("where mbroj=$1 and vid=$2) t"),
    QStringLiteral("order by t.tip desc;"),
};

// The kinds of a direction the user's group may see: the right is the server's one rule.
const QStringList kKinds = {
    QStringLiteral("select v.sifra, v.naziv"),
    QStringLiteral("from (select distinct sifra"),
    QStringLiteral("from vd_vid"),
    QStringLiteral("where mbroj=$1 and vid=$2 and tip=$3) t"),
    QStringLiteral("join vd v on v.sifra=t.sifra"),
    QStringLiteral("where vd_pravo(v.sifra)"),
    QStringLiteral("order by v.sifra;"),
};

const QStringList kPlaces = {
    QStringLiteral("select oj, tip, sifra, $3::char(3) as vd, vid, naziv"),
    QStringLiteral("from mbroj($1)"),
    QStringLiteral("where tip=$2 and vid=$4"),
    QStringLiteral("order by oj, sifra;"),
};

constexpr int PlaceRole = Qt::UserRole + 1;

QString field(const std::shared_ptr<TResult> &r, int row, const char *name)
{
    return r->fieldGet(Value(QString::fromLatin1(name)), row + 1).text();
}

} // namespace

TDokNavigator::TDokNavigator(QWidget *owner)
    : gui::TDialog(owner, QPoint(0, 0), QSize(350, 600))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setClassName(QStringLiteral("TDokNavigator"));
    setTitle(member(globalVariable(u"SysApp"), u"Godina").text() +
             QStringLiteral(":Dokument navigator"));
    setWindowIcon(gui::icon(602));
    setMinMaxButtons(false, false);

    m_edtSearch = new gui::TEditString(this, QPoint(2, 552), QSize(220, 20));
    gui::setMemberName(m_edtSearch, QStringLiteral("EdtSearch"));
    m_edtSearch->valid = makeBlock([this](std::span<const Value>) {
        pretraga(m_edtSearch->getData().text());
        return Value(true);
    });
    m_edtSearch->create();
    m_icoSearch = sifarnik::newIcon(this, 653, QPoint(228, 552),
                                    [this] { pretraga(m_edtSearch->getData().text()); });
    gui::setMemberName(m_icoSearch, QStringLiteral("IcoSearch"));
    m_icoMenu = sifarnik::newIcon(this, 651, QPoint(256, 552), [this] { lista(); });
    gui::setMemberName(m_icoMenu, QStringLiteral("IcoMenu"));
    m_tree = new Element<QTreeWidget>(QStringLiteral("XbpTreeView"), this);
    gui::setMemberName(m_tree, QStringLiteral("Tree"));
    m_tree->setHeaderHidden(true);
    m_tree->setFont(gui::platformFont(u"8.Tahoma Bold"));
    gui::placeChild(m_tree, QPoint(2, 2), QSize(342, 544));
    connect(m_tree, &QTreeWidget::itemActivated, this, [this] { akcija(); });
}

void TDokNavigator::onFormLoad()
{
    QWidget *desk = sifarnik::desktop();
    const QRect area = desk ? desk->rect() : QApplication::primaryScreen()->availableGeometry();
    QWidget *main = sifarnik::mainWindow();
    const int w = int(std::lround(area.width() * 2.0 / 8.0));
    int h = area.height() - (main ? main->frameGeometry().height() : 0) - 32;
    if (h <= 600)
        h = 600;
    setOuterSize(QSize(w, h));
    gui::movePlatform(m_edtSearch, QPoint(2, h - 52));
    gui::movePlatform(m_icoSearch, QPoint(228, h - 54));
    gui::movePlatform(m_icoMenu, QPoint(w - 32, h - 54));
    gui::placeChild(m_tree, QPoint(2, 2), QSize(w - 10, h - 58));
    load();
    activateWindow();
    // A tree without kinds looks like a firm without documents: the rights are said.
    if (m_kinds == 0)
        gui::inform(QStringLiteral("Vašoj grupi nije dozvoljena nijedna vrsta dokumenta ove firme. "
                                   "Prava na vrste dokumenata daje administrator."),
                    QStringLiteral("Obaveštenje"), this);
}

QTreeWidgetItem *TDokNavigator::node(QTreeWidgetItem *parent, const QString &caption,
                                     int picture)
{
    auto *item = new QTreeWidgetItem(parent, QStringList{caption});
    if (picture > 0)
        item->setIcon(0, gui::icon(picture));
    return item;
}

void TDokNavigator::load()
{
    gui::TBusyBox busy(sifarnik::desktop());
    busy.showBusy(QStringLiteral("Učitavanje dokumenata ..."));
    m_tree->hide();
    m_tree->clear();
    m_places.clear();
    m_kinds = 0;
    if (auto r = shownRows(kTypes, {sifarnik::currentFirm()})) {
        for (int i = 0; i < r->rows(); ++i)
            loadVid(m_tree->invisibleRootItem(), field(r, i, "tip"), field(r, i, "naziv"));
        PGCLOSE(r);
    }
    m_tree->show();
}

void TDokNavigator::loadVid(QTreeWidgetItem *root, const QString &tip, const QString &naziv)
{
    QTreeWidgetItem *n = node(root, tip + u' ' + naziv.trimmed(), 601);
    if (auto r = shownRows(kSubKinds, {sifarnik::currentFirm(), tip})) {
        for (int i = 0; i < r->rows(); ++i)
            loadTip(n, tip, field(r, i, "vid"), field(r, i, "naziv"));
        PGCLOSE(r);
    }
}

void TDokNavigator::loadTip(QTreeWidgetItem *parent, const QString &tip, const QString &vid,
                            const QString &naziv)
{
    QTreeWidgetItem *n = node(parent, vid + u' ' + naziv.trimmed(), 603);
    if (auto r = shownRows(kDirections, {tip, vid})) {
        for (int i = 0; i < r->rows(); ++i)
            loadVd(n, tip, vid, field(r, i, "tip"), field(r, i, "naziv"));
        PGCLOSE(r);
    }
}

void TDokNavigator::loadVd(QTreeWidgetItem *parent, const QString &tip, const QString &vid,
                           const QString &smer, const QString &naziv)
{
    const int picture = smer == u"U" ? 661 : smer == u"N" ? 655 : smer == u"I" ? 660 : 0;
    QTreeWidgetItem *n = node(parent, smer + u' ' + naziv.trimmed(), picture);
    if (auto r = shownRows(kKinds, {tip, vid, smer})) {
        m_kinds += r->rows();
        for (int i = 0; i < r->rows(); ++i)
            loadMb(n, tip, vid, field(r, i, "sifra"), field(r, i, "naziv"));
        PGCLOSE(r);
    }
}

void TDokNavigator::loadMb(QTreeWidgetItem *parent, const QString &tip, const QString &vid,
                           const QString &vd, const QString &naziv)
{
    QTreeWidgetItem *n = node(parent, vd + u' ' + naziv.trimmed(), 602);
    if (auto r = shownRows(kPlaces, {sifarnik::currentFirm(), tip, vd, vid})) {
        for (int i = 0; i < r->rows(); ++i) {
            r->goTo(i);
            Value place = TType::newObject();
            TType::from(place)->setData(r->getData());
            QTreeWidgetItem *leaf =
                node(n,
                     u'[' + field(r, i, "oj") + QStringLiteral("] ") + field(r, i, "sifra") +
                         u' ' + field(r, i, "naziv").trimmed(),
                     604);
            leaf->setData(0, PlaceRole, int(m_places.size()));
            m_places << place;
        }
        PGCLOSE(r);
    }
}

void TDokNavigator::pretraga(const QString &text)
{
    const QString needle = text.trimmed().toUpper();
    if (needle.isEmpty())
        return;
    QTreeWidgetItem *root = m_tree->invisibleRootItem();
    for (int i = 0; i < root->childCount(); ++i) {
        if (QTreeWidgetItem *found = pretragaSub(root->child(i), needle)) {
            m_tree->setCurrentItem(found);
            m_tree->setFocus();
            return;
        }
    }
}

QTreeWidgetItem *TDokNavigator::pretragaSub(QTreeWidgetItem *n, const QString &needle) const
{
    if (n->text(0).toUpper().contains(needle))
        return n;
    for (int i = 0; i < n->childCount(); ++i) {
        if (QTreeWidgetItem *found = pretragaSub(n->child(i), needle))
            return found;
    }
    return nullptr;
}

TDokDokument *TDokNavigator::akcija()
{
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item || !item->data(0, PlaceRole).isValid())
        return nullptr;
    const TType &place = *TType::from(m_places.value(item->data(0, PlaceRole).toInt()));
    const auto make = [this, &place](QWidget *owner) -> QWidget * {
        auto *w = new TDokDokument(owner);
        if (!TDokDokument::createOrSay(
                w,
                {place.get(u"tip").text(), place.get(u"sifra").text(), place.get(u"vd").text(),
                 place.get(u"vid").text()},
                this, QStringLiteral("Pažnja"),
                QStringLiteral("Greška pri otvaranju dokumenta\r\nKod greške: [%1] %2")))
            return nullptr;
        w->openList();
        return w;
    };
    return static_cast<TDokDokument *>(
        gui::openWindow(make, {.owner = this, .beside = this, .toRightEdge = true}));
}

QList<TDokDokument *> TDokNavigator::openWindows() const
{
    return findChildren<TDokDokument *>(QString(), Qt::FindDirectChildrenOnly);
}

void TDokNavigator::lista()
{
    auto *menu = new QMenu(QStringLiteral("Akcije"), this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (TDokDokument *w : openWindows()) {
        const QString id = w->id();
        menu->addAction(id, this, [this, id] { listaDok(id); });
    }
    menu->popup(m_icoMenu->mapToGlobal(QPoint(12, 12)));
}

void TDokNavigator::listaDok(const QString &id)
{
    for (TDokDokument *w : openWindows()) {
        if (w->id() == id) {
            w->activateWindow();
            w->raise();
            return;
        }
    }
}

void TDokNavigator::keyPressEvent(QKeyEvent *event)
{
    if (gui::platformKeyCode(event) == gui::key::Esc)
        close();
    else
        gui::TDialog::keyPressEvent(event);
}

// The document windows close through their own handling (a changed document is re-posted)
// before the navigator takes them with it.
void TDokNavigator::closeEvent(QCloseEvent *event)
{
    for (TDokDokument *w : openWindows())
        w->close();
    gui::TDialog::closeEvent(event);
}

bool TDokNavigator::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    static const DynTable<TDokNavigator> methods(
        {},
        {{"Create", [](TDokNavigator &w, std::span<const Value> a) {
              gui::applyWindowArgs(&w, a);
              w.onFormLoad();
              return objectValue(&w);
          }},
         {"OnFormLoad", dynCall<&TDokNavigator::onFormLoad>},
         {"Load", dynCall<&TDokNavigator::load>},
         {"Pretraga", dynCall<&TDokNavigator::pretraga>},
         {"Akcija", [](TDokNavigator &w, std::span<const Value>) { return Value(w.akcija() != nullptr); }},
         {"Lista", dynCall<&TDokNavigator::lista>},
         {"ListaDok", dynCall<&TDokNavigator::listaDok>}});
    return methods.call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::dokument
