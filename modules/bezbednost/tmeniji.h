#pragma once

#include "modules/bezbednost/bezbednost_export.h"

#include "gui/tdialog.h"
#include "platform/value.h"

#include <QHash>

class QMenu;
class QMenuBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace zpv::gui {
class TIcon;
}

namespace zpv::bezbednost {

// The menu editor: every stored menu row as a tree; rows are added before, into or after the
// current row and corrected at once, removed from the tree, and the whole tree is written
// back as the menu with new codes, the groups' rights following their rows (upLoad).
class BEZBEDNOST_EXPORT TMeniji final : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TMeniji(QWidget *owner = nullptr);

    void load();
    void akcija(const QPoint &pos);
    void btnAkcija(const QString &code);
    void setAkcija(const QString &code);
    // The structure rewrite; false when it was not confirmed or failed (nothing changed).
    bool upLoad();
    // The menu of the logged-in user's group in this window's own bar, as the main window
    // builds it.
    void loadMenu();

    QTreeWidget *tree() const { return m_tree; }
    QMenu *actions() const { return m_mnuAct; }
    QMenuBar *menuBar() const { return m_menuBar; }
    QTreeWidgetItem *item() const { return m_oItem; }
    Value record(const QTreeWidgetItem *item) const { return m_records.value(item); }
    gui::TIcon *addIcon() const { return m_icoAdd; }
    gui::TIcon *updIcon() const { return m_icoUpd; }
    gui::TIcon *delIcon() const { return m_icoDel; }
    gui::TIcon *loadIcon() const { return m_icoLoad; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void subLoad(QTreeWidgetItem *parent, const Value &record);
    void loadLevel(QTreeWidgetItem *parent, int pripada);
    QTreeWidgetItem *addItem(QTreeWidgetItem *parent, int index, const Value &record);
    void setLook(QTreeWidgetItem *item, const Value &record, bool node);
    void add();
    void correct();
    void remove();
    void move(int step);

    QTreeWidget *m_tree;
    QMenu *m_mnuAct;
    QTreeWidgetItem *m_oItem = nullptr;
    gui::TIcon *m_icoAdd;
    gui::TIcon *m_icoUpd;
    gui::TIcon *m_icoDel;
    gui::TIcon *m_icoLoad;
    QMenuBar *m_menuBar;
    QHash<const QTreeWidgetItem *, Value> m_records;
};

} // namespace zpv::bezbednost
