#pragma once

#include "modules/blagajna/blagajna_export.h"

#include "gui/tdialog.h"
#include "platform/dyntable.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zpv::blagajna {

// "Lista objekata": the firm's collection places under the group "Mesta naplate"; choosing
// one opens the debt search window for it and ends the choice.
class BLAGAJNA_EXPORT TBlagKomIzbor : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TBlagKomIzbor(QWidget *owner = nullptr, QPoint pos = {424, 196}, QSize size = {320, 400});
    ~TBlagKomIzbor() override;

    void create();
    void onFormLoad();
    // Opens the search window for the place of a leaf; a group or nothing does nothing.
    void odaberi(QTreeWidgetItem *item);

    QTreeWidget *tree() const { return m_tree; }

    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    static const DynTable<TBlagKomIzbor> &names();

    QTreeWidget *m_tree = nullptr;
    QPushButton *m_btnOdaberi = nullptr;
    QPushButton *m_btnKraj = nullptr;
    QList<Value> m_mesta; // the leaves' records, by the index each leaf keeps
};

} // namespace zpv::blagajna
