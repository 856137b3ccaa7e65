#include "modules/bezbednost/rightslist.h"

#include "modules/bezbednost/bezbednostdb.h"
#include "modules/bezbednost/formparts.h"
#include "modules/bezbednost/listparts.h"

#include "db/tpgtable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/windowplace.h"
#include "gui/frames.h"
#include "gui/tdsbrowse.h"
#include "gui/ticon.h"
#include "platform/codeblock.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"

namespace zpv::bezbednost {

RightsList::RightsList(QWidget *owner, QPoint lowerLeft, QSize outer, const QString &grupa,
                       const QString &table, std::initializer_list<QStringView> query)
    : gui::TDialog(owner, lowerLeft, outer), m_grupa(grupa)
{
    setFont(gui::platformFont(u"8.Arial"));
    m_qry = queryObject(query);
    m_ds = TPgTable::create(db(), m_qry, table);
}

void RightsList::createGrid(const QString &scheme, int fntSize, const QStringList &columns,
                            const Value &pictures, QPoint lowerLeft, QSize size)
{
    m_brw = listGrid(this, m_ds, lowerLeft, size, {scheme, fntSize, columns, pictures, false});
    // Double click or Enter on a row opens the policy editor.
    m_brw->itemSelected = action([this] { polisa(); });
    new gui::TBoxRecessed(this, {lowerLeft.x() + size.width() + 4, lowerLeft.y()}, {4, size.height()});
}

gui::TIcon *RightsList::addIcon(QPoint lowerLeft, int icon, std::function<void()> run)
{
    auto *ico = new gui::TIcon(this, lowerLeft, {32, 32}, icon);
    ico->activate = bezbednost::action(std::move(run));
    return ico;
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
