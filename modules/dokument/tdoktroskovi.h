#pragma once

#include "modules/dokument/dokument_export.h"

#include "gui/tdialog.h"
#include "platform/result.h"

#include <functional>
#include <memory>

class QPushButton;

namespace zpv {
class TDsBrowse;
class TPgTable;
class TType;
namespace gui {
class TEditNumber;
}
} // namespace zpv

namespace zpv::dokument {

// The dependent purchase costs of a document: the cost documents of its numbering place that
// are free or attached to it, ticked in memory, the way the costs go into the prices, and
// "Primeni na račun", which attaches the ticked ones and detaches the others.
class DOKUMENT_EXPORT TDokTroskovi : public gui::TDialog
{
    Q_OBJECT

public:
    // What the opener does with the ticked total inside the same transaction as the links
    // (the distribution into the prices); an error undoes the links too.
    using Apply = std::function<Result<void>(int tip, double iznos)>;

    explicit TDokTroskovi(QWidget *owner);
    ~TDokTroskovi() override;

    TType &inpParam() const;
    TType &outParam() const;
    int tip() const { return m_tip; }
    void setApply(Apply apply) { m_apply = std::move(apply); }

    void create();
    void onFormLoad();
    void keyBrowse(int key);
    void suma();
    void choose(int tip);
    void primeni();

    TPgTable *ds() const { return m_ds.get(); }
    TDsBrowse *brw() const { return m_brw; }
    QPushButton *btnIsti() const { return m_btnIsti; }
    QPushButton *btnUmanji() const { return m_btnUmanji; }
    QPushButton *btnPrimeni() const { return m_btnPrimeni; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    double tickedTotal() const;
    // Empty text when stored; otherwise the cost document another workstation took meanwhile
    // (conflict) is named in `taken`.
    Result<void> store(double total, QString &taken);

    Value m_inpParam;
    Value m_outParam;
    Value m_qry;
    std::shared_ptr<TPgTable> m_ds;
    int m_tip = 0;
    Apply m_apply;
    TDsBrowse *m_brw = nullptr;
    QPushButton *m_btnIsti = nullptr;
    QPushButton *m_btnUmanji = nullptr;
    QPushButton *m_btnPrimeni = nullptr;
    QList<std::pair<const char16_t *, gui::TEditNumber *>> m_figures;
};

} // namespace zpv::dokument
