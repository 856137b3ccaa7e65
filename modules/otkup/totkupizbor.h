#pragma once

#include "modules/otkup/otkup_export.h"

#include "gui/tdialog.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zpv::otkup {

// "Lista objekata": the firm's purchase points (object kinds, objects, their purchase kinds)
// above its cash desks with their payout kind. A purchase kind and a cash desk chosen together
// end the choice with result 1 and the two records in aRet.
class OTKUP_EXPORT TOtkupIzbor : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TOtkupIzbor(QWidget *owner = nullptr, QPoint pos = {424, 196}, QSize size = {320, 400});
    ~TOtkupIzbor() override;

    void create();
    void onFormLoad();
    void odaberi(QTreeWidgetItem *objekat, QTreeWidgetItem *blagajna);

    QTreeWidget *treeObj() const { return m_treeObj; }
    QTreeWidget *treeBlg() const { return m_treeBlg; }
    // Empty until a choice: the object record, then the cash-desk record.
    const Value &ret() const { return m_ret; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    QTreeWidget *m_treeObj = nullptr;
    QTreeWidget *m_treeBlg = nullptr;
    QPushButton *m_btnOdaberi = nullptr;
    QPushButton *m_btnKraj = nullptr;
    QList<Value> m_zapisi; // the leaves' records, by the index each leaf keeps
    Value m_ret = Value::array();
};

} // namespace zpv::otkup
