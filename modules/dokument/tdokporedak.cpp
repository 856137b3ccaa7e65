#include "modules/dokument/tdokporedak.h"

#include "modules/dokument/dokservices.h"
#include "modules/dokument/elements.h"
#include "modules/dokument/tdokdokument.h"

#include "modules/sifarnik/codebookcontext.h"

#include "db/pgquery.h"
#include "db/tresult.h"
#include "gui/arkon/ttype.h"
#include "gui/membername.h"
#include "gui/openwindow.h"
#include "platform/gui/colors.h"
#include "platform/dyntable.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "modules/sifarnik/formkit.h"

#include <QTreeWidget>

#include <vector>

namespace zpv::dokument {

namespace {

constexpr int IdRole = Qt::UserRole + 1;

const QString kVid = QStringLiteral("left outer join vd_vid v on v.sifra=d.vd and v.vid=d.vid");

const QStringList kDocument = {
    QStringLiteral("select d.dokid, d.lnk_dokid, v.naziv"),
    QStringLiteral("from (select * from dokument where kid=$1 and dokid=$2) d"),
    kVid + u';',
};

const QStringList kParent = {
    QStringLiteral("select d.dokid, v.naziv"),
    QStringLiteral("from (select kid, vd, vid, dokid from dokument where kid=$1 and "
                   "dokid=$2) d"),
    kVid,
    QStringLiteral("order by d.dokid;"),
};

const QStringList kComponents = {
    QStringLiteral("select s.tip, d.dokid, v.naziv"),
    QStringLiteral("from (select kid, tip, sastavni from dok_sastav where kid=$1 and "
                   "dokid=$2) s"),
    QStringLiteral("left outer join dokument d on d.kid=s.kid and d.dokid=s.sastavni"),
    kVid,
    QStringLiteral("order by s.tip, d.dokid;"),
};

const QStringList kChildren = {
    QStringLiteral("select d.dokid, v.naziv"),
    QStringLiteral("from (select kid, vd, vid, dokid from dokument where kid=$1 and "
                   "lnk_dokid=$2) d"),
    kVid,
    QStringLiteral("order by d.dokid;"),
};

const QStringList kKind = {
    QStringLiteral("select v.mbroj as tip, d.objekat as sifra, d.vd, d.vid"),
    QStringLiteral("from (select objekat, vd, vid from dokument where kid=$1 and "
                   "dokid=$2) d"),
    QStringLiteral("left outer join vd v on v.sifra=d.vd;"),
};

struct Row
{
    QString dokid;
    QString naziv;
    QString tip;
};

// The rows of one query, read and closed at once; none when the server gave no result.
std::vector<Row> rowsOf(const QStringList &lines, const QString &dokId)
{
    std::vector<Row> out;
    const auto r = shownRows(lines, {sifarnik::currentFirm(), dokId});
    if (!r)
        return out;
    const int tip = r->fieldNumber(Value(QStringLiteral("tip")));
    for (int row = 1; row <= r->rows(); ++row) {
        out.push_back({r->fieldGet(Value(QStringLiteral("dokid")), row).text(),
                       r->fieldGet(Value(QStringLiteral("naziv")), row).text(),
                       tip > 0 ? r->fieldGet(Value(tip), row).text() : QString()});
    }
    PGCLOSE(r);
    return out;
}

QString caption(const QString &dokid, const QString &naziv)
{
    return u'[' + sifarnik::dokIdInText(dokid) + QStringLiteral("] ") + naziv;
}

} // namespace

TDokPoredak::TDokPoredak(QWidget *owner, QPoint lowerLeft, QSize outer)
    : gui::TDialog(owner, lowerLeft, outer)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setClassName(QStringLiteral("TDokPoredak"));
    setTitle(QString());
    setFont(gui::platformFont(u"8.Arial"));
}

void TDokPoredak::create()
{
    m_tree = new Element<QTreeWidget>(QStringLiteral("XbpTreeView"), this);
    gui::setMemberName(m_tree, QStringLiteral("TreeLista"));
    m_tree->setHeaderHidden(true);
    m_tree->setFont(gui::platformFont(u"8.MS Sans Serif"));
    m_tree->setRootIsDecorated(true);
    m_tree->setFocusPolicy(Qt::StrongFocus);
    m_tree->setAutoFillBackground(true);
    gui::setBackground(m_tree->viewport(), 5);
    m_tree->setGeometry(rect());
    connect(m_tree, &QTreeWidget::itemActivated, this, [this] { akcija(); });
    addMember(QStringLiteral("TreeLista"), objectValue(m_tree));
    onFormLoad();
}

void TDokPoredak::resizeEvent(QResizeEvent *event)
{
    gui::TDialog::resizeEvent(event);
    if (m_tree)
        m_tree->setGeometry(rect());
}

QTreeWidgetItem *TDokPoredak::documentNode(QTreeWidgetItem *parent, const QString &text,
                                           const QString &id)
{
    auto *item = new QTreeWidgetItem(parent, {text});
    item->setData(0, IdRole, id);
    return item;
}

void TDokPoredak::onFormLoad()
{
    m_tree->clear();
    m_shown.clear();
    QString naziv;
    QString lnk;
    if (const auto r = shownRows(kDocument, {sifarnik::currentFirm(), dokId})) {
        if (r->rows() > 0) {
            naziv = r->fieldGet(Value(QStringLiteral("naziv")), 1).text();
            lnk = r->fieldGet(Value(QStringLiteral("lnk_dokid")), 1).text().trimmed();
        }
        PGCLOSE(r);
    }
    setTitle(caption(dokId, naziv.trimmed()));
    m_shown.insert(dokId);

    auto *nadredjeni = new QTreeWidgetItem(m_tree, {QStringLiteral("Nadređeni")});
    if (!lnk.isEmpty()) {
        for (const Row &p : rowsOf(kParent, lnk)) {
            documentNode(nadredjeni, caption(p.dokid, p.naziv), p.dokid);
            m_shown.insert(p.dokid);
        }
    }

    auto *sastavni = new QTreeWidgetItem(m_tree, {QStringLiteral("Sastavni")});
    for (const Row &c : rowsOf(kComponents, dokId))
        documentNode(sastavni,
                     c.tip + QStringLiteral(" [") + sifarnik::dokIdInText(c.dokid) +
                         QStringLiteral("] ") + c.naziv,
                     c.dokid);

    auto *podredjeni = new QTreeWidgetItem(m_tree, {QStringLiteral("Podređeni")});
    for (const Row &c : rowsOf(kChildren, dokId))
        subLoad(podredjeni, c.dokid, c.naziv);
}

void TDokPoredak::subLoad(QTreeWidgetItem *parent, const QString &id, const QString &naziv)
{
    // Depth first, children in the order of their ids, without recursion: a long chain costs
    // no stack, and a document already in the tree is not entered again.
    struct Step
    {
        QTreeWidgetItem *parent;
        QString id;
        QString naziv;
    };
    std::vector<Step> todo{{parent, id, naziv}};
    while (!todo.empty()) {
        const Step s = todo.back();
        todo.pop_back();
        if (m_shown.contains(s.id))
            continue;
        m_shown.insert(s.id);
        QTreeWidgetItem *node = documentNode(s.parent, caption(s.id, s.naziv), s.id);
        const std::vector<Row> children = rowsOf(kChildren, s.id);
        for (auto c = children.rbegin(); c != children.rend(); ++c) {
            if (!m_shown.contains(c->dokid))
                todo.push_back({node, c->dokid, c->naziv});
        }
    }
}

TDokDokument *TDokPoredak::akcija()
{
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item || !item->data(0, IdRole).isValid())
        return nullptr;
    const QString id = item->data(0, IdRole).toString();
    TType kind;
    if (auto r = shownRows(kKind, {sifarnik::currentFirm(), id})) {
        kind.setData(r->getData());
        PGCLOSE(r);
    }
    const auto make = [this, &kind, &id](QWidget *owner) -> QWidget * {
        auto *w = new TDokDokument(owner);
        gui::setBackground(w, 5);
        if (!TDokDokument::createOrSay(
                w,
                {kind.get(u"Tip").text(), kind.get(u"Sifra").text(), kind.get(u"Vd").text(),
                 kind.get(u"Vid").text()},
                this, QStringLiteral("Pažnja"),
                QStringLiteral("Greška pri otvaranju dokumeta\r\nKod greške: [%1] %2")))
            return nullptr;
        w->openList(id);
        w->showDok();
        return w;
    };
    return static_cast<TDokDokument *>(gui::openWindow(
        make,
        {.owner = sifarnik::mainWindow(), .beside = this, .toRightEdge = true, .focus = false}));
}

namespace {

const DynTable<TDokPoredak> &bindings()
{
    static const DynTable<TDokPoredak> table(
        {{"DokId", [](const TDokPoredak &w) { return Value(w.dokId); },
          [](TDokPoredak &w, const Value &v) { w.dokId = v.text(); }}},
        {{"Create",
          [](TDokPoredak &w, std::span<const Value>) {
              w.create();
              return objectValue(&w);
          }},
         {"OnFormLoad",
          [](TDokPoredak &w, std::span<const Value>) {
              w.onFormLoad();
              return Value();
          }},
         // (parent node, document id, sub-kind name): a top-level node with its descendants.
         {"SubLoad", [](TDokPoredak &w, std::span<const Value> a) {
              w.subLoad(nullptr, arg(a, 1).text(), arg(a, 2).text());
              return Value();
          }},
         {"Akcija", [](TDokPoredak &w, std::span<const Value>) {
              w.akcija();
              return Value();
          }}});
    return table;
}

} // namespace

bool TDokPoredak::getMember(QStringView name, Value &out) const
{
    return bindings().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TDokPoredak::setMember(QStringView name, const Value &value)
{
    return bindings().set(*this, name, value) || gui::TDialog::setMember(name, value);
}

bool TDokPoredak::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result) ||
           gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::dokument
