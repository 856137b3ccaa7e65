#pragma once

#include "modules/knjige/knjigawindow.h"

namespace zpv::gui {
class TArListBox;
}

namespace zpv::knjige {

// "Knjizenje dokumenata": the firm's documents of one status, ticked and moved on together
// ("U" to "N", "N" to "K") in one statement.
class KNJIGE_EXPORT TKnjizenje final : public KnjigaWindow
{
    Q_OBJECT
public:
    explicit TKnjizenje(QWidget *owner, QPoint lowerLeft = {321, 128}, QSize outer = {800, 480});
    ~TKnjizenje() override;

    void onFormLoad();
    void odaberi();
    void brwKey(int key);
    void setVd();
    void trazi();
    void knjizi();

    TPgTable &documents() const { return *m_ds; }
    TDsBrowse *documentGrid() const { return m_brw; }
    TDsListBox *places() const { return m_lstObjekat; }
    TDsListBox *kinds() const { return m_lstVd; }
    gui::TArListBox *status() const { return m_lstStatus; }
    QCheckBox *placeCheck() const { return m_chkObjekat; }
    QCheckBox *kindCheck() const { return m_chkVd; }
    QCheckBox *periodCheck() const { return m_chkPeriod; }
    QLabel *info() const { return m_info; }

private:
    void tickAll(int how); // 1 tick, 0 untick, -1 flip

    QCheckBox *m_chkObjekat = nullptr;
    TDsListBox *m_lstObjekat = nullptr;
    QCheckBox *m_chkVd = nullptr;
    TDsListBox *m_lstVd = nullptr;
    QCheckBox *m_chkPeriod = nullptr;
    gui::TDate *m_edtOd = nullptr;
    gui::TDate *m_edtDo = nullptr;
    gui::TArListBox *m_lstStatus = nullptr;
    QLabel *m_info = nullptr;
    Value m_qry;
    std::shared_ptr<TPgTable> m_ds;
    TDsBrowse *m_brw = nullptr;
};

} // namespace zpv::knjige
