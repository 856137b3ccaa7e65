#pragma once

#include "modules/partneri/partnerlistwindow.h"

namespace zpv::partneri {

// The sales conditions of one partner and kind ("F" fiscal, "P" other sales) in the current
// firm, one per object. InpParam: Sifra, Tip.
class PARTNERI_EXPORT TPartneriPos final : public PartnerListWindow
{
    Q_OBJECT
public:
    explicit TPartneriPos(QWidget *owner = nullptr, QPoint lowerLeft = {288, 266},
                          QSize outer = {640, 300});
    ~TPartneriPos() override;

    void create() override;
    void onFormLoad() override;
    void add();
    void upd();
    void del();

    TPgTable *conditions() const { return m_ds.get(); }
};

} // namespace zpv::partneri
