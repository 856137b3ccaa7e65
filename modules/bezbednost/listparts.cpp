#include "modules/bezbednost/listparts.h"

#include "gui/message.h"
#include "modules/bezbednost/bezbednostdb.h"

#include "db/tpgtable.h"
#include "gui/arkon/tquery.h"
#include "gui/tdsbrowse.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/modalservice.h"

#include <QTreeWidget>

namespace zpv::bezbednost {

Value queryObject(std::initializer_list<QStringView> lines)
{
    Value query = TQuery::newObject();
    for (QStringView line : lines)
        TQuery::from(query)->addLine(line);
    return query;
}

TDsBrowse *listGrid(QWidget *parent, const std::shared_ptr<TPgTable> &ds, QPoint lowerLeft, QSize size,
                    const GridSetup &setup)
{
    auto *grid = new TDsBrowse(parent);
    gui::placeChild(grid, lowerLeft, size);
    grid->colorSchema = setup.scheme;
    grid->fntSize = setup.fntSize;
    grid->dataSet = Value(ObjectPtr(ds));
    grid->colNames = setup.columns;
    grid->colPictures = setup.pictures;
    grid->footter = false;
    grid->sizeCols = setup.sizeCols;
    grid->create();
    return grid;
}

QTreeWidget *itemTree(QWidget *parent, QPoint lowerLeft, QSize size)
{
    auto *tree = new QTreeWidget(parent);
    tree->setHeaderHidden(true);
    tree->setFont(gui::platformFont(u"8.Courier New CE"));
    gui::placeChild(tree, lowerLeft, size);
    return tree;
}

void addRightFor(TPgTable &ds, QTreeWidget *tree, const QString &column, const QString &code, const QString &taken,
                 const Value &fields, const Value &values)
{
    // One right per item: a second one would only hide the first.
    if (hasRow(ds, column, code)) {
        gui::warning(taken, QStringLiteral("Paznja"));
        return;
    }
    ds.append(fields, values);
    if (QTreeWidgetItem *next = tree->itemBelow(tree->currentItem()))
        tree->setCurrentItem(next);
}

} // namespace zpv::bezbednost
