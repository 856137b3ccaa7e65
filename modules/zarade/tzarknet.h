#pragma once

#include "modules/zarade/zarade_export.h"

#include "gui/tdialog.h"

#include <memory>

class QMenu;

namespace zpv {
class TDsBrowse;
class TDsListBox;
class TPgTable;
} // namespace zpv

namespace zpv::zarade {

// "Karnet radnika": the firm's payroll months of a business year, newest first, and the payout
// documents of the marked month; its icons open, add to, delete and edit a month.
class ZARADE_EXPORT TZarKnet final : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TZarKnet(QWidget *owner = nullptr, QPoint lowerLeft = {281, 130}, QSize outer = {640, 480});
    ~TZarKnet() override;

    void create();
    void onFormLoad();
    void trazi();
    // The mass calculation of a month for every employee.
    void add();
    // One employee added to the marked month ("INS") or recalculated in it ("UPD").
    void upd(const QString &mode);
    void del();
    void prn() {}
    // The employee payroll window of the marked month, modal.
    void cfg();

    TPgTable *months() const { return m_dsKar.get(); }
    TPgTable *payouts() const { return m_dsDok.get(); }
    TDsBrowse *monthGrid() const { return m_brwKar; }
    TDsBrowse *payoutGrid() const { return m_brwDok; }
    TDsListBox *yearList() const { return m_lstGodina; }
    QMenu *actionMenu() const { return m_mnuUpd; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    void followMonth();
    QString markedYear() const;
    QString markedMonth() const;

    QString m_firm;
    QMenu *m_mnuUpd = nullptr;
    TDsListBox *m_lstGodina = nullptr;
    Value m_qryKar, m_qryDok;
    std::shared_ptr<TPgTable> m_dsKar, m_dsDok;
    TDsBrowse *m_brwKar = nullptr, *m_brwDok = nullptr;
    bool m_created = false;
};

} // namespace zpv::zarade
