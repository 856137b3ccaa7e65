#pragma once

#include "modules/dokument/dokument_export.h"

#include "gui/tdialog.h"
#include "platform/result.h"

#include <memory>

class QPushButton;

namespace zpv {
class TDsBrowse;
class TPgTable;
class TType;
namespace gui {
class TEditNumber;
}
} // namespace zpv

namespace zpv::dokument {

// The partner's advance invoices applied to one invoice: the open advances with what is left
// of each, the amount typed for this invoice, and "Primeni na račun", which rebuilds the
// invoice's advance document, its use rows and its VAT lines in one transaction.
class DOKUMENT_EXPORT TDokAvans : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TDokAvans(QWidget *owner);
    ~TDokAvans() override;

    // The opener's record: Tip, DokId, Racun, Datum, Partner, Iznos.
    TType &inpParam() const;
    void create();
    void onFormLoad();
    void suma();
    void edit();
    void primeni();

    TPgTable *ds() const { return m_ds.get(); }
    TDsBrowse *brw() const { return m_brw; }
    QPushButton *btnOk() const { return m_btnOk; }
    gui::TEditNumber *infRacun() const { return m_infRacun; }
    gui::TEditNumber *infAvans() const { return m_infAvans; }
    gui::TEditNumber *infOstatak() const { return m_infOstatak; }

    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    Result<void> store();

    Value m_inpParam;
    Value m_qry;
    std::shared_ptr<TPgTable> m_ds;
    TDsBrowse *m_brw = nullptr;
    QPushButton *m_btnOk = nullptr;
    gui::TEditNumber *m_infRacun = nullptr;
    gui::TEditNumber *m_infAvans = nullptr;
    gui::TEditNumber *m_infOstatak = nullptr;
    double m_cargo = 0; // InfOstatak:Cargo, what is left to pay after the applied advances
};

} // namespace zpv::dokument
