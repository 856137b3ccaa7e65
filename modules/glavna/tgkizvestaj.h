#pragma once

#include "modules/glavna/glavna_export.h"

#include "gui/tdialog.h"

#include <memory>
#include <vector>

class QRadioButton;

namespace zpv {
class TDsBrowse;
class TPgTable;
namespace gui {
class TDate;
} // namespace gui
} // namespace zpv

namespace zpv::glavna {

class TGkKartica;

// "Izvestaj stanja, obaveza i potrazivanja": as at a closing date, what the firm owes its
// suppliers and its customers owe it, aged by days past due; the debit turnover of its bank
// accounts; the turnover figures of its retail stock.
class GLAVNA_EXPORT TGkIzvestaj final : public gui::TDialog
{
    Q_OBJECT
public:
    enum Report { Dobavljaci = 1, Kupci = 2, PlatniPromet = 3, Zalihe = 4 };

    explicit TGkIzvestaj(QWidget *owner = nullptr);
    ~TGkIzvestaj() override;

    void create();
    void onFormLoad();
    void setReport(int report);
    int report() const { return m_izvestaj; }
    void izvrsi();
    // Copies the shown report; the rows copied (-1 before the first run).
    int kopiraj();
    // Opens the ledger card of the current row; nullptr when there is none to open.
    TGkKartica *kartica();

    gui::TDate *edtDatum() const { return m_edtDatum; }
    TPgTable *cursor() const { return m_ds.get(); }
    TDsBrowse *grid() const { return m_brw; }
    // The footer totals of the last run in cents, in the order of its summed columns.
    const std::vector<qint64> &totals() const { return m_totals; }

    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    Value m_konto;
    int m_izvestaj = Dobavljaci;
    QRadioButton *m_rb[4] = {nullptr, nullptr, nullptr, nullptr};
    gui::TDate *m_edtDatum = nullptr;
    Value m_qry;
    std::shared_ptr<TPgTable> m_ds;
    TDsBrowse *m_brw = nullptr;
    std::vector<qint64> m_totals;
    bool m_created = false;
};

} // namespace zpv::glavna
