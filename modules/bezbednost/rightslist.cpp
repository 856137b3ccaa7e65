#include "modules/bezbednost/rightslist.h"

#include "modules/bezbednost/bezbednostdb.h"
#include "modules/bezbednost/formparts.h"
#include "modules/bezbednost/listparts.h"

#include "db/tpgtable.h"
#include "modules/sifarnik/formkit.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/windowplace.h"
#include "gui/arkon/ttype.h"
#include "gui/frames.h"
#include "gui/membername.h"
#include "gui/tdsbrowse.h"
#include "gui/ticon.h"
#include "platform/codeblock.h"
#include "platform/dyncall.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"

namespace zpv::bezbednost {

RightsList::RightsList(QWidget *owner, QPoint lowerLeft, QSize outer, const QString &table,
                       std::initializer_list<QStringView> query)
    : gui::TDialog(owner, lowerLeft, outer), m_inpParam(TType::newObject())
{
    setFont(gui::platformFont(u"8.Arial"));
    m_qry = queryObject(query);
    m_ds = TPgTable::create(nullptr, m_qry, table);
}

void RightsList::createGrid(const QString &scheme, int fntSize, const QStringList &columns,
                            const Value &pictures, QPoint lowerLeft, QSize size, const char *separator)
{
    m_brw = listGrid(this, m_ds, lowerLeft, size, {scheme, fntSize, columns, pictures, false});
    // Double click or Enter on a row opens the policy editor.
    m_brw->itemSelected = action([this] { polisa(); });
    gui::named(new gui::TBoxRecessed(this, {lowerLeft.x() + size.width() + 4, lowerLeft.y()}, {4, size.height()}),
               separator);
}

gui::TIcon *RightsList::addIcon(const char *name, QPoint lowerLeft, int icon, std::function<void()> run)
{
    return gui::named(sifarnik::newIcon(this, icon, lowerLeft, std::move(run), {32, 32}), name);
}

PolicyScope RightsList::scopeOf(const QString &vrsta, const QString &klijent) const
{
    PolicyScope s;
    s.vrsta = vrsta;
    s.ds = m_ds;
    s.brw = m_brw;
    s.grupa = m_grupa;
    s.klijent = klijent;
    return s;
}

QString RightsList::input(QStringView name) const
{
    return TType::from(m_inpParam)->get(name).text();
}

void RightsList::open(QPoint lowerLeft, const QString &grupa, const QString &grpNaziv, const QString &klijent,
                      const QString &kliNaziv)
{
    gui::moveOnScreen(this, lowerLeft);
    TType *in = TType::from(m_inpParam);
    in->set(u"Grupa", grupa);
    in->set(u"GrpNaziv", grpNaziv);
    in->set(u"Klijent", klijent);
    in->set(u"KliNaziv", kliNaziv);
    create();
}

namespace {

const DynTable<RightsList> &names()
{
    static const DynTable<RightsList> table(
        {{"InpParam", [](const RightsList &w) { return w.inpParam(); }, nullptr},
         {"Qry", [](const RightsList &w) { return w.query(); }, nullptr},
         {"Ds", [](const RightsList &w) { return Value(ObjectPtr(w.dataSet())); }, nullptr},
         {"Brw", [](const RightsList &w) { return objectValue(w.browse()); }, nullptr}},
        {{"Create", gui::createCall<RightsList>}, {"Polisa", dynCall<&RightsList::polisa>}});
    return table;
}

} // namespace

bool RightsList::getMember(QStringView name, Value &out) const
{
    return names().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool RightsList::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return names().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

void RightsList::polisa()
{
    if (m_ds->rowCount() == 0)
        return;
    TBezbPolEdit dlg(this, scope());
    centerOn(&dlg, this);
    m_editor = &dlg;
    dlg.showModal();
    m_editor = nullptr;
}

} // namespace zpv::bezbednost
