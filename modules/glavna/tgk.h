#pragma once

#include "modules/glavna/gkwindow.h"

class QPushButton;

namespace zpv {
class TDsListBox;
namespace gui {
class TArListBox;
class TDatePicker;
class TEditString;
} // namespace gui
} // namespace zpv

namespace zpv::glavna {

class TGkEnt;

// "Glavna knjiga": the balance of every account of the firm over a period, by one of the three
// dates of a line, within an interval of accounts and in one organisational unit or all.
class GLAVNA_EXPORT TGk final : public GkWindow
{
    Q_OBJECT
public:
    explicit TGk(QWidget *owner = nullptr);
    ~TGk() override;

    void create() override;
    void onFormLoad();
    void trazi();
    // Opens the analytic turnover of the account under the cursor; answers it.
    TGkEnt *odaberi();
    void report();

    TDsListBox *lstPeriod() const { return m_lstPeriod; }
    gui::TArListBox *lstDatum() const { return m_lstDatum; }
    gui::TArListBox *lstInterval() const { return m_lstInterval; }
    TDsListBox *lstOj() const { return m_lstOj; }
    gui::TDatePicker *edtDatumOd() const { return m_edtDatumOd; }
    gui::TDatePicker *edtDatumDo() const { return m_edtDatumDo; }
    gui::TEditString *edtIntervalOd() const { return m_edtIntervalOd; }
    gui::TEditString *edtIntervalDo() const { return m_edtIntervalDo; }
    QPushButton *btnTrazi() const { return m_btnTrazi; }

    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    TDsListBox *m_lstPeriod = nullptr;
    gui::TDatePicker *m_edtDatumOd = nullptr;
    gui::TDatePicker *m_edtDatumDo = nullptr;
    gui::TArListBox *m_lstDatum = nullptr;
    gui::TArListBox *m_lstInterval = nullptr;
    gui::TEditString *m_edtIntervalOd = nullptr;
    gui::TEditString *m_edtIntervalDo = nullptr;
    TDsListBox *m_lstOj = nullptr;
    QPushButton *m_btnTrazi = nullptr;
};

// The account bounds as the search completes them: trimmed, the lower padded with "0" and the
// upper with "9" to five characters.
GLAVNA_EXPORT QString lowerAccountBound(const QString &typed);
GLAVNA_EXPORT QString upperAccountBound(const QString &typed);

} // namespace zpv::glavna
