#pragma once

#include "modules/glavna/glavna_export.h"

#include "gui/tdialog.h"

#include <memory>

namespace zpv {
class TDsBrowse;
class TPgTable;
namespace gui {
class TDate;
} // namespace gui
} // namespace zpv

namespace zpv::glavna {

// "Izvestaj likvidnosti na dan": what the ledger expects to come in and go out before and on a
// day (customers and suppliers by due date, other liabilities, bank accounts and cash desks) and
// the total of both.
class GLAVNA_EXPORT TGkLikvidnost final : public gui::TDialog
{
    Q_OBJECT
public:
    explicit TGkLikvidnost(QWidget *owner = nullptr);
    ~TGkLikvidnost() override;

    void create();
    void onFormLoad();
    void trazi();

    gui::TDate *edtDan() const { return m_edtDan; }
    TPgTable &pre() const { return *m_dsPre; }
    TPgTable &tek() const { return *m_dsTek; }
    TPgTable &uku() const { return *m_dsUku; }
    // The posting model's accounts as read when the window was made.
    QString kupci() const { return m_kupci; }
    QString dobavljaci() const { return m_dobavljaci; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    // Sets each row's balance and the footer; the list's inflow and outflow in cents.
    std::pair<qint64, qint64> balance(TPgTable &ds, TDsBrowse *grid, const QString &label);

    QString m_kupci, m_dobavljaci;
    gui::TDate *m_edtDan = nullptr;
    Value m_qryPre, m_qryTek, m_qryUku;
    std::shared_ptr<TPgTable> m_dsPre, m_dsTek, m_dsUku;
    TDsBrowse *m_brwPre = nullptr, *m_brwTek = nullptr, *m_brwUku = nullptr;
    bool m_created = false;
};

// The accounts of the customers and of the suppliers in the posting model ("" when missing).
GLAVNA_EXPORT QString customersAccount();
GLAVNA_EXPORT QString suppliersAccount();

} // namespace zpv::glavna
