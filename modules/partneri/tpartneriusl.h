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

// The mass services of one partner in a services object (kind "0") of the current firm.
class PARTNERI_EXPORT TPartneriUsl final : public gui::TDialog
{
    Q_OBJECT
public:
    explicit TPartneriUsl(QWidget *owner = nullptr, QPoint lowerLeft = {288, 266},
                          QSize outer = {800, 300});
    ~TPartneriUsl() override;

    Value inpParam; // Sifra: set before create()
    void create();
    void odaberi();
    void add();
    void upd();
    void del();

    TDsListBox *objects() const { return m_lstObj; }
    TPgTable *services() const { return m_ds.get(); }
    TDsBrowse *grid() const { return m_brw; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    Value m_qry;
    std::shared_ptr<TPgTable> m_ds;
    TDsListBox *m_lstObj = nullptr;
    TDsBrowse *m_brw = nullptr;
};

} // namespace zpv::partneri
