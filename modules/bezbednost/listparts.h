#pragma once

// The lists of the rights windows: a query object, its cursor's grid, the tree beside it.

#include "platform/value.h"

#include <QPoint>
#include <QSize>
#include <QStringList>

#include <memory>

class QTreeWidget;
class QWidget;

namespace zpv {
class TDsBrowse;
class TPgTable;
} // namespace zpv

namespace zpv::bezbednost {

struct GridSetup
{
    QString scheme = QStringLiteral("GRAY");
    int fntSize = 8;
    QStringList columns;
    Value pictures;
    bool sizeCols = true;
};

// A TQuery object of these lines, each with its CR LF.
Value queryObject(std::initializer_list<QStringView> lines);
// The grid over a cursor, created (which reads the cursor once), without a footer.
TDsBrowse *listGrid(QWidget *parent, const std::shared_ptr<TPgTable> &ds, QPoint lowerLeft, QSize size,
                    const GridSetup &setup);
// The tree of menu rows or document kinds, in the fixed-pitch font.
QTreeWidget *itemTree(QWidget *parent, QPoint lowerLeft, QSize size);
// Appends a right for the tree's current item (its value `code`) unless the list has one for
// it already (then `taken` is shown), and moves the tree on to the next item.
void addRightFor(TPgTable &ds, QTreeWidget *tree, const QString &column, const QString &code, const QString &taken,
                 const Value &fields, const Value &values);

} // namespace zpv::bezbednost
