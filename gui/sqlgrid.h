#pragma once

#include "gui/gridview.h"
#include "gui/modina_export.h"
#include "platform/dyntable.h"

namespace zpv::gui {

class GridModel;

// What the grids that load their own rows share: no filter strips and no footer, one model
// owned at a time, and the methods forms call on every such grid (Create, ReLoad, Destroy,
// Show, Hide; each answers the grid itself).
class MODINA_EXPORT SqlGrid : public GridView, public Dyn
{
    Q_OBJECT

public:
    virtual void create() = 0;
    virtual void reLoad() = 0;
    virtual void destroyBrowse() = 0;
    GridModel *gridModel() const { return m_model; }

    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;
    // The names every such grid answers, the base of each grid's own table.
    static const DynTable<SqlGrid> &gridTable();

protected:
    explicit SqlGrid(QWidget *parent);
    // Shows `model` (nullptr for none) and deletes the one shown before.
    void replaceModel(GridModel *model);

private:
    GridModel *m_model = nullptr;
};

} // namespace zpv::gui
