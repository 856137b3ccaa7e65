#pragma once

#include "modules/bezbednost/bezbednost_export.h"

#include "gui/tdialog.h"
#include "platform/value.h"

#include <memory>

class QMenu;
class QMenuBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace zpv {
class TDsBrowse;
class TPgTable;
class TQuery;
} // namespace zpv

namespace zpv::gui {
class TIcon;
}

namespace zpv::bezbednost {

// The menu rights of one group: the whole menu as a tree beside the group's right rows. A row
// carried into the list forbids that menu item for the group; the preview fills the window's
// own menu bar with the menu as the group gets it.
class BEZBEDNOST_EXPORT TBezbMeni final : public gui::TDialog
{
    Q_OBJECT

public:
    // Made by name: InpParam (the group record: Sifra, Naziv) is filled before create().
    explicit TBezbMeni(QWidget *owner);
    TBezbMeni(QWidget *owner, const Value &group);

    void create();
    void onFormLoad();
    // The tree from the top level.
    void load();
    void add();
    void upd();
    void del();
    void test();

    QTreeWidget *tree() const { return m_tree; }
    TDsBrowse *browse() const { return m_brw; }
    const std::shared_ptr<TPgTable> &dataSet() const { return m_ds; }
    QMenuBar *menuBar() const { return m_menuBar; }
    Value inpParam() const { return m_inpParam; }
    Value query() const { return m_qry; }
    gui::TIcon *addIcon() const { return m_icoAdd; }
    gui::TIcon *delIcon() const { return m_icoDel; }
    gui::TIcon *updIcon() const { return m_icoUpd; }
    gui::TIcon *testIcon() const { return m_icoTest; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

    // A submenu node with everything under it; the group's preview submenu of a menu row.
    void subLoad(QTreeWidgetItem *parent, int code, const QString &name);
    QMenu *subTest(int code, const QString &name);

private:
    void loadLevel(QTreeWidgetItem *parent, int pripada);
    void fillPreview(QWidget *menu, int pripada, bool bar);

    Value m_inpParam;
    QString m_grupa;
    QString m_naziv;
    QTreeWidget *m_tree;
    Value m_qry;
    std::shared_ptr<TPgTable> m_ds;
    TDsBrowse *m_brw;
    gui::TIcon *m_icoAdd;
    gui::TIcon *m_icoDel;
    gui::TIcon *m_icoUpd;
    gui::TIcon *m_icoTest;
    QMenuBar *m_menuBar;
};

} // namespace zpv::bezbednost
