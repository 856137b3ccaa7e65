#pragma once

#include "modules/robno/robno_export.h"

#include "gui/tdialog.h"

#include <memory>

namespace zpv {
class TDsBrowse;
class TPgTable;
} // namespace zpv

namespace zpv::robno {

class TRobKartica;

// "Info stanja": one item of the current firm in every object of its catalogue that holds a
// stock row of it, with margins, booked and unbooked stock and value; choosing a row opens the
// item's stock card in that object.
class ROBNO_EXPORT TRobInfo : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TRobInfo(QWidget *owner = nullptr);
    ~TRobInfo() override;

    void create();
    void onFormLoad();
    // The card it opened, or nullptr when the grid is empty.
    TRobKartica *kartica();

    const Value &inpParam() const { return m_inpParam; }
    TPgTable *ds() const { return m_ds.get(); }
    TDsBrowse *brw() const { return m_brw; }
    Value qryValue() const { return m_qry; }
    Value dsValue() const;
    const Value &anchorValue() const { return m_anchor; }

    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void addAnchor(QWidget *w, const char *x, const char *y, const char *wr, const char *hr);

    Value m_anchor;
    Value m_inpParam;
    Value m_qry;
    std::shared_ptr<TPgTable> m_ds;
    TDsBrowse *m_brw = nullptr;
    bool m_anchored = false;
};

} // namespace zpv::robno
