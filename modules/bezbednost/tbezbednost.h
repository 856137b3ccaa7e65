#pragma once

#include "modules/bezbednost/bezbednost_export.h"

#include "gui/tdialog.h"
#include "platform/value.h"

#include <QHash>

class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zpv::gui {
class TEditString;
}

namespace zpv::bezbednost {

// The security window: every user group with its users, a search, and the actions that open
// the group and user dialogs and a group's rights. It writes nothing itself: it mirrors what
// the dialogs saved.
class BEZBEDNOST_EXPORT TBezbednost final : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TBezbednost(QWidget *owner = nullptr);

    // Loads the window (by name: Create).
    void create();
    void onFormLoad();
    // The node of a group record with its users.
    void subLoad(const Value &group);
    // The action menu for the node at a point of the tree (nullptr item: empty space).
    void akcija(const QPoint &pos);
    void setAkcija(const QString &code);
    bool pretraga(const QString &text);

    QTreeWidget *tree() const { return m_tree; }
    QMenu *actions() const { return m_mnuAct; }
    gui::TEditString *searchField() const { return m_edtPretraga; }
    QTreeWidgetItem *item() const { return m_oItem; }
    void setItem(QTreeWidgetItem *item) { m_oItem = item; }
    // The record a node holds (group or user).
    Value record(const QTreeWidgetItem *item) const { return m_records.value(item); }
    static bool isUser(const Value &record);

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    QTreeWidgetItem *addGroup(const Value &record);
    QTreeWidgetItem *addUser(QTreeWidgetItem *group, const Value &record);
    void setUserLook(QTreeWidgetItem *item, const Value &record);
    QTreeWidgetItem *groupNode(const QString &code) const;
    void enterGroup(bool correct);
    void enterUser(bool correct);
    void openRights(const QString &code);

    QTreeWidgetItem *m_oItem = nullptr;
    QLabel *m_lblPretraga;
    gui::TEditString *m_edtPretraga;
    QPushButton *m_btnPretraga;
    QPushButton *m_btnKraj;
    QLabel *m_lblKor;
    QTreeWidget *m_tree;
    QMenu *m_mnuAct;
    QHash<const QTreeWidgetItem *, Value> m_records;
};

// "[" code "] " and a name made exactly 30 characters long.
QString nodeCaption(const QString &code, const QString &name);

} // namespace zpv::bezbednost
