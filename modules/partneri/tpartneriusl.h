#pragma once

#include "modules/partneri/partnerlistwindow.h"

namespace zpv {
class TDsListBox;
}

namespace zpv::partneri {

// The mass services of one partner in a services object (kind "0") of the current firm.
// InpParam: Sifra.
class PARTNERI_EXPORT TPartneriUsl final : public PartnerListWindow
{
    Q_OBJECT
public:
    explicit TPartneriUsl(QWidget *owner = nullptr, QPoint lowerLeft = {288, 266},
                          QSize outer = {800, 300});
    ~TPartneriUsl() override;

    void create() override;
    void onFormLoad() override;
    void odaberi();
    void add();
    void upd();
    void del();

    TDsListBox *objects() const { return m_lstObj; }
    TPgTable *services() const { return m_ds.get(); }

private:
    TDsListBox *m_lstObj = nullptr;
};

} // namespace zpv::partneri
