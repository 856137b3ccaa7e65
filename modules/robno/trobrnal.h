#pragma once

#include "modules/robno/robno_export.h"

#include "gui/tdialog.h"

#include <memory>

namespace zpv {
class TDsBrowse;
class TDsListBox;
class TPgTable;
} // namespace zpv

namespace zpv::robno {

// " - Normativi": the norm documents of an item's catalogue and the item's norm links in one
// object of the current firm. A norm is linked once per object of the catalogue; links and
// norm documents are removed after a question.
class ROBNO_EXPORT TRobRNal : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TRobRNal(QWidget *owner = nullptr);
    ~TRobRNal() override;

    void create();
    void onFormLoad();
    void add();
    void del();
    void normIns() {}
    void normUpd() {}
    void normDel();

    const Value &inpParam() const { return m_inpParam; }
    TPgTable *dsRnalog() const { return m_dsRnalog.get(); }
    TPgTable *dsOdabran() const { return m_dsOdabran.get(); }
    TDsBrowse *brwRnalog() const { return m_brwRnalog; }
    TDsBrowse *brwOdabran() const { return m_brwOdabran; }
    TDsListBox *lstObj() const { return m_lstObj; }
    Value qryRnalogValue() const { return m_qryRnalog; }
    Value qryOdabranValue() const { return m_qryOdabran; }
    Value dsRnalogValue() const;
    Value dsOdabranValue() const;

    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    Value m_inpParam;
    Value m_qryRnalog;
    Value m_qryOdabran;
    std::shared_ptr<TPgTable> m_dsRnalog;
    std::shared_ptr<TPgTable> m_dsOdabran;
    TDsListBox *m_lstObj = nullptr;
    TDsBrowse *m_brwRnalog = nullptr;
    TDsBrowse *m_brwOdabran = nullptr;
};

} // namespace zpv::robno
