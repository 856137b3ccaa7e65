#pragma once

#include "modules/knjige/knjigawindow.h"

namespace zpv::knjige {

// "PDV - Knjiga": the firm's VAT book of one book type over a period of invoice dates, one row
// per posted document and VAT posting kind, with the marked document's VAT rows below.
class KNJIGE_EXPORT TPdvKnjige final : public KnjigaWindow
{
    Q_OBJECT
public:
    explicit TPdvKnjige(QWidget *owner, QPoint lowerLeft = {293, 130}, QSize outer = {950, 480});
    ~TPdvKnjige() override;

    void onFormLoad();
    void trazi();
    void odaberi();
    void detalji();
    void stampa();

    TPgTable &book() const { return *m_dsLista; }
    TPgTable &document() const { return *m_dsDok; }
    TDsBrowse *bookGrid() const { return m_brwLista; }
    TDsBrowse *documentGrid() const { return m_brwDok; }
    TDsListBox *types() const { return m_lstTip; }
    TDsListBox *kinds() const { return m_lstVd; }
    TDsListBox *places() const { return m_lstObjekat; }
    QCheckBox *placeCheck() const { return m_edtObjekat; }
    QCheckBox *kindCheck() const { return m_edtVd; }
    gui::TDate *from() const { return m_edtOd; }
    gui::TDate *to() const { return m_edtDo; }
    QLabel *infoDokId() const { return m_info[0]; }
    QLabel *statusInfo() const { return m_lblStatus; }

private:
    QCheckBox *m_edtObjekat = nullptr;
    TDsListBox *m_lstObjekat = nullptr;
    QCheckBox *m_edtVd = nullptr;
    TDsListBox *m_lstVd = nullptr;
    gui::TDate *m_edtOd = nullptr;
    gui::TDate *m_edtDo = nullptr;
    QCheckBox *m_edtTip = nullptr;
    TDsListBox *m_lstTip = nullptr;
    QCheckBox *m_edtZona = nullptr;
    TDsListBox *m_lstZona = nullptr;
    QCheckBox *m_edtVrsta = nullptr;
    TDsListBox *m_lstVrsta = nullptr;
    QLabel *m_info[5] = {};
    QLabel *m_lblStatus = nullptr;
    Value m_qryLista;
    Value m_qryDok;
    std::shared_ptr<TPgTable> m_dsLista;
    std::shared_ptr<TPgTable> m_dsDok;
    TDsBrowse *m_brwLista = nullptr;
    TDsBrowse *m_brwDok = nullptr;
};

} // namespace zpv::knjige
