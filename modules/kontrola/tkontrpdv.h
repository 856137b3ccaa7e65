#pragma once

#include "modules/kontrola/tkontrola.h"

namespace zpv::gui {
class TArListBox;
}

namespace zpv::kontrola {

// "Kontrola PDV-a": per document of one direction, the VAT posted to the ledger less the VAT of
// its VAT postings in three tariff groups; only the documents where a group differs by more
// than the tolerance are listed, and a chosen row opens its document.
class KONTROLA_EXPORT TKontrPDV final : public TKontrola
{
    Q_OBJECT

public:
    explicit TKontrPDV(QWidget *owner);

    void onFormLoad() override;
    void trazi() override;
    void odaberi();

    gui::TArListBox *direction() const { return m_lstTip; }

    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    static const DynTable<TKontrPDV> &names();

    gui::TArListBox *m_lstTip = nullptr;
};

} // namespace zpv::kontrola
