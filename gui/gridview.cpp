#include "gui/gridview.h"

#include "gui/gridmodel.h"
#include "platform/gui/keys.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace zpv::gui {

namespace {

// Cells of the cursor row in the colours their column asks for.
class CursorColourDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!(option->state & QStyle::State_Selected))
            return;
        const QVariant fg = index.data(GridModel::CursorForegroundRole);
        const QVariant bg = index.data(GridModel::CursorBackgroundRole);
        for (const auto group : {QPalette::Active, QPalette::Inactive}) {
            if (fg.isValid())
                option->palette.setColor(group, QPalette::HighlightedText, fg.value<QColor>());
            if (bg.isValid())
                option->palette.setColor(group, QPalette::Highlight, bg.value<QColor>());
        }
    }
};

// The greatest height the columns ask for with `role`, at least `least`.
int askedHeight(const QHeaderView *header, int role, int least)
{
    const QAbstractItemModel *model = header->model();
    for (int i = 0; model && i < header->count(); ++i)
        least = std::max(least, model->headerData(i, Qt::Horizontal, role).toInt());
    return least;
}

} // namespace

GridHeader::GridHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(false);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void GridHeader::setSortState(int section, int state)
{
    if (state == 0)
        m_states.remove(section);
    else
        m_states.insert(section, state);
    updateSection(section);
}

void GridHeader::setStripsVisible(bool on)
{
    m_strips = on;
    viewport()->update();
}

QRect GridHeader::stripRect(int section) const
{
    const int x = sectionViewportPosition(section);
    return QRect(x, height() - StripHeight, sectionSize(section), StripHeight);
}

QSize GridHeader::sectionSizeFromContents(int logicalIndex) const
{
    QSize s = QHeaderView::sectionSizeFromContents(logicalIndex);
    const int least = askedHeight(this, GridModel::HeadingHeightRole, 18);
    s.setHeight(std::max(least, fontMetrics().height() + 4) + (m_strips ? StripHeight : 0));
    s.setWidth(s.width() + 16); // room for the sort mark
    return s;
}

void GridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    const QRect textArea = m_strips ? rect.adjusted(0, 0, 0, -StripHeight) : rect;
    painter->save();
    QHeaderView::paintSection(painter, textArea, logicalIndex);
    painter->restore();
    if (m_strips) {
        const QRect strip(rect.left(), rect.bottom() - StripHeight + 1, rect.width(), StripHeight);
        painter->fillRect(strip, palette().button());
        painter->setPen(palette().color(QPalette::Mid));
        painter->drawRect(strip.adjusted(0, 0, -1, -1));
    }
    const int state = m_states.value(logicalIndex);
    if (state != 0) {
        // A red triangle of 12 x 12 in the 16 x 16 corner at the upper right.
        const QRect mark(textArea.right() - 14, textArea.top() + 2, 12, 12);
        QPainterPath path;
        if (state == 1) {
            path.moveTo(mark.center().x() + 0.5, mark.top() + 2);
            path.lineTo(mark.right(), mark.bottom() - 2);
            path.lineTo(mark.left(), mark.bottom() - 2);
        } else {
            path.moveTo(mark.left(), mark.top() + 2);
            path.lineTo(mark.right(), mark.top() + 2);
            path.lineTo(mark.center().x() + 0.5, mark.bottom() - 2);
        }
        path.closeSubpath();
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->fillPath(path, QColor(220, 0, 0));
        painter->restore();
    }
}

void GridHeader::mousePressEvent(QMouseEvent *event)
{
    const int section = logicalIndexAt(event->position().toPoint());
    const bool onEdge = cursor().shape() == Qt::SplitHCursor;
    m_pressed = -1;
    if (section >= 0 && event->button() == Qt::LeftButton && !onEdge) {
        if (m_strips && stripRect(section).contains(event->position().toPoint())) {
            Q_EMIT filterClicked(section);
            return;
        }
        m_pressed = section;
    }
    QHeaderView::mousePressEvent(event);
}

void GridHeader::mouseReleaseEvent(QMouseEvent *event)
{
    const int section = logicalIndexAt(event->position().toPoint());
    QHeaderView::mouseReleaseEvent(event);
    if (m_pressed >= 0 && section == m_pressed)
        Q_EMIT sortClicked(section, event->modifiers());
    m_pressed = -1;
}

GridFooter::GridFooter(QHeaderView *header, QWidget *parent) : QWidget(parent), m_header(header)
{
    setAutoFillBackground(true);
    connect(header, &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
    connect(header, &QHeaderView::sectionMoved, this, qOverload<>(&QWidget::update));
    connect(header, &QHeaderView::geometriesChanged, this, qOverload<>(&QWidget::update));
}

QSize GridFooter::sizeHint() const
{
    const int asked = askedHeight(m_header, GridModel::FooterHeightRole, 0);
    return QSize(100, asked > 0 ? asked : std::max(22, fontMetrics().height() + 8));
}

int GridFooter::keptWidth() const
{
    const auto *view = qobject_cast<const GridView *>(parentWidget());
    int width = 0;
    for (int i = 0; view && i < std::min(view->frozenColumns(), m_header->count()); ++i)
        width += m_header->sectionSize(i);
    return width;
}

QRect GridFooter::cellRect(int column) const
{
    const auto *view = qobject_cast<const GridView *>(parentWidget());
    const int kept = view ? view->frozenColumns() : 0;
    if (column < kept)
        return QRect(m_header->sectionPosition(column), 0, m_header->sectionSize(column), height());
    // A scrolled cell passes under the kept ones.
    const QRect cell(m_header->sectionViewportPosition(column), 0, m_header->sectionSize(column), height());
    const int left = keptWidth();
    return cell.right() < left ? QRect() : cell.adjusted(std::max(0, left - cell.left()), 0, 0, 0);
}

void GridFooter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QAbstractItemModel *model = m_header->model();
    if (!model)
        return;
    const auto *view = qobject_cast<const GridView *>(parentWidget());
    const int kept = view ? view->frozenColumns() : 0;
    for (int i = 0; i < m_header->count(); ++i) {
        const QRect visible = cellRect(i);
        if (visible.isEmpty())
            continue;
        const int x = i < kept ? m_header->sectionPosition(i) : m_header->sectionViewportPosition(i);
        const QRect cell(x, 0, m_header->sectionSize(i), height());
        p.save();
        p.setClipRect(visible);
        const auto footer = [&](int role) { return model->headerData(i, Qt::Horizontal, role); };
        if (const QVariant bg = footer(GridModel::FooterBackgroundRole); bg.isValid())
            p.fillRect(cell, bg.value<QColor>());
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(cell.adjusted(0, 0, -1, -1));
        const QString text = footer(GridModel::FooterRole).toString();
        const int align = footer(GridModel::FooterAlignmentRole).toInt();
        const QVariant fg = footer(GridModel::FooterForegroundRole);
        p.setPen(fg.isValid() ? fg.value<QColor>() : palette().color(QPalette::WindowText));
        const QVariant font = footer(GridModel::FooterFontRole);
        p.setFont(font.isValid() ? font.value<QFont>() : this->font());
        p.drawText(cell.adjusted(3, 0, -3, 0), align, text);
        p.restore();
    }
}

GridView::GridView(QWidget *parent) : QTableView(parent), m_header(new GridHeader(this))
{
    setHorizontalHeader(m_header);
    verticalHeader()->hide();
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setShowGrid(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setItemDelegate(new CursorColourDelegate(this));
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { Q_EMIT activatedRow(i.row()); });
}

void GridView::setModel(QAbstractItemModel *model)
{
    if (this->model())
        disconnect(this->model(), nullptr, this, nullptr);
    QTableView::setModel(model);
    if (model) {
        connect(model, &QAbstractItemModel::headerDataChanged, this, [this] {
            if (m_footer)
                m_footer->update();
        });
        connect(model, &QAbstractItemModel::modelReset, this, &GridView::attachFrozen);
        // The kept columns' view resets its own selection after the grid has its new current row.
        connect(model, &QAbstractItemModel::modelReset, this, &GridView::mirrorCurrent, Qt::QueuedConnection);
    }
    attachFrozen();
}

void GridView::setFrozenColumns(int count)
{
    m_frozenCount = std::max(count, 0);
    if (m_frozenCount == 0) {
        delete m_frozen;
        m_frozen = nullptr;
        return;
    }
    if (!m_frozen) {
        m_frozen = new QTableView(this);
        auto *header = new GridHeader(m_frozen);
        header->setStripsVisible(false);
        m_frozen->setHorizontalHeader(header);
        m_frozen->verticalHeader()->hide();
        m_frozen->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        m_frozen->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        m_frozen->setFocusPolicy(Qt::NoFocus);
        m_frozen->setSelectionBehavior(SelectRows);
        m_frozen->setSelectionMode(SingleSelection);
        m_frozen->setEditTriggers(NoEditTriggers);
        m_frozen->setWordWrap(false);
        m_frozen->setFrameShape(QFrame::NoFrame);
        m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_frozen->setItemDelegate(new CursorColourDelegate(m_frozen));
        // Sorting, clicks, double clicks and the popup act as on the grid itself; the kept
        // columns' view has a selection of its own that shows the grid's current row (a shared
        // one would be cleared by its reset after the grid set its row).
        connect(header, &GridHeader::sortClicked, m_header, &GridHeader::sortClicked);
        connect(m_frozen, &QAbstractItemView::pressed, this, [this](const QModelIndex &i) {
            if (!model())
                return;
            setCurrentIndex(model()->index(i.row(), std::max(currentIndex().column(), 0)));
            setFocus();
        });
        connect(m_frozen, &QAbstractItemView::doubleClicked, this,
                [this](const QModelIndex &i) { Q_EMIT activatedRow(i.row()); });
        m_frozen->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(m_frozen, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
            if (m_frozen->indexAt(pos).isValid())
                Q_EMIT contextMenuAt(m_frozen->viewport()->mapToGlobal(pos));
        });
        connect(verticalScrollBar(), &QScrollBar::valueChanged, m_frozen->verticalScrollBar(),
                &QScrollBar::setValue);
        connect(m_frozen->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
                &QScrollBar::setValue);
        connect(m_header, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
            if (m_frozen && section < m_frozenCount) {
                m_frozen->setColumnWidth(section, size);
                placeFrozen();
            }
        });
    }
    attachFrozen();
    m_frozen->show();
}

void GridView::attachFrozen()
{
    if (!m_frozen)
        return;
    if (m_frozen->model() != model())
        m_frozen->setModel(model());
    if (model()) {
        for (int c = 0; c < model()->columnCount(); ++c) {
            m_frozen->setColumnHidden(c, c >= m_frozenCount || isColumnHidden(c));
            m_frozen->setColumnWidth(c, columnWidth(c));
        }
    }
    placeFrozen();
    mirrorCurrent();
}

void GridView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    mirrorCurrent();
}

void GridView::mirrorCurrent()
{
    if (!m_frozen || !m_frozen->model() || !m_frozen->selectionModel())
        return;
    const QModelIndex current = currentIndex();
    if (current.isValid())
        m_frozen->selectionModel()->setCurrentIndex(m_frozen->model()->index(current.row(), 0),
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        m_frozen->selectionModel()->clear();
}

void GridView::placeFrozen()
{
    if (!m_frozen)
        return;
    int width = 0;
    for (int c = 0; model() && c < std::min(m_frozenCount, model()->columnCount()); ++c)
        if (!isColumnHidden(c))
            width += columnWidth(c);
    // The area under the last row and the headings look as on the grid.
    m_frozen->viewport()->setPalette(viewport()->palette());
    m_frozen->viewport()->setAutoFillBackground(viewport()->autoFillBackground());
    m_frozen->horizontalHeader()->setPalette(m_header->palette());
    m_frozen->horizontalHeader()->setFont(m_header->font());
    m_frozen->horizontalHeader()->setFixedHeight(m_header->height());
    m_frozen->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    const QRect vp = viewport()->geometry();
    // isHidden, not isVisible: before its window first shows nothing is visible, and the kept
    // columns placed then would stand a heading lower than the rows they belong to.
    const int top = !m_header->isHidden() ? m_header->geometry().top() : vp.top();
    m_frozen->setGeometry(vp.left(), top, std::min(width, vp.width()), vp.bottom() - top + 1);
    m_frozen->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

void GridView::setFooterVisible(bool on)
{
    if (on && !m_footer) {
        m_footer = new GridFooter(m_header, this);
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_footer,
                qOverload<>(&QWidget::update));
        m_footer->show();
    } else if (!on && m_footer) {
        delete m_footer;
        m_footer = nullptr;
    }
    updateGeometries();
}

void GridView::updateGeometries()
{
    QTableView::updateGeometries();
    if (m_footer) {
        // The table view sets the top and left margins; the footer takes the bottom one.
        const int h = m_footer->sizeHint().height();
        const QMargins m = viewportMargins();
        if (m.bottom() != h)
            setViewportMargins(m.left(), m.top(), m.right(), h);
        const QRect vp = viewport()->geometry();
        m_footer->setGeometry(vp.left(), vp.bottom() + 1, vp.width(), h);
    }
    placeFrozen();
}

bool GridView::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress && m_tabAsKey) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier) {
            keyPressEvent(key);
            return true;
        }
    }
    return QTableView::event(event);
}

void GridView::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && currentIndex().isValid()) {
        Q_EMIT activatedRow(currentIndex().row());
        event->accept();
    } else {
        QTableView::keyPressEvent(event);
    }
    if (const int code = platformKeyCode(event))
        Q_EMIT keyTyped(code);
}

void GridView::contextMenuEvent(QContextMenuEvent *event)
{
    if (indexAt(event->pos()).isValid())
        Q_EMIT contextMenuAt(event->globalPos());
}

void GridView::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    Q_EMIT focusChanged(true);
}

void GridView::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    Q_EMIT focusChanged(false);
}

} // namespace zpv::gui
