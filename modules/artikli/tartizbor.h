#pragma once

#include "gui/tdialog.h"
#include "modules/artikli/artikli_export.h"

#include <memory>

class QCheckBox;
class QPushButton;

namespace zpv {
class TDsBrowse;
class TPgTable;
} // namespace zpv

namespace zpv::artikli {

class TArtFilter;

// "Lista sifarnika": the item catalogues, by default those the current firm's objects use; add,
// correct, delete, and "Odaberi" opens the item browser of the chosen one and ends the list.
class ARTIKLI_EXPORT TArtIzbor : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TArtIzbor(QWidget *owner = nullptr);
    ~TArtIzbor() override;

    void create();

    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;
    void add();
    void upd();
    void del();
    void odaberi();

    TPgTable *cursor() const { return m_ds.get(); }
    TDsBrowse *grid() const { return m_brw; }
    QCheckBox *chkSvoji() const { return m_svoji; }
    QPushButton *btnOk() const { return m_ok; }
    // The browser the last choice opened (it lives on after the list).
    TArtFilter *opened() const { return m_opened; }
    // The proposed code of a new catalogue: the highest code plus one, six digits.
    static QString proposedCode();

private:
    Value m_qry;
    std::shared_ptr<TPgTable> m_ds;
    TDsBrowse *m_brw = nullptr;
    QCheckBox *m_svoji = nullptr;
    QPushButton *m_ok = nullptr;
    TArtFilter *m_opened = nullptr;
};

} // namespace zpv::artikli
