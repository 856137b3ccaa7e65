#include "gui/gridmodel.h"

#include "gui/browserules.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/picture.h"

namespace zpv::gui {

namespace {

QColor colourOf(const Value &v)
{
    return v.isNumber() ? platformColor(v.toInt()) : QColor();
}

void setColour(QColor &target, const Value &v)
{
    if (const QColor c = colourOf(v); c.isValid())
        target = c;
}

void setFont(GridPartLook &part, const Value &v)
{
    if (v.isText() && !v.text().isEmpty())
        part.font = platformFont(v.text());
}

void setAlign(GridPartLook &part, const Value &v)
{
    if (!v.isNumber())
        return;
    if (v.toInt() == 0)
        part.align = Qt::AlignLeft | Qt::AlignVCenter;
    else if (v.toInt() == 2)
        part.align = Qt::AlignRight | Qt::AlignVCenter;
}

void setHeight(GridPartLook &part, const Value &v)
{
    if (v.isNumber() && v.toInt() > 0)
        part.height = v.toInt();
}

QVariant colourOrNone(const QColor &c)
{
    return c.isValid() ? QVariant(c) : QVariant();
}

int typeAlignment(char type)
{
    return int((type == 'N' ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

} // namespace

void applyColumnAttributes(GridColumn &c, const Value &pairs)
{
    for (int i = 0; i < pairs.size(); ++i) {
        const Value v = pairs.at(i).at(1);
        switch (pairs.at(i).at(0).toInt()) {
        case 101: setColour(c.data.fg, v); break;
        case 102: setColour(c.data.bg, v); break;
        case 103: setColour(c.cursorFg, v); break;
        case 104: setColour(c.cursorBg, v); break;
        case 105: setFont(c.data, v); break;
        case 110: setAlign(c.data, v); break;
        case 116:
            if (v.isNumber() && v.toInt() > 0)
                c.width = v.toInt();
            break;
        case 117: setColour(c.heading.fg, v); break;
        case 118: setColour(c.heading.bg, v); break;
        case 119: setFont(c.heading, v); break;
        case 120: setHeight(c.heading, v); break;
        case 121: setAlign(c.heading, v); break;
        case 123: c.caption = v.toDisplayString(); break;
        case 124: setColour(c.foot.fg, v); break;
        case 125: setColour(c.foot.bg, v); break;
        case 126: setFont(c.foot, v); break;
        case 127: setHeight(c.foot, v); break;
        case 128: setAlign(c.foot, v); break;
        case 130: c.footer = v.toDisplayString(); break;
        default: break;
        }
    }
}

GridModel::GridModel(std::unique_ptr<GridSource> source, QObject *parent)
    : QAbstractTableModel(parent), m_source(std::move(source))
{
    m_rows = m_source ? m_source->rowCount() : 0;
    m_oidField = m_source ? m_source->fieldPos(QStringLiteral("oid")) : 0;
}

GridModel::~GridModel() = default;

QList<GridColumn> GridModel::makeColumns(const GridSource &source, const QStringList &names,
                                         const Value &pictures, const Value &toolTips)
{
    const QList<FieldInfo> fields = source.fields();
    QStringList shown = names;
    if (shown.isEmpty()) {
        for (const FieldInfo &f : fields) {
            if (!isHiddenField(f.name))
                shown.append(f.name.toLower());
        }
    }
    QList<GridColumn> columns;
    for (int i = 0; i < shown.size(); ++i) {
        GridColumn c;
        c.name = shown[i];
        c.field = source.fieldPos(shown[i]);
        if (c.field > 0) {
            c.type = fields[c.field - 1].type;
        }
        const int length = c.field > 0 ? fields[c.field - 1].length : 0;
        c.caption = headingCaption(c.name);
        c.picture = pictures.at(i);
        c.width = columnWidthChars(c.type, length, c.picture, c.caption);
        if (toolTips.at(i).isText())
            c.toolTip = toolTips.at(i).text();
        columns.append(c);
    }
    return columns;
}

void GridModel::setColumns(QList<GridColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    m_rows = m_source ? m_source->rowCount() : 0;
    endResetModel();
}

int GridModel::columnOf(const QString &name) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].name.toUpper() == name.toUpper())
            return i;
    }
    return -1;
}

void GridModel::setColours(QColor first, QColor second, QColor text)
{
    m_first = first;
    m_second = second;
    m_text = text;
    if (m_rows > 0 && !m_columns.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(m_rows - 1, int(m_columns.size()) - 1));
}

void GridModel::setCaption(int column, const QString &text)
{
    m_columns[column].caption = text;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

void GridModel::setFooter(int column, const QString &text)
{
    m_columns[column].footer = text;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

QString GridModel::displayText(int row, int column) const
{
    const GridColumn &c = m_columns[column];
    if (c.field <= 0 || c.type == 'L')
        return {};
    const Value v = m_source->valueAt(row, c.field);
    if (c.picture.isText() && !c.picture.text().isEmpty())
        return transformValue(v, c.picture.text());
    switch (v.kind()) {
    case Value::Kind::Number:
        return formatNumber(v.number());
    case Value::Kind::Date:
        return formatDate(v.date());
    case Value::Kind::Nil:
        return {};
    default:
        return v.toDisplayString();
    }
}

void GridModel::applyChange(int code)
{
    const int count = m_source->rowCount();
    const int cols = int(m_columns.size());
    switch (code) {
    case 1:
        if (count == m_rows + 1) {
            beginInsertRows({}, m_rows, m_rows);
            m_rows = count;
            endInsertRows();
        } else {
            reload();
        }
        Q_EMIT rowAppended();
        break;
    case 2:
    case 6: {
        const int row = m_source->currentRow();
        if (count != m_rows) {
            reload();
        } else if (row >= 0 && row < m_rows && cols > 0) {
            Q_EMIT dataChanged(index(row, 0), index(row, cols - 1));
        }
        break;
    }
    case 3: {
        if (count != m_rows - 1) {
            reload();
            break;
        }
        // The cursor stands on the row that followed the deleted one, or on the new last
        // row; in the second case the last or the one before it went, and removing the old
        // last row and refreshing the new last one shows the right rows either way.
        const int current = m_source->currentRow();
        const bool atEnd = current >= count - 1;
        const int removed = atEnd ? count : current;
        m_removing = removed;
        beginRemoveRows({}, removed, removed);
        m_removing = -1;
        m_rows = count;
        endRemoveRows();
        if (atEnd && count > 0 && cols > 0)
            Q_EMIT dataChanged(index(count - 1, 0), index(count - 1, cols - 1));
        break;
    }
    case 4:
    case 5:
        reload();
        break;
    default:
        break;
    }
}

int GridModel::sourceRow(int row) const
{
    if (m_removing < 0 || row < m_removing)
        return row;
    return row == m_removing ? -1 : row - 1;
}

void GridModel::reload()
{
    beginResetModel();
    m_rows = m_source ? m_source->rowCount() : 0;
    endResetModel();
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const GridColumn &c = m_columns[index.column()];
    const int row = sourceRow(index.row());
    if (row < 0)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return displayText(row, index.column());
    case Qt::EditRole:
    case ValueRole:
        return c.field > 0 ? QVariant::fromValue(m_source->valueAt(row, c.field))
                           : QVariant();
    case Qt::TextAlignmentRole:
        return c.data.align ? int(*c.data.align) : typeAlignment(c.type);
    case Qt::BackgroundRole:
        // The row stripes come before the column's own background.
        if (!m_first.isValid())
            return colourOrNone(c.data.bg);
        return index.row() % 2 == 0 ? m_first : m_second;
    case Qt::ForegroundRole:
        return colourOrNone(c.data.fg.isValid() ? c.data.fg : m_text);
    case Qt::FontRole:
        return c.data.font ? QVariant(*c.data.font) : QVariant();
    case CursorForegroundRole:
        return colourOrNone(c.cursorFg);
    case CursorBackgroundRole:
        return colourOrNone(c.cursorBg);
    case Qt::CheckStateRole:
    case ImageNumberRole: {
        if (c.type != 'L' || c.field <= 0)
            return {};
        const Value v = m_source->valueAt(row, c.field);
        if (role == ImageNumberRole)
            return v.isLogical() ? (v.logical() ? 21 : 22) : 20;
        // Ticked for true, a grey square for false, an empty box for no value.
        return int(v.isLogical() ? (v.logical() ? Qt::Checked : Qt::PartiallyChecked)
                                 : Qt::Unchecked);
    }
    case OidRole:
        return m_oidField > 0 ? m_source->valueAt(row, m_oidField).number() : QVariant();
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < 0 || section >= m_columns.size())
        return {};
    const GridColumn &c = m_columns[section];
    switch (role) {
    case Qt::DisplayRole:
        return c.caption;
    case Qt::ToolTipRole:
        return c.toolTip.isEmpty() ? QVariant() : QVariant(c.toolTip);
    case Qt::TextAlignmentRole:
        return c.heading.align ? int(*c.heading.align) : typeAlignment(c.type);
    case Qt::FontRole:
        return c.heading.font ? QVariant(*c.heading.font) : QVariant();
    case Qt::ForegroundRole:
        return colourOrNone(c.heading.fg);
    case Qt::BackgroundRole:
        return colourOrNone(c.heading.bg);
    case HeadingHeightRole:
        return c.heading.height ? QVariant(*c.heading.height) : QVariant();
    case FooterRole:
        return c.footer;
    case FooterAlignmentRole:
        return c.foot.align ? int(*c.foot.align) : typeAlignment(c.type);
    case FooterFontRole:
        return c.foot.font ? QVariant(*c.foot.font) : QVariant();
    case FooterForegroundRole:
        return colourOrNone(c.foot.fg);
    case FooterBackgroundRole:
        return colourOrNone(c.foot.bg);
    case FooterHeightRole:
        return c.foot.height ? QVariant(*c.foot.height) : QVariant();
    default:
        return {};
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace zpv::gui
