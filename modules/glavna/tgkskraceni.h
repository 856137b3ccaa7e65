#pragma once

#include "modules/glavna/glavna_export.h"

#include "gui/tdialog.h"

#include <memory>
#include <vector>

class QLabel;
class QPushButton;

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

// "Skraceni izvestaj Glavne knjige": the balance of every partner on the customers' or the
// suppliers' account, and the postings of the chosen partner with their running balance.
class GLAVNA_EXPORT TGkSkraceni final : public gui::TDialog
{
    Q_OBJECT
public:
    explicit TGkSkraceni(QWidget *owner = nullptr);
    ~TGkSkraceni() override;

    void create();
    void onFormLoad();
    void trazi();
    void odaberi();
    // Opens the document of the current posting (modal); false without postings.
    bool dokument();

    TDsListBox *lstRacun() const { return m_lstRacun; }
    gui::TArListBox *lstVid() const { return m_lstVid; }
    gui::TArListBox *lstDospece() const { return m_lstDospece; }
    gui::TDate *edtDospece() const { return m_edtDospece; }
    gui::TEditString *edtTrazi() const { return m_edtTrazi; }
    TPgTable &partners() const { return *m_dsPartner; }
    TPgTable &postings() const { return *m_dsKartica; }
    TDsBrowse *brwPartner() const { return m_brwPartner; }
    TDsBrowse *brwKartica() const { return m_brwKartica; }
    QString partnerCaption() const;
    // The footer sums in cents: the balances' total; the postings' debit, credit and balance.
    qint64 partnersTotal() const { return m_partnersTotal; }
    const std::vector<qint64> &postingTotals() const { return m_postingTotals; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void anchor(QWidget *w, const char *x, const char *y, const char *width, const char *height);
    void loadPostings(const Value &sifra);

    Value m_anchor = Value::array();
    TDsListBox *m_lstRacun = nullptr;
    gui::TArListBox *m_lstVid = nullptr;
    gui::TArListBox *m_lstDospece = nullptr;
    gui::TDate *m_edtDospece = nullptr;
    gui::TEditString *m_edtTrazi = nullptr;
    QLabel *m_infPartner = nullptr;
    Value m_qryPartner, m_qryKartica;
    std::shared_ptr<TPgTable> m_dsPartner, m_dsKartica;
    TDsBrowse *m_brwPartner = nullptr, *m_brwKartica = nullptr;
    qint64 m_partnersTotal = 0;
    std::vector<qint64> m_postingTotals{0, 0, 0};
    bool m_created = false;
};

} // namespace zpv::glavna
