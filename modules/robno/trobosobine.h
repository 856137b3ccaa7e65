#pragma once

#include "modules/robno/robno_export.h"

#include "gui/tdialog.h"

#include <memory>

namespace zpv {
class TDsBrowse;
class TPgTable;
} // namespace zpv

namespace zpv::robno {

// "Osobine": the limits, alarm and flags of one item in every object of the firm that uses
// its catalogue and holds a stock row of it; a chosen row is corrected in TRobOsobineEdit and
// written to that object or to every listed object at once.
class ROBNO_EXPORT TRobOsobine : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TRobOsobine(QWidget *owner = nullptr);
    ~TRobOsobine() override;

    void create();
    void onFormLoad();
    void ispravka();
    // Writes the editor's values (its OutParam) to the current row (1) or to every row (8),
    // in one transaction; false when the server refused (the box has been shown).
    bool write(const Value &values, int target);

    const Value &inpParam() const { return m_inpParam; }
    TPgTable *ds() const { return m_ds.get(); }
    TDsBrowse *brw() const { return m_brw; }
    Value qryValue() const { return m_qry; }
    Value dsValue() const;

    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    Value m_inpParam;
    Value m_qry;
    std::shared_ptr<TPgTable> m_ds;
    TDsBrowse *m_brw = nullptr;
};

} // namespace zpv::robno
