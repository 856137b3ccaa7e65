#pragma once

#include "modules/knjige/knjigawindow.h"

namespace zpv::gui {
class TArListBox;
}

namespace zpv::knjige {

// "Knjiga avansa": the firm's advance invoices of one direction, what invoices took of each and
// the remainder; the invoices that used the marked advance below.
class KNJIGE_EXPORT TAvans final : public KnjigaWindow
{
    Q_OBJECT
public:
    explicit TAvans(QWidget *owner, QPoint lowerLeft = {279, 137}, QSize outer = {950, 480});
    ~TAvans() override;

    void onFormLoad();
    void odaberi();
    void trazi();

    TPgTable &advances() const { return *m_dsAvn; }
    TPgTable &uses() const { return *m_dsRac; }
    TDsBrowse *advanceGrid() const { return m_brwAvn; }
    TDsBrowse *useGrid() const { return m_brwRac; }
    gui::TArListBox *direction() const { return m_lstTip; }
    gui::TArListBox *state() const { return m_lstVrsta; }
    QCheckBox *periodCheck() const { return m_chkPeriod; }
    QCheckBox *partnerCheck() const { return m_chkPartner; }
    TDsListBox *partners() const { return m_lstPartner; }

private:
    gui::TArListBox *m_lstTip = nullptr;
    gui::TArListBox *m_lstVrsta = nullptr;
    QCheckBox *m_chkPeriod = nullptr;
    gui::TDate *m_edtOd = nullptr;
    gui::TDate *m_edtDo = nullptr;
    QCheckBox *m_chkPartner = nullptr;
    TDsListBox *m_lstPartner = nullptr;
    Value m_qryAvn;
    Value m_qryRac;
    std::shared_ptr<TPgTable> m_dsAvn;
    std::shared_ptr<TPgTable> m_dsRac;
    TDsBrowse *m_brwAvn = nullptr;
    TDsBrowse *m_brwRac = nullptr;
};

} // namespace zpv::knjige
