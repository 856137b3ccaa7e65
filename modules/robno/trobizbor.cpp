#include "modules/robno/trobizbor.h"

#include "db/shownquery.h"
#include "db/tresult.h"
#include "gui/message.h"
#include "modules/robno/trobetikete.h"
#include "modules/robno/troblista.h"
#include "modules/robno/trobcen.h"
#include "modules/robno/trobtreb.h"

#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "gui/openwindow.h"

#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/controlsupport.h"
#include "gui/gridview.h"
#include "gui/membername.h"
#include "gui/talert.h"
#include "gui/tdsbrowse.h"
#include "platform/dyntable.h"
#include "platform/functionregistry.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "gui/button.h"

#include <QPushButton>
#include <QTreeWidget>

namespace zpv::robno {

using namespace sifarnik;

namespace {

// firm
const QString kKinds = QStringLiteral("select vid,"
                                      " case vid when '0' then 'US Objekti'"
                                      " when '1' then 'MP Objekti'"
                                      " when '2' then 'VP Objekti'"
                                      " when '3' then 'RM Objekti'"
                                      " when '4' then 'GP Objekti'"
                                      " when '5' then 'DO Objekti'"
                                      " when '8' then 'MU Objekti' end::char(30) as naziv"
                                      " from (select distinct vid"
                                      " from mbroj($1)"
                                      " where tip='M' and vid in ('0','1','2','3','4','5','8') ) m"
                                      " order by vid;");

// firm, kind. The numbering places carry no address: it comes from the object's own row.
const QString kObjects =
    QStringLiteral("select b.sifra, b.naziv, m.adresa, m.mesto, b.maska"
                   " from mbroj($1) b left join magacini m on m.klijent=$1 and m.sifra=b.sifra"
                   " where b.tip='M' and b.vid=$2"
                   " order by b.sifra;");

// A read's text by row and column name; "" when there is no such column.
QString cellOf(const TResult &rows, int row, const QString &name)
{
    const int col = rows.fieldNumber(Value(name)) - 1;
    return col < 0 ? QString() : rows.cell(row, col).text();
}

const char *const kFields[] = {"Sifra", "Naziv", "Adresa", "Mesto", "Maska"};

// The chosen object's fields into a window's input.
void copyObject(const Value &record, const Value &in)
{
    for (const char *f : kFields)
        TType::from(in)->set(QString::fromLatin1(f),
                             TType::from(record)->get(QString::fromLatin1(f)));
}

Value recordOf(const QStringList &fields)
{
    Value rec = TType::newObject();
    for (int i = 0; i < 5; ++i)
        TType::from(rec)->set(QString::fromLatin1(kFields[i]), Value(fields.value(i)));
    return rec;
}

} // namespace

void robnoEntry(const Value &letter)
{
    const QString choice = letter.isNil() ? QStringLiteral("R") : letter.isText() ? letter.text() : QString(u'\x1');
    if (currentFirm().trimmed().isEmpty()) {
        gui::warning(QStringLiteral("Klijent mora biti odabran."));
        return;
    }
    TRobIzbor chooser(mainWindow());
    chooser.izbor = choice;
    chooser.create();
    centerOn(&chooser, desktop());
    chooser.showModal();
}

TRobIzbor::TRobIzbor(QWidget *owner, QPoint lowerLeft, QSize outer)
    : gui::TDialog(owner, lowerLeft, outer)
{
    setClassName(QStringLiteral("TRobIzbor"));
    setFont(gui::platformFont(u"8.Arial"));
    setTitle(QStringLiteral("Lista objekata"));
}

TRobIzbor::~TRobIzbor() = default;

void TRobIzbor::create()
{
    if (m_created)
        return;
    m_created = true;
    const QSize area = size();
    m_tree = gui::named(new QTreeWidget(this), "Tree");
    m_tree->setFont(gui::platformFont(u"8.Ms Sans Serif Bold"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    gui::placeChild(m_tree, {4, 36}, {area.width() - 8, area.height() - 40});
    connect(m_tree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) { odaberi(item); });
    m_btnOdaberi =
        gui::newButton(this, QStringLiteral("Odaberi"), {4, 6}, {100, 24}, u"8.Ms Sans Serif Bold",
                       "BtnOdaberi", [this] { odaberi(m_tree->currentItem()); });
    m_btnKraj = gui::newButton(this, QStringLiteral("Zatvori"), {area.width() - 104, 6}, {100, 24},
                               u"8.Ms Sans Serif", "BtnKraj", [this] { setModalResult(Value(2)); });
    setTabOrder(m_tree, m_btnOdaberi);
    setTabOrder(m_btnOdaberi, m_btnKraj);
    onFormLoad();
}

void TRobIzbor::onFormLoad()
{
    const QString firm = currentFirm();
    m_tree->clear();
    // A refused read leaves the tree as far as it came, with one box.
    const Result<ResultPtr> kinds = shownQuery(nullptr, kKinds, {firm});
    if (!kinds || !*kinds)
        return;
    for (int k = 0; k < (*kinds)->rows(); ++k) {
        auto *kind = new QTreeWidgetItem(m_tree->invisibleRootItem(),
                                         {fitted(cellOf(**kinds, k, QStringLiteral("naziv")), 30)});
        const Result<ResultPtr> objects =
            shownQuery(nullptr, kObjects, {firm, cellOf(**kinds, k, QStringLiteral("vid"))});
        if (!objects || !*objects)
            return;
        for (int o = 0; o < (*objects)->rows(); ++o) {
            QStringList record;
            for (const char *f : kFields)
                record << cellOf(**objects, o, QString::fromLatin1(f).toLower());
            auto *leaf = new QTreeWidgetItem(kind, {record[0] + u' ' + fitted(record[1], 30)});
            leaf->setData(0, Qt::UserRole, record);
        }
    }
}

bool TRobIzbor::odaberi(QTreeWidgetItem *item)
{
    if (!item || !item->data(0, Qt::UserRole).isValid())
        return false;
    const QStringList fields = item->data(0, Qt::UserRole).toStringList();
    const Value record = recordOf(fields);
    m_opened = nullptr;
    if (izbor == u"R") {
        auto *w = gui::openWindow<TRobLista>({}, [&record](TRobLista &w) {
            TType::from(w.inpParam())->setData(TType::from(record)->getData());
        });
        w->setFocus();
        m_opened = w;
    } else if (izbor == u"T") {
        const auto version = shownValue(
            nullptr,
            QStringLiteral("select sadrzaj from postavke where sifra=$1 and pripada='trebovanje';"),
            {QStringLiteral("trebovanje.") + currentFirm()});
        const QString text = version && version->isText() ? version->text().trimmed() : QString();
        auto *w = gui::openWindow<TRobTreb>({}, [&](TRobTreb &w) {
            w.verzija = text.isEmpty() ? QStringLiteral("Ver.1") : text;
            copyObject(record, w.inpParam());
        });
        w->setFocus();
        m_opened = w;
    } else if (izbor == u"C") {
        auto *w = gui::openWindow<TRobCen>(
            {}, [&record](TRobCen &w) { copyObject(record, w.inpParam()); });
        w->setFocus();
        m_opened = w;
    } else if (izbor == u"A") {
        auto *w = gui::openWindow<TRobEtikete>({}, [&fields](TRobEtikete &w) {
            TType::from(w.inpParam())->set(u"Maska", Value(fields.value(4)));
            TType::from(w.inpParam())->set(u"Magacin", Value(fields.value(0)));
        });
        if (w->brw())
            w->brw()->view()->setFocus();
        m_opened = w;
    } else {
        return false;
    }
    setModalResult(Value(1));
    return true;
}

namespace {

const DynTable<TRobIzbor> &bindings()
{
    static const DynTable<TRobIzbor> table(
        {{"Izbor", [](const TRobIzbor &w) { return Value(w.izbor); },
          [](TRobIzbor &w, const Value &v) { w.izbor = v.isText() ? v.text() : QString(); }}},
        {{"Create", gui::createCall<TRobIzbor>},
         {"OnFormLoad", [](TRobIzbor &w, std::span<const Value>) {
              w.onFormLoad();
              return Value();
          }},
         {"Odaberi", [](TRobIzbor &w, std::span<const Value> a) {
              // An item named by its place in the tree; nothing chosen without one.
              w.odaberi(!a.empty() && a[0].isNumber() ? sifarnik::treeItemArg(w.tree(), a[0]) : nullptr);
              return Value();
          }}});
    return table;
}

} // namespace

bool TRobIzbor::getMember(QStringView name, Value &out) const
{
    return bindings().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TRobIzbor::setMember(QStringView name, const Value &value)
{
    return bindings().set(*this, name, value) || gui::TDialog::setMember(name, value);
}

bool TRobIzbor::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::robno
