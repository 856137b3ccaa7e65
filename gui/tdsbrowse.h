#pragma once

#include "gui/browsecolors.h"
#include "gui/browserules.h"
#include "gui/modina_export.h"
#include "platform/dyn.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QMenu;
class QAction;

namespace zpv::gui {
class GridModel;
class GridView;
} // namespace zpv::gui

namespace zpv {

// The focus frame around a grid (Qt geometry in its parent): the platform's (x - 1, y - 2) ..
// (x + w + 2, y + h + 1) with y growing upwards.
MODINA_EXPORT QRect focusFrameRect(const QRect &grid);

// The grid of the list forms: shows a data set (a TPgTable, or any object that answers the
// table cursor's operations, such as THASH), owns it from Create on, and redraws on its change
// events. Sorting stays in the data set (IndexOn); the view never sorts by display text.
class MODINA_EXPORT TDsBrowse : public QWidget, public Dyn
{
    Q_OBJECT

public:
    explicit TDsBrowse(QWidget *parent = nullptr);
    ~TDsBrowse() override;

    // Public members, set between construction and create().
    Value dataSet;
    int fntSize = 8;
    QString colorSchema = QStringLiteral("DEFAULT");
    QStringList colNames;
    Value colPictures = Value::array();
    Value colAttrib = Value::array();
    Value colToolTip = Value::array();
    bool footter = true;
    bool sizeCols = true;
    // Form callbacks: KeyBoard(key, NIL, grid), ItemMarked({row, col}, NIL, grid),
    // ItemSelected({row, col}, NIL, grid).
    Value keyBoard;
    Value itemMarked;
    Value itemSelected;

    // Loads the colour scheme, creates the data set when needed, builds the columns, goes to
    // the first row and registers for the data set's change events.
    void create();
    void destroyGrid();
    bool isCreated() const { return m_model != nullptr; }

    // "H" (or empty) heading, "F" footer; false when no column has that field name.
    bool setCaption(const QString &pos, const QString &name, const Value &value);
    void doSort(int column, Qt::KeyboardModifiers modifiers);
    QString getSort() const { return m_sort.clause(); }
    // The distinct values of a column in a list under its filter strip; the choice is
    // reported through filterChosen and not applied to the rows.
    void doFilter(int column);
    // "ALL", "ROW", "COL" or "FLD" to the clipboard; returns the count reported.
    int copy(const QString &kind);
    void minMax();
    bool isMaximized() const { return m_filling; }
    void refreshAll();
    void refreshCurrent();
    // The columns numbered from 1 that stay at the left edge when the grid scrolls sideways;
    // they are taken as the first columns up to the highest number given.
    void setLeftFrozen(const QList<int> &columns);
    // The data set's change event (134217828 with a change code); dropped while hidden.
    void handleEvent(int event, const Value &mp1, const Value &mp2);

    gui::GridView *view() const { return m_view; }
    gui::GridModel *model() const { return m_model; }
    QMenu *actionsMenu() const { return m_menu; }
    const gui::ColorScheme &scheme() const { return m_scheme; }
    // The data set's current row, 1-based as RecNo.
    int recNo() const;

    QString className() const override { return QStringLiteral("TDsBrowse"); }
    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

Q_SIGNALS:
    void filterChosen(int column, const QString &fieldName, const QString &item);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildColumns();
    void applyScheme();
    void syncCurrentFromDataSet();
    void goLast();
    QString copyText(const QString &kind, int *count) const;
    QVariant row(int r) const;

    gui::GridView *m_view;
    gui::GridModel *m_model = nullptr;
    QMenu *m_menu;
    QList<QAction *> m_items; // the popup's nine items, separators included
    gui::ColorScheme m_scheme = gui::ColorScheme::builtIn();
    gui::SortList m_sort;
    bool m_filling = false;
    QRect m_savedGeometry;
    QWidget *m_focusFrame = nullptr;
    bool m_syncing = false;
    int m_leftFrozen = 0;
};

} // namespace zpv
