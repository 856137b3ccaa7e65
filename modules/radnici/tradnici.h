#pragma once

#include "modules/radnici/radnici_export.h"

#include "gui/tdialog.h"
#include "platform/dyntable.h"

#include <QList>
#include <memory>

class QCheckBox;
class QMenu;

namespace zpv {
class TDsBrowse;
class TDsListBox;
class TPgTable;
namespace gui {
class GridView;
class TArListBox;
class TEditString;
class TIcon;
} // namespace gui
} // namespace zpv

namespace zpv::radnici {

// The employee register of the current firm ("Sifarnik radnika"): the filter panel over the
// employee list (read only by a search), and for the current employee the personal-data
// list, the bank accounts and the employment contracts.
class RADNICI_EXPORT TRadnici final : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TRadnici(QWidget *owner = nullptr, QPoint lowerLeft = {}, QSize outer = {800, 480});
    ~TRadnici() override;

    // Creates the controls, records the anchors and loads the form.
    void create();
    void onFormLoad();
    void trazi();
    void odaberi();
    void add();
    void upd();
    void del();
    void cfg(const QString &kind);
    void key(int key);
    void trnAdd();
    void trnUpd();
    void trnDel();
    void ugoAdd();
    void ugoUpd();
    void ugoDel();
    void ugoPrn();
    // The personal-data pairs {label of 10, value of 20} of an employee of the window's firm.
    Value translate(const QString &code) const;

    TPgTable *employees() const { return m_ds.get(); }
    TPgTable *accounts() const { return m_dsTrn.get(); }
    TPgTable *contracts() const { return m_dsUgo.get(); }
    TDsBrowse *employeeGrid() const { return m_brw; }
    TDsBrowse *accountGrid() const { return m_brwTrn; }
    TDsBrowse *contractGrid() const { return m_brwUgo; }
    gui::GridView *detailGrid() const { return m_brwDet; }
    gui::TEditString *codeField() const { return m_edtSifra; }
    gui::TEditString *nameField() const { return m_edtIme; }
    TDsListBox *groupList() const { return m_lstSektor; }
    gui::TArListBox *sexList() const { return m_lstPol; }
    QMenu *actionMenu() const { return m_radCfg; }
    QCheckBox *check(const char *name) const;
    const Value &query() const { return m_qry; }
    // The pairs the personal-data list shows now.
    const QList<QList<Value>> &detailRows() const { return m_detail; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildFilter();
    void buildLists();
    void anchor(QWidget *w, const char *x, const char *y, const char *width, const char *height);
    void showDetail(const QString &code);
    bool hasEmployee() const;
    QString employeeCode() const;
    bool saveAccount(const Value &record, bool insert);
    void storePhoto(const QString &code, const Value &outParam);
    static const DynTable<TRadnici> &names();

    QString m_firm;
    Value m_anchor = Value::array();
    Value m_qry, m_qryTrn, m_qryUgo;
    std::shared_ptr<TPgTable> m_ds, m_dsTrn, m_dsUgo;
    TDsBrowse *m_brw = nullptr, *m_brwTrn = nullptr, *m_brwUgo = nullptr;
    gui::GridView *m_brwDet = nullptr;
    QList<QList<Value>> m_detail;
    gui::TEditString *m_edtSifra = nullptr, *m_edtIme = nullptr;
    TDsListBox *m_lstSektor = nullptr;
    gui::TArListBox *m_lstMesto = nullptr, *m_lstPol = nullptr;
    QMenu *m_radCfg = nullptr;
    bool m_created = false;
};

} // namespace zpv::radnici
