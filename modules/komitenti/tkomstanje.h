#pragma once

#include "modules/komitenti/komitenti_export.h"

#include "gui/tdialog.h"
#include "platform/dyntable.h"

#include <memory>

namespace zpv {
class TDsBrowse;
class TPgTable;
namespace gui {
class TArListBox;
class TDatePicker;
} // namespace gui
} // namespace zpv

namespace zpv::komitenti {

// "Promet": one service customer's turnover per ledger account within a period on a chosen
// date column, with footer totals; a row opens the account's ledger card, and the list prints.
// Several may be open at once, also for the same customer.
class KOMITENTI_EXPORT TKomStanje final : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TKomStanje(QWidget *owner = nullptr, QPoint lowerLeft = {278, 134}, QSize outer = {730, 278});
    ~TKomStanje() override;

    // InpParam:Sifra and Naziv, as the register's opener sets them.
    void setCustomer(const QString &code, const QString &name);
    void create();
    void onFormLoad();
    void trazi();
    void kartica();
    void stampa();

    TPgTable *cursor() const { return m_ds.get(); }
    TDsBrowse *grid() const { return m_brw; }
    gui::TDatePicker *fromPicker() const { return m_od; }
    gui::TDatePicker *toPicker() const { return m_do; }
    gui::TArListBox *dateColumnList() const { return m_pregled; }
    const Value &query() const { return m_qry; }
    // The footer's debit, credit and balance totals.
    double total(int which) const { return m_totals[which]; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    void showTotals();
    static const DynTable<TKomStanje> &names();

    Value m_inpParam;
    Value m_qry;
    std::shared_ptr<TPgTable> m_ds;
    TDsBrowse *m_brw = nullptr;
    gui::TDatePicker *m_od = nullptr, *m_do = nullptr;
    gui::TArListBox *m_pregled = nullptr;
    double m_totals[3] = {0, 0, 0};
    bool m_created = false;
};

} // namespace zpv::komitenti
