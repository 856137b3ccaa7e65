#pragma once

#include "gui/modina_export.h"

#include <QHeaderView>
#include <QTableView>

namespace zpv::gui {

// Column headings with a sort mark at the upper right and a 6-pixel filter strip along the
// lower edge. A click on the strip asks for the quick filter, elsewhere for sorting.
class MODINA_EXPORT GridHeader : public QHeaderView
{
    Q_OBJECT

public:
    static constexpr int StripHeight = 6;

    explicit GridHeader(QWidget *parent = nullptr);
    // 0 unsorted (no mark), 1 ascending, 2 descending.
    void setSortState(int section, int state);
    int sortState(int section) const { return m_states.value(section); }
    void setStripsVisible(bool on);
    QRect stripRect(int section) const;

Q_SIGNALS:
    void sortClicked(int section, Qt::KeyboardModifiers modifiers);
    void filterClicked(int section);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QHash<int, int> m_states;
    bool m_strips = true;
    int m_pressed = -1;
};

// The footer row of a grid: one cell per column, kept under its column while columns are
// resized or scrolled.
class MODINA_EXPORT GridFooter : public QWidget
{
    Q_OBJECT

public:
    explicit GridFooter(QHeaderView *header, QWidget *parent);
    QSize sizeHint() const override;
    // Where a column's cell is drawn: the kept columns' cells stay at the left as their
    // columns do, the others scroll and are cut (or hidden) under them.
    QRect cellRect(int column) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int keptWidth() const;

    QHeaderView *m_header;
};

// The table view of the grids: whole-row cursor, no grid editing, optional footer.
class MODINA_EXPORT GridView : public QTableView
{
    Q_OBJECT

public:
    explicit GridView(QWidget *parent = nullptr);
    GridHeader *gridHeader() const { return m_header; }
    void setModel(QAbstractItemModel *model) override;
    void setFooterVisible(bool on);
    GridFooter *footer() const { return m_footer; }
    // Tab reaches the key handlers (marking rows) instead of moving the focus on.
    void setTabAsKey(bool on) { m_tabAsKey = on; }
    // Keeps the first `count` columns at the left edge when the grid scrolls sideways: a second
    // view over the same rows and current row, drawn over those columns. 0 ends it.
    void setFrozenColumns(int count);
    int frozenColumns() const { return m_frozenCount; }
    QTableView *frozenView() const { return m_frozen; }

Q_SIGNALS:
    void activatedRow(int row);
    // Every key press with a platform key code, after the view moved its cursor.
    void keyTyped(int platformKey);
    void contextMenuAt(const QPoint &globalPos);
    void focusChanged(bool in);

protected:
    bool event(QEvent *event) override;
    void updateGeometries() override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void mirrorCurrent();
    void attachFrozen();
    void placeFrozen();

    bool m_tabAsKey = false; // first: the base class sends events while m_header is made
    GridHeader *m_header;
    GridFooter *m_footer = nullptr;
    QTableView *m_frozen = nullptr;
    int m_frozenCount = 0;
};

} // namespace zpv::gui
