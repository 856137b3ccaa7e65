#pragma once

#include "modules/knjige/knjigawindow.h"

namespace zpv::knjige {

// "Dnevnik knjizenja": the firm's posted documents of a period (their sub-kind posts by a
// model) with the ledger lines of the marked one.
class KNJIGE_EXPORT TDnevnik final : public KnjigaWindow
{
    Q_OBJECT
public:
    explicit TDnevnik(QWidget *owner, QPoint lowerLeft = {321, 128}, QSize outer = {800, 480});
    ~TDnevnik() override;

    void onFormLoad();
    void odaberi();
    void dokument();
    void trazi();
    void print();

    TPgTable &documents() const { return *m_ds; }
    TPgTable &lines() const { return *m_dsNal; }
    TDsBrowse *documentGrid() const { return m_brw; }
    TDsBrowse *lineGrid() const { return m_brwNal; }
    QLabel *hits() const { return m_statInfo; }

private:
    QCheckBox *m_chkPeriod = nullptr;
    gui::TDate *m_edtOd = nullptr;
    gui::TDate *m_edtDo = nullptr;
    QLabel *m_statInfo = nullptr;
    Value m_qry;
    Value m_qryNal;
    std::shared_ptr<TPgTable> m_ds;
    std::shared_ptr<TPgTable> m_dsNal;
    TDsBrowse *m_brw = nullptr;
    TDsBrowse *m_brwNal = nullptr;
};

} // namespace zpv::knjige
