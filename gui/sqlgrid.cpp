#include "gui/sqlgrid.h"

#include "gui/elementdyn.h"
#include "gui/gridmodel.h"

namespace zpv::gui {

SqlGrid::SqlGrid(QWidget *parent)
    : GridView(parent)
{
    gridHeader()->setStripsVisible(false);
    setFooterVisible(false);
}

void SqlGrid::replaceModel(GridModel *model)
{
    setModel(model);
    delete m_model;
    m_model = model;
}

const DynTable<SqlGrid> &SqlGrid::gridTable()
{
    static const DynTable<SqlGrid> table(
        &controlTable(), {},
        {
            {"Create", [](SqlGrid &g, std::span<const Value> a) {
                 applyWindowArgs(&g, a);
                 g.create();
                 return objectValue(&g);
             }},
            {"ReLoad", [](SqlGrid &g, std::span<const Value>) { g.reLoad(); return objectValue(&g); }},
            {"Destroy", [](SqlGrid &g, std::span<const Value>) {
                 g.destroyBrowse();
                 g.hide();
                 g.deleteLater();
                 return objectValue(&g);
             }},
            {"Show", [](SqlGrid &g, std::span<const Value>) { g.show(); return objectValue(&g); }},
            {"Hide", [](SqlGrid &g, std::span<const Value>) { g.hide(); return objectValue(&g); }},
        });
    return table;
}

bool SqlGrid::getMember(QStringView name, Value &out) const
{
    return gridTable().get(*this, name, out);
}

bool SqlGrid::setMember(QStringView name, const Value &value)
{
    return gridTable().set(*this, name, value);
}

bool SqlGrid::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return gridTable().call(*this, name, args, result);
}

} // namespace zpv::gui
