#pragma once

#include "modules/komitenti/komitenti_export.h"

#include "gui/tdialog.h"
#include "platform/dyntable.h"

#include <memory>

class QCheckBox;
class QLabel;
class QMenu;
class QTabWidget;

namespace zpv {
class TDsBrowse;
class TDsListBox;
class TPgTable;
namespace gui {
class TEditString;
} // namespace gui
} // namespace zpv

namespace zpv::komitenti {

// The register of the current firm's service customers ("Komitenti"): the filter panel over
// the customer list with each customer's ledger balance, and for the marked customer four tab
// pages: bank accounts, invoice delivery places with the locations billed there, service
// locations with their services, and the account state per billing place with its card.
class KOMITENTI_EXPORT TKomitenti final : public gui::TDialog
{
    Q_OBJECT

public:
    enum Page { Trn, Fkt, Obj, Sta };

    explicit TKomitenti(QWidget *owner = nullptr, QPoint lowerLeft = {305, 118},
                        QSize outer = {800, 600});
    ~TKomitenti() override;

    // Creates the controls, records the anchors and loads the form.
    void create();
    void onFormLoad();
    void search();
    void komOdaberi();
    void objOdaberi();
    void fktOdaberi();
    void staOdaberi();
    void komStanje();
    void tabClick(Page page);
    void komAdd();
    void komUpd();
    void komDel();
    void komPrn();
    void komKey(int key);
    void komAkc(const QString &action);
    void tekAdd();
    void tekUpd();
    void tekDel();
    void tekKey(int key);
    void fktAdd();
    void fktUpd();
    void fktDel();
    void fktKey(int key);
    void mesCfg();
    void objAdd();
    void objUpd();
    void objDel();
    void objKey(int key);
    void objCfg();
    void uslAdd();
    void uslUpd();
    void uslDel();
    void uslKey(int key);
    // Opens the document of the card's current row.
    void karOdaberi();

    TPgTable *customers() const { return m_ds.get(); }
    TPgTable *accounts() const { return m_dsTrn.get(); }
    TPgTable *deliveryPlaces() const { return m_dsFkt.get(); }
    TPgTable *assignedLocations() const { return m_dsMes.get(); }
    TPgTable *locations() const { return m_dsObj.get(); }
    TPgTable *services() const { return m_dsUsl.get(); }
    TPgTable *states() const { return m_dsSta.get(); }
    TPgTable *card() const { return m_dsKar.get(); }
    TDsBrowse *grid(const char *name) const;
    gui::TEditString *searchField() const { return m_edtNaziv; }
    TDsListBox *list(const char *name) const;
    QCheckBox *check(const char *name) const;
    QMenu *actionMenu() const { return m_komMnu; }
    QTabWidget *tabs() const { return m_tabs; }
    QLabel *cardCaption() const { return m_infKar; }
    const Value &query() const { return m_qry; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildFilter();
    void buildList();
    QWidget *newPage(Page page, const char *name, const QString &caption);
    void buildAccounts(QWidget *page);
    void buildDeliveryPlaces(QWidget *page);
    void buildLocations(QWidget *page);
    void buildState(QWidget *page);
    void anchor(QWidget *w, const char *x, const char *y, const char *width, const char *height);
    bool hasCustomer() const;
    QString customerCode() const;
    Value callDialog(const char *function, const ValueList &args);
    static const DynTable<TKomitenti> &names();

    QString m_firm;
    Value m_anchor = Value::array();
    Value m_qry, m_qryTrn, m_qryFkt, m_qryMes, m_qryObj, m_qryUsl, m_qrySta, m_qryKar;
    std::shared_ptr<TPgTable> m_ds, m_dsTrn, m_dsFkt, m_dsMes, m_dsObj, m_dsUsl, m_dsSta, m_dsKar;
    gui::TEditString *m_edtNaziv = nullptr;
    QCheckBox *m_chkStatus = nullptr;
    QMenu *m_komMnu = nullptr;
    QTabWidget *m_tabs = nullptr;
    QLabel *m_infKar = nullptr;
    bool m_created = false;
};

} // namespace zpv::komitenti
