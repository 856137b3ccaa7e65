#pragma once

#include "modules/glavna/glavna_export.h"

#include "gui/tdialog.h"

#include <memory>
#include <vector>

class QGroupBox;

namespace zpv {
class TDsBrowse;
class TDsListBox;
class TPgTable;
namespace gui {
class TArListBox;
class TDate;
class TEditString;
} // namespace gui
} // namespace zpv

namespace zpv::glavna {

class TGkKartica;

// "Promet entiteta": what one analytic (a partner, an employee, a sales place, a service
// customer) turned over on each account from 1 January of the business year to a day.
class GLAVNA_EXPORT TGkPromet final : public gui::TDialog
{
    Q_OBJECT
public:
    explicit TGkPromet(QWidget *owner = nullptr);
    ~TGkPromet() override;

    void create();
    void onFormLoad();
    // The search template of the kind chosen in the kinds list.
    void entitet();
    void trazi();
    void odaberi();
    // Opens the card of the current account for the analytic chosen last; nullptr when none.
    TGkKartica *kartica();

    TDsListBox *lstEntitet() const { return m_lstEntitet; }
    gui::TArListBox *lstPregled() const { return m_lstPregled; }
    gui::TDate *edtDatum() const { return m_edtDatum; }
    gui::TEditString *edtTrazi() const { return m_edtTrazi; }
    gui::TEditString *edtSearch() const { return m_edtSearch; }
    TPgTable &analytics() const { return *m_dsEntitet; }
    TPgTable &turnover() const { return *m_dsPromet; }
    QString turnoverCaption() const;
    const std::vector<qint64> &totals() const { return m_totals; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void anchor(QWidget *w, const char *x, const char *y, const char *width, const char *height);

    Value m_anchor = Value::array();
    gui::TArListBox *m_lstPregled = nullptr;
    gui::TDate *m_edtDatum = nullptr;
    gui::TEditString *m_edtTrazi = nullptr;
    TDsListBox *m_lstEntitet = nullptr;
    gui::TEditString *m_edtSearch = nullptr;
    QGroupBox *m_grpPromet = nullptr;
    Value m_qryEntitet, m_qryPromet;
    std::shared_ptr<TPgTable> m_dsEntitet, m_dsPromet;
    TDsBrowse *m_brwEntitet = nullptr, *m_brwPromet = nullptr;
    // The analytic whose turnover is shown: the card opens for it, whatever the list shows now.
    Value m_sifra, m_naziv;
    std::vector<qint64> m_totals{0, 0, 0};
    bool m_created = false;
};

} // namespace zpv::glavna
