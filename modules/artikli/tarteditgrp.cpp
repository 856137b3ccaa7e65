// The page "Grupe" of the item options dialog: the item groups the item belongs to.
#include "db/pgquery.h"
#include "db/shownquery.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "gui/membername.h"
#include "gui/ticon.h"
#include "modules/artikli/editkit.h"
#include "modules/artikli/editsql.h"
#include "modules/sifarnik/formkit.h"
#include "modules/artikli/tartedit.h"
#include "platform/gui/placement.h"

#include <QListWidget>

namespace zpv::artikli {

using namespace sifarnik;

namespace {

QString groupCode(const QString &line)
{
    return line.left(3);
}

// Into the list in code order: after every line whose code is not greater.
void insertInOrder(QListWidget *list, const QString &line)
{
    const QString code = groupCode(line);
    int at = list->count();
    if (at > 0 && groupCode(list->item(at - 1)->text()) > code) {
        for (int i = 0; i < list->count(); ++i) {
            if (groupCode(list->item(i)->text()) > code) {
                at = i;
                break;
            }
        }
    }
    list->insertItem(at, line);
}

// Takes a line out and marks the one now at its place, or the new last one.
void removeAndMarkNext(QListWidget *list, int row)
{
    delete list->takeItem(row);
    list->clearSelection();
    if (list->count() > 0)
        list->setCurrentRow(std::min(row, list->count() - 1));
}

} // namespace

void TArtEdit::createGrp(QWidget *page)
{
    m_grp.lista = gui::named(new QListWidget(page), "LstGrpLista");
    gui::placeChild(m_grp.lista, {12, 8}, {164, 172});
    m_grp.add = gui::named(newIcon(page, 661, {188, 116}, [this] { grpAdd(); }), "IcoGrpAdd");
    m_grp.del = gui::named(newIcon(page, 660, {188, 44}, [this] { grpDel(); }), "IcoGrpDel");
    m_grp.pripada = gui::named(new QListWidget(page), "LstGrpPripada");
    gui::placeChild(m_grp.pripada, {224, 8}, {164, 172});
}

void TArtEdit::loadGrp()
{
    m_grp.lista->clear();
    m_grp.pripada->clear();
    auto r = shownQuery(nullptr, stmt::grpLists, itemKey());
    if (!r)
        return;
    const TResult &rows = **r;
    for (int i = 0; i < rows.rows(); ++i) {
        const QString line = rows.fieldGet(Value("sifra"), i + 1).toDisplayString() + u' '
            + rows.fieldGet(Value("naziv"), i + 1).toDisplayString().trimmed();
        (rows.fieldGet(Value("link"), i + 1).logical() ? m_grp.pripada : m_grp.lista)->addItem(line);
    }
}

void TArtEdit::grpAdd()
{
    const int row = markedRow(m_grp.lista);
    if (row < 0)
        return;
    const QString line = m_grp.lista->item(row)->text();
    if (!write(stmt::grpJoin, itemKey({groupCode(line)})))
        return;
    insertInOrder(m_grp.pripada, line);
    removeAndMarkNext(m_grp.lista, row);
    m_updated = true;
}

void TArtEdit::grpDel()
{
    const int row = markedRow(m_grp.pripada);
    if (row < 0)
        return;
    const QString line = m_grp.pripada->item(row)->text();
    if (!write(stmt::grpLeave, itemKey({groupCode(line)})))
        return;
    insertInOrder(m_grp.lista, line);
    removeAndMarkNext(m_grp.pripada, row);
    m_updated = true;
}

} // namespace zpv::artikli
