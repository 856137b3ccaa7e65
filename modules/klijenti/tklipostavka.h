#pragma once

#include "gui/tdialog.h"
#include "modules/klijenti/klijenti_export.h"
#include "platform/value.h"

#include <QHash>

class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace zpv::sifarnik {
class ListBar;
}

namespace zpv::klijenti {

// The setup window of one firm: the tree of its org units at the left, the objects, fiscal
// registers, work places, sales places and accounts of the marked unit at the right, each
// tree with a list of the marked item's fields below it.
class KLIJENTI_EXPORT TKliPostavka : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TKliPostavka(QWidget *owner = nullptr, QPoint lowerLeft = {281, 134}, QSize outer = {640, 480});
    ~TKliPostavka() override;

    const Value &inpParam() const { return m_inpParam; }
    QTreeWidget *treeOj() const { return m_treeOj; }
    QTreeWidget *treeObj() const { return m_treeObj; }
    QListWidget *lstOj() const { return m_lstOj; }
    QListWidget *lstObj() const { return m_lstObj; }
    sifarnik::ListBar *grpObj() const { return m_grpObj; }

    void create();
    void onFormLoad();
    void load();
    void odaberi(QTreeWidgetItem *item);
    void odaberiObj(QTreeWidgetItem *item);
    void ojAdd();
    void ojUpd();
    void ojDel();
    void objAdd();
    void objUpd();
    void objDel() {}
    QTreeWidgetItem *findTreeItem(QTreeWidgetItem *parent, const QString &code) const;

    // The name-value pairs an item carries; NIL for a group item.
    Value itemData(const QTreeWidgetItem *item) const;

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    QString firm() const;
    void setItemData(QTreeWidgetItem *item, const Value &pairs);
    QTreeWidgetItem *unitItem(QTreeWidgetItem *parent, const Value &pairs);
    void subLoad(QTreeWidgetItem *parent, const Value &pairs, QSet<QString> &seen, int depth);
    QList<Value> units(const QString &parent) const;
    void odaberiPodObj(QTreeWidgetItem *group, const Value &pairs);
    void fillDetails(QListWidget *list, const Value &pairs);
    void writeAdded(QTreeWidgetItem *under, const QStringList &query, const QString &table,
                    std::initializer_list<std::pair<QString, Value>> params, const Value &record,
                    const QString &failure);

    Value m_inpParam;
    sifarnik::ListBar *m_grpOj = nullptr;
    QTreeWidget *m_treeOj = nullptr;
    QListWidget *m_lstOj = nullptr;
    sifarnik::ListBar *m_grpObj = nullptr;
    QTreeWidget *m_treeObj = nullptr;
    QListWidget *m_lstObj = nullptr;
    QHash<int, Value> m_values;
    int m_nextKey = 1;
    bool m_created = false;
};

} // namespace zpv::klijenti
