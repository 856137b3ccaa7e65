#pragma once

#include "modules/normativ/normativ_export.h"

#include "gui/tdialog.h"

#include <memory>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace zpv {
class TDsBrowse;
class TPgTable;
namespace gui {
class TEditString;
}
} // namespace zpv

namespace zpv::normativ {

// The technology of the firm's production plants at four levels: the plants, a plant's
// technology lists, a list's operations and an operation's inputs and outputs.
class NORMATIV_EXPORT TTehno final : public gui::TDialog
{
    Q_OBJECT

public:
    enum Level { Lists, Operations, Inputs, Outputs };

    explicit TTehno(QWidget *owner = nullptr, QPoint lowerLeft = {291, 70}, QSize outer = {800, 600});
    ~TTehno() override;

    void create();
    void onFormLoad();
    void odaberi(QTreeWidgetItem *item);
    bool trazi();
    void opOdaberi();
    void uiOdaberi();
    void key(Level level, int key);
    void add(Level level);
    void upd(Level level);
    void del(Level level);
    void opDelAll();
    void opPrint();

    QTreeWidget *tree() const { return m_tree; }
    gui::TEditString *searchField() const { return m_edtTrazi; }
    TPgTable *cursor(Level level) const { return m_ds[level].get(); }
    TDsBrowse *grid(Level level) const { return m_brw[level]; }
    QLabel *plantInfo() const { return m_infPogon; }
    QLabel *listInfo() const { return m_infOper; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    QString plant() const;
    void followLevel(Level level);
    Value column(Level level, const QString &name) const;

    Value m_tmb;
    Value m_qry[4];
    std::shared_ptr<TPgTable> m_ds[4];
    TDsBrowse *m_brw[4] = {};
    QTreeWidget *m_tree = nullptr;
    QLabel *m_infPogon = nullptr, *m_infOper = nullptr;
    gui::TEditString *m_edtTrazi = nullptr;
    bool m_created = false;
};

} // namespace zpv::normativ
