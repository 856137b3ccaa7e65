#pragma once

#include "modules/robno/robno_export.h"

#include "gui/tdialog.h"

#include <memory>

namespace zpv {
class TDsBrowse;
class TPgTable;
} // namespace zpv

namespace zpv::robno {

// "Istorija cena": the price changes the database keeps for one item in one object of the
// current firm, newest first; read-only and modal.
class ROBNO_EXPORT TRobIstorija : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TRobIstorija(QWidget *owner = nullptr);
    ~TRobIstorija() override;

    void create();
    void onFormLoad();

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
