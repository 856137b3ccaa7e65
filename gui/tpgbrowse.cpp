#include "gui/tpgbrowse.h"

#include "gui/dynprops.h"

#include "db/pgquery.h"
#include "gui/browsecolors.h"
#include "gui/browserules.h"
#include "gui/gridmodel.h"
#include "platform/gui/colors.h"

#include <QHeaderView>

namespace zpv {

using namespace gui;

TPgBrowse::TPgBrowse(QWidget *parent)
    : SqlGrid(parent)
{}

TPgBrowse::~TPgBrowse()
{
    destroyBrowse();
}

void TPgBrowse::create()
{
    reLoad();
}

void TPgBrowse::reLoad()
{
    const ShadeScheme shades = ShadeScheme::byName(color);
    hide();
    replaceModel(nullptr);
    if (auto held = std::dynamic_pointer_cast<TResult>(m_ds.object()))
        PGCLOSE(held);
    const ResultPtr r = PGUSE(nullptr, boundStatement(query));
    m_ds = r ? Value(ObjectPtr(r)) : Value();

    QList<GridColumn> columns;
    ValueList names;
    std::unique_ptr<GridSource> source;
    if (r) {
        source = makeResultSource(m_ds);
        const QStringList &types = r->fieldTypes();
        for (int i = 0; i < r->cols(); ++i) {
            const QString name = r->fieldNames().value(i);
            names.emplace_back(name);
            const bool numeric = types.value(i) == QLatin1String("_numeric");
            const QString picture = aPicture.size() > 0 ? aPicture.at(i).text() : QString();
            GridColumn c;
            c.field = i + 1;
            c.name = name;
            c.type = numeric ? 'N' : 'C';
            c.caption = paddedTitle(name, picture, numeric);
            if (!picture.isEmpty()) {
                c.picture = picture;
                c.width = int(picture.size());
            }
            columns.append(c);
        }
    } else {
        // No answer from the server at all: a grid without columns.
        source = makeArraySource({}, {});
    }
    m_columns = Value::array(std::move(names));

    auto *model = new GridModel(std::move(source), this);
    model->setColumns(columns);
    model->setColours(shades.even, shades.odd, platformColor(clr::Blue));
    replaceModel(model);
    QPalette pal = palette();
    pal.setColor(QPalette::Highlight, shades.cursor);
    pal.setColor(QPalette::HighlightedText, platformColor(clr::Blue));
    setPalette(pal);
    const int charWidth = fontMetrics().averageCharWidth();
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].width)
            setColumnWidth(i, *columns[i].width * charWidth + 8);
    }
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid() && gridModel())
                    gridModel()->source()->goTo(current.row());
            });
    if (model->rowCount() > 0 && !columns.isEmpty())
        setCurrentIndex(model->index(0, 0));
    show();
}

void TPgBrowse::preView(const Value &statement, const Value &colour, const Value &columns,
                        const Value &pictures)
{
    if (!statement.isNil())
        query = statement;
    if (!colour.isNil())
        color = colour.text();
    if (!columns.isNil())
        m_columns = columns; // refilled from the result by the load
    if (!pictures.isNil())
        aPicture = pictures;
    reLoad();
}

void TPgBrowse::refreshAll()
{
    viewport()->update();
}

void TPgBrowse::refreshCurrent()
{
    if (gridModel())
        gridModel()->applyChange(6);
}

void TPgBrowse::destroyBrowse()
{
    replaceModel(nullptr);
    if (auto held = std::dynamic_pointer_cast<TResult>(m_ds.object()))
        PGCLOSE(held);
}

namespace {

Value self(TPgBrowse &g)
{
    return objectValue(&g);
}

const DynTable<TPgBrowse> &bindings()
{
    static const DynTable<TPgBrowse> table(
        &gui::SqlGrid::gridTable(),
        {
            {"Ds", [](const TPgBrowse &g) { return g.ds(); }, nullptr},
            {"Query", [](const TPgBrowse &g) { return g.query; }, [](TPgBrowse &g, const Value &v) { g.query = v; }},
            {"Color", [](const TPgBrowse &g) { return Value(g.color); }, [](TPgBrowse &g, const Value &v) { g.color = v.text(); }},
            {"aColumn", [](const TPgBrowse &g) { return g.aColumn(); },
             [](TPgBrowse &g, const Value &v) { g.setAColumn(v); }},
            {"aPicture", [](const TPgBrowse &g) { return g.aPicture; },
             [](TPgBrowse &g, const Value &v) { g.aPicture = v.isArray() ? v : Value::array(); }},
        },
        {
            {"PreView", [](TPgBrowse &g, std::span<const Value> a) {
                 g.preView(arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3));
                 return self(g);
             }},
            // Redraws nothing and runs nothing.
            {"Refresh", [](TPgBrowse &g, std::span<const Value>) { return self(g); }},
            {"RefreshAll", [](TPgBrowse &g, std::span<const Value>) { g.refreshAll(); return self(g); }},
            {"RefreshCurrent", [](TPgBrowse &g, std::span<const Value>) { g.refreshCurrent(); return self(g); }},
        });
    return table;
}

} // namespace

bool TPgBrowse::getMember(QStringView name, Value &out) const
{
    return bindings().get(*this, name, out);
}

bool TPgBrowse::setMember(QStringView name, const Value &value)
{
    return bindings().set(*this, name, value);
}

bool TPgBrowse::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result);
}

} // namespace zpv
