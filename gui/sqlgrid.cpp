#include "gui/sqlgrid.h"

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

bool SqlGrid::callMethod(QStringView name, std::span<const Value>, Value &result)
{
    result = objectValue(this);
    if (sameName(name, u"Create"))
        create();
    else if (sameName(name, u"ReLoad"))
        reLoad();
    else if (sameName(name, u"Destroy")) {
        destroyBrowse();
        hide();
        deleteLater();
    } else if (sameName(name, u"Show"))
        show();
    else if (sameName(name, u"Hide"))
        hide();
    else
        return false;
    return true;
}

} // namespace zpv::gui
