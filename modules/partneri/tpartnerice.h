#pragma once

#include "modules/partneri/partnerlistwindow.h"

namespace zpv {
class TDsListBox;
}

namespace zpv::partneri {

// A partner's purchase ("261"/"U") or sales ("262"/"I") prices in one object of the current
// firm, beside the object's stock price, with base, VAT and price with VAT; marked rows are
// copied as a clipboard row list. InpParam: Vd, Tip, Sifra.
class PARTNERI_EXPORT TPartneriCe final : public PartnerListWindow
{
    Q_OBJECT
public:
    explicit TPartneriCe(QWidget *owner = nullptr, QPoint lowerLeft = {279, 133},
                         QSize outer = {640, 480});
    ~TPartneriCe() override;

    void create() override;
    void onFormLoad() override;
    void odabir();
    void keyBrw(int key);
    // Returns the number of rows copied.
    int copy();
    void report();

    TDsListBox *objects() const { return m_lstObj; }
    TPgTable *prices() const { return m_ds.get(); }

private:
    void markAll(int how); // 1 set, 0 clear, -1 invert

    TDsListBox *m_lstObj = nullptr;
};

} // namespace zpv::partneri
