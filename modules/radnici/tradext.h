#pragma once

#include "modules/radnici/radnici_export.h"

#include "gui/tdialog.h"
#include "platform/dyntable.h"

#include <QStringList>
#include <memory>

class QLabel;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace zpv {
class TDsBrowse;
class TPgTable;
namespace gui {
class TEditString;
}
} // namespace zpv

namespace zpv::radnici {

// The contracts window "Ugovori o radu, obustave, dokumenta": the firm's employees in the tree
// of their groups, and for the employee marked last his information line, employment
// contracts and deductions with their commands.
class RADNICI_EXPORT TRadExt final : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TRadExt(QWidget *owner = nullptr, QPoint lowerLeft = {317, 117}, QSize outer = {896, 640});
    ~TRadExt() override;

    void create();
    void onFormLoad();
    void load();
    void subLoad(QTreeWidgetItem *node, const QString &sifra, const QString &naziv, bool brRad);
    void odaberi(QTreeWidgetItem *item);
    void trazi();
    static QTreeWidgetItem *subTrazi(QTreeWidgetItem *node, const QStringList &words);
    void ugoAdd();
    void ugoUpd();
    void ugoDel();
    void ugoPrn();
    void obuAdd();
    void obuUpd();
    void obuDel();
    void obuPrn() {}

    QTreeWidget *tree() const { return m_tree; }
    gui::TEditString *searchField() const { return m_edtTrazi; }
    QLabel *info() const { return m_infRad; }
    TPgTable *contracts() const { return m_dsUgo.get(); }
    TPgTable *deductions() const { return m_dsObu.get(); }
    TDsBrowse *contractGrid() const { return m_brwUgo; }
    TDsBrowse *deductionGrid() const { return m_brwObu; }
    // The code of the employee the marked node stands for; empty for a group or none.
    QString markedEmployee() const;

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    void build();
    void addGroups(QTreeWidgetItem *parent, const QString &query, const QString &pripada);
    void addEmployees(QTreeWidgetItem *parent, const QString &query, const QString &grupa);
    void singleExpand(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    static const DynTable<TRadExt> &names();

    QString m_firm;
    gui::TEditString *m_edtTrazi = nullptr;
    QTreeWidget *m_tree = nullptr;
    QLabel *m_infRad = nullptr;
    Value m_qryUgo, m_qryObu;
    std::shared_ptr<TPgTable> m_dsUgo, m_dsObu;
    TDsBrowse *m_brwUgo = nullptr, *m_brwObu = nullptr;
    QTextEdit *m_brwDok = nullptr;
    // The employee whose lists are shown (code, name as the tree shows it, JMBG).
    QString m_shown, m_shownName, m_shownJmbg;
    bool m_created = false;
};

} // namespace zpv::radnici
