#include "gui/tpgbrowse.h"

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
    const ResultPtr r = PGUSE(nullptr, query);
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

bool TPgBrowse::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"Ds"))
        out = m_ds;
    else if (sameName(name, u"Query"))
        out = query;
    else if (sameName(name, u"Color"))
        out = color;
    else if (sameName(name, u"aColumn"))
        out = m_columns;
    else if (sameName(name, u"aPicture"))
        out = aPicture;
    else
        return false;
    return true;
}

bool TPgBrowse::setMember(QStringView name, const Value &value)
{
    if (sameName(name, u"Query"))
        query = value;
    else if (sameName(name, u"Color"))
        color = value.text();
    else if (sameName(name, u"aColumn"))
        m_columns = value;
    else if (sameName(name, u"aPicture"))
        aPicture = value.isArray() ? value : Value::array();
    else
        return false;
    return true;
}

bool TPgBrowse::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    const auto arg = [&](size_t i) { return i < args.size() ? args[i] : Value(); };
    result = objectValue(this);
    if (sameName(name, u"PreView"))
        preView(arg(0), arg(1), arg(2), arg(3));
    else if (sameName(name, u"Refresh"))
        ; // redraws nothing and runs nothing
    else if (sameName(name, u"RefreshAll"))
        refreshAll();
    else if (sameName(name, u"RefreshCurrent"))
        refreshCurrent();
    else
        return SqlGrid::callMethod(name, args, result);
    return true;
}

} // namespace zpv
