#pragma once

#include "modules/partneri/partneri_export.h"

#include "gui/tdialog.h"

#include <memory>

namespace zpv {
class TDsBrowse;
class TDsListBox;
class TPgTable;
} // namespace zpv

namespace zpv::partneri {

// A partner's purchase ("261"/"U") or sales ("262"/"I") prices in one object of the current
// firm, beside the object's stock price, with base, VAT and price with VAT; marked rows are
// copied as a clipboard row list.
class PARTNERI_EXPORT TPartneriCe final : public gui::TDialog
{
    Q_OBJECT
public:
    explicit TPartneriCe(QWidget *owner = nullptr, QPoint lowerLeft = {279, 133},
                         QSize outer = {640, 480});
    ~TPartneriCe() override;

    Value inpParam; // Vd, Tip, Sifra: set before create()
    void create();
    void odabir();
    void keyBrw(int key);
    // Returns the number of rows copied.
    int copy();
    void report();

    TDsListBox *objects() const { return m_lstObj; }
    TPgTable *prices() const { return m_ds.get(); }
    TDsBrowse *grid() const { return m_brw; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    void markAll(int how); // 1 set, 0 clear, -1 invert

    Value m_qry;
    std::shared_ptr<TPgTable> m_ds;
    TDsListBox *m_lstObj = nullptr;
    TDsBrowse *m_brw = nullptr;
};

} // namespace zpv::partneri
