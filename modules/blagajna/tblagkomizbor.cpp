#include "modules/blagajna/tblagkomizbor.h"

#include "gui/button.h"
#include "modules/blagajna/blagajnasql.h"
#include "modules/blagajna/tblagkomtrazi.h"

#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"

#include "db/shownquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/controlsupport.h"
#include "gui/membername.h"
#include "gui/openwindow.h"
#include "platform/dyncall.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"

#include <QPushButton>
#include <QTreeWidget>

namespace zpv::blagajna {

using namespace sifarnik;

namespace {

constexpr int kLeaf = Qt::UserRole + 1;

} // namespace

TBlagKomIzbor::TBlagKomIzbor(QWidget *owner, QPoint pos, QSize size)
    : gui::TDialog(owner, pos, size)
{
    setClassName(QStringLiteral("TBlagKomIzbor"));
    setFont(gui::platformFont(u"8.Arial"));
    setTitle(QStringLiteral("Lista objekata"));
}

TBlagKomIzbor::~TBlagKomIzbor() = default;

void TBlagKomIzbor::create()
{
    m_tree = gui::named(new QTreeWidget(this), "Tree");
    gui::placeChild(m_tree, {4, 36}, {304, 324});
    m_tree->setFont(gui::platformFont(u"8.Ms Sans Serif Bold"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    gui::setBackground(m_tree, -47);
    connect(m_tree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) { odaberi(item); });
    m_btnOdaberi = gui::named(
        gui::newButton(this, QStringLiteral("Odaberi"), {4, 4}, {100, 24}, u"8.Ms Sans Serif Bold"),
        "BtnOdaberi");
    connect(m_btnOdaberi, &QPushButton::clicked, this, [this] { odaberi(m_tree->currentItem()); });
    m_btnKraj = gui::named(
        gui::newButton(this, QStringLiteral("Zatvori"), {208, 4}, {100, 24}, u"8.Ms Sans Serif"),
        "BtnKraj");
    connect(m_btnKraj, &QPushButton::clicked, this, [this] { setModalResult(Value(2)); });
    onFormLoad();
}

void TBlagKomIzbor::onFormLoad()
{
    const QString firma = currentFirm();
    const Result<ResultPtr> grupe = shownQuery(nullptr, sql::grupe, {firma});
    for (int g = 1; grupe && g <= grupe.value()->rows(); ++g) {
        const TResult &vidovi = *grupe.value();
        const auto tekst = [](const TResult &r, int row, const char16_t *name) {
            return r.fieldGet(Value(QString::fromUtf16(name)), row).toDisplayString().trimmed();
        };
        auto *grupa = new QTreeWidgetItem(m_tree, {fitted(tekst(vidovi, g, u"naziv"), 30)});
        const Result<ResultPtr> procitana =
            shownQuery(nullptr, sql::mesta, {firma, tekst(vidovi, g, u"vid")});
        if (!procitana)
            break;
        const TResult &mesta = *procitana.value();
        for (int r = 1; r <= mesta.rows(); ++r) {
            const Value mesto =
                makeRecord({{QStringLiteral("Sifra"), mesta.fieldGet(Value(u"sifra"_qs), r)},
                            {QStringLiteral("Naziv"), mesta.fieldGet(Value(u"naziv"_qs), r)},
                            {QStringLiteral("Adresa"), mesta.fieldGet(Value(u"adresa"_qs), r)},
                            {QStringLiteral("Mesto"), mesta.fieldGet(Value(u"mesto"_qs), r)}});
            auto *leaf = new QTreeWidgetItem(
                grupa, {tekst(mesta, r, u"sifra") + u' ' + fitted(tekst(mesta, r, u"naziv"), 30)});
            leaf->setData(0, kLeaf, int(m_mesta.size()));
            m_mesta.append(mesto);
        }
    }
}

void TBlagKomIzbor::odaberi(QTreeWidgetItem *item)
{
    if (!item || !item->data(0, kLeaf).isValid())
        return;
    const Value &mesto = m_mesta.at(item->data(0, kLeaf).toInt());
    gui::openWindow<TBlagKomTrazi>({.focus = false}, [&](TBlagKomTrazi &w) {
        TType &in = *TType::from(w.inpParam());
        const TType &m = *TType::from(mesto);
        for (const char16_t *name : {u"Sifra", u"Naziv", u"Adresa", u"Mesto"})
            in.set(name, m.get(name));
    });
    setModalResult(Value(1));
}

const DynTable<TBlagKomIzbor> &TBlagKomIzbor::names()
{
    static const DynTable<TBlagKomIzbor> table(
        {},
        {{"Create", gui::createCall<TBlagKomIzbor>},
         {"OnFormLoad", dynCall<&TBlagKomIzbor::onFormLoad>},
         {"Odaberi", [](TBlagKomIzbor &w, std::span<const Value>) {
              w.odaberi(w.m_tree ? w.m_tree->currentItem() : nullptr);
              return Value();
          }}});
    return table;
}

bool TBlagKomIzbor::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return names().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::blagajna
