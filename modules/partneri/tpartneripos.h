#pragma once

#include "modules/partneri/partneri_export.h"

#include "gui/tdialog.h"

#include <memory>

namespace zpv {
class TDsBrowse;
class TPgTable;
} // namespace zpv

namespace zpv::partneri {

// The sales conditions of one partner and kind ("F" fiscal, "P" other sales) in the current
// firm, one per object.
class PARTNERI_EXPORT TPartneriPos final : public gui::TDialog
{
    Q_OBJECT
public:
    explicit TPartneriPos(QWidget *owner = nullptr, QPoint lowerLeft = {288, 266},
                          QSize outer = {640, 300});
    ~TPartneriPos() override;

    Value inpParam; // Sifra, Tip: set before create()
    void create();
    void add();
    void upd();
    void del();

    TPgTable *conditions() const { return m_ds.get(); }
    TDsBrowse *grid() const { return m_brw; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    Value m_qry;
    std::shared_ptr<TPgTable> m_ds;
    TDsBrowse *m_brw = nullptr;
};

} // namespace zpv::partneri
