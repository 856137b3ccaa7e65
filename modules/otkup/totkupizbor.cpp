#include "modules/otkup/totkupizbor.h"

#include "gui/button.h"
#include "modules/otkup/otkupsql.h"

#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"

#include "db/tpgtable.h"
#include "gui/arkon/ttype.h"
#include "gui/membername.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"

#include <QPushButton>
#include <QTreeWidget>

namespace zpv::otkup {

using namespace sifarnik;

namespace {

constexpr int kLeaf = Qt::UserRole + 1;

QTreeWidget *tree(QWidget *parent, const char *name, QPoint at, QSize size)
{
    auto *t = gui::named(new QTreeWidget(parent), name);
    gui::placeChild(t, at, size);
    t->setFont(gui::platformFont(u"8.Ms Sans Serif Bold"));
    t->setHeaderHidden(true);
    t->setRootIsDecorated(true);
    t->setFocusPolicy(Qt::StrongFocus);
    return t;
}

// A row of a cursor as a record of its columns, in their order.
Value zapis(const TPgTable &ds)
{
    Value r = TType::newObject();
    for (int c = 1; c <= ds.colCount(); ++c) {
        if (ds.colName(c) != u"recid") // the cursor's own row number
            TType::from(r)->set(ds.colName(c), ds.get(Value(ds.colName(c))));
    }
    return r;
}

std::shared_ptr<TPgTable> upit(const QStringList &lines, Params params)
{
    auto ds = newCursor(newQuery(lines, params));
    ds->load();
    return ds;
}

} // namespace

TOtkupIzbor::TOtkupIzbor(QWidget *owner, QPoint pos, QSize size)
    : gui::TDialog(owner, pos, size)
{
    setClassName(QStringLiteral("TOtkupIzbor"));
    setFont(gui::platformFont(u"8.Arial"));
    setTitle(QStringLiteral("Lista objekata"));
}

TOtkupIzbor::~TOtkupIzbor() = default;

void TOtkupIzbor::create()
{
    m_treeObj = tree(this, "TreeObj", {4, 164}, {304, 196});
    m_treeBlg = tree(this, "TreeBlg", {4, 36}, {304, 124});
    m_btnOdaberi = gui::newButton(this, QStringLiteral("Odaberi"), {4, 4}, {100, 24},
                                  u"8.Ms Sans Serif Bold", "BtnOdaberi");
    connect(m_btnOdaberi, &QPushButton::clicked, this,
            [this] { odaberi(m_treeObj->currentItem(), m_treeBlg->currentItem()); });
    m_btnKraj = gui::newButton(this, QStringLiteral("Zatvori"), {208, 4}, {100, 24},
                               u"8.Ms Sans Serif", "BtnKraj");
    connect(m_btnKraj, &QPushButton::clicked, this, [this] { setModalResult(Value(2)); });
    onFormLoad();
}

void TOtkupIzbor::onFormLoad()
{
    const Value firma(currentFirm());
    const auto list = [this](QTreeWidgetItem *item, const TPgTable &ds) {
        item->setData(0, kLeaf, int(m_zapisi.size()));
        m_zapisi.append(zapis(ds));
    };
    const auto vrste = upit(sql::izborVrste, {{QStringLiteral("Klijent"), firma}});
    for (int v = 1; v <= vrste->rowCount(); ++v) {
        vrste->goTo(v);
        auto *vrsta = new QTreeWidgetItem(m_treeObj, {cursorText(*vrste, QStringLiteral("vid")) + u' '
                                                      + cursorText(*vrste, QStringLiteral("naziv"))});
        const auto objekti = upit(sql::izborObjekti, {{QStringLiteral("Klijent"), firma},
                                                      {QStringLiteral("Vd"), vrste->get(Value(u"vid"_qs))}});
        for (int o = 1; o <= objekti->rowCount(); ++o) {
            objekti->goTo(o);
            auto *objekat = new QTreeWidgetItem(
                vrsta, {cursorText(*objekti, QStringLiteral("sifra")) + u' ' + cursorText(*objekti, QStringLiteral("naziv"))
                        + QStringLiteral(", ") + cursorText(*objekti, QStringLiteral("adresa")) + QStringLiteral(", ")
                        + cursorText(*objekti, QStringLiteral("mesto"))});
            const auto vd = upit(sql::izborVd, {{QStringLiteral("Klijent"), firma},
                                                {QStringLiteral("Sifra"), objekti->get(Value(u"sifra"_qs))}});
            for (int d = 1; d <= vd->rowCount(); ++d) {
                vd->goTo(d);
                list(new QTreeWidgetItem(objekat, {cursorText(*vd, QStringLiteral("vdsifra")) + u' '
                                                   + cursorText(*vd, QStringLiteral("vdnaziv"))}),
                     *vd);
            }
        }
    }
    const auto blagajne = upit(sql::izborBlagajne, {{QStringLiteral("Klijent"), firma}});
    for (int b = 1; b <= blagajne->rowCount(); ++b) {
        blagajne->goTo(b);
        list(new QTreeWidgetItem(m_treeBlg, {cursorText(*blagajne, QStringLiteral("blgsifra")) + u' '
                                             + cursorText(*blagajne, QStringLiteral("blgnaziv"))}),
             *blagajne);
    }
}

void TOtkupIzbor::odaberi(QTreeWidgetItem *objekat, QTreeWidgetItem *blagajna)
{
    if (!objekat || !blagajna || !objekat->data(0, kLeaf).isValid() || !blagajna->data(0, kLeaf).isValid())
        return;
    m_ret = Value::list(m_zapisi.at(objekat->data(0, kLeaf).toInt()), m_zapisi.at(blagajna->data(0, kLeaf).toInt()));
    setModalResult(Value(1));
}

bool TOtkupIzbor::getMember(QStringView name, Value &out) const
{
    if (name.compare(u"aRet", Qt::CaseInsensitive) == 0) {
        out = m_ret;
        return true;
    }
    return gui::TDialog::getMember(name, out);
}

bool TOtkupIzbor::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    if (name.compare(u"Create", Qt::CaseInsensitive) == 0) {
        result = gui::createCall(*this, args);
        return true;
    }
    result = Value();
    return runOperation(name, {{u"OnFormLoad", [this] { onFormLoad(); }},
                               {u"Odaberi", [this] {
                                    odaberi(m_treeObj ? m_treeObj->currentItem() : nullptr,
                                            m_treeBlg ? m_treeBlg->currentItem() : nullptr);
                                }}})
           || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::otkup
