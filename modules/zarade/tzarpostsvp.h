#pragma once

#include "modules/zarade/zarade_export.h"

#include "gui/tdialog.h"

#include <memory>

namespace zpv {
class TDsBrowse;
class TDsListBox;
class TPgTable;
} // namespace zpv

namespace zpv::zarade {

// "Vrste prihoda": the payroll's income-type codes, shared by every firm and year, narrowed by
// income type, calculation kind, relief and benefit when the search icon is pressed. It only
// reads: its other icons and buttons do nothing.
class ZARADE_EXPORT TZarPostSVP final : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TZarPostSVP(QWidget *owner = nullptr, QPoint lowerLeft = {280, 131}, QSize outer = {640, 480});
    ~TZarPostSVP() override;

    void create();
    void onFormLoad();
    void trazi();

    TDsListBox *list(int n) const { return m_lists[n]; }
    TPgTable *codes() const { return m_ds.get(); }
    TDsBrowse *grid() const { return m_brw; }
    const Value &query() const { return m_qry; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    TDsListBox *m_lists[4] = {};
    Value m_qry;
    std::shared_ptr<TPgTable> m_ds;
    TDsBrowse *m_brw = nullptr;
    bool m_created = false;
};

} // namespace zpv::zarade
