#pragma once

#include "modules/fiskalni/fiskalnikit.h"

#include "gui/tdialog.h"

namespace zpv::fiskalni {

// "Prodaja artikla": the receipts of a shop that hold a line of one item, within the cashier
// and period the item sales report searched with; the lines of the marked receipt below.
class FISKALNI_EXPORT TFiskIzvArtikalaRn : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TFiskIzvArtikalaRn(QWidget *owner = nullptr);

    const Value &inpParam() const { return m_inpParam; }
    void create();
    void onFormLoad();
    void odaberi();

    const Lista &racuni() const { return m_dok; }
    const Lista &stavke() const { return m_stv; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    Value m_inpParam;
    Lista m_dok;
    Lista m_stv;
};

} // namespace zpv::fiskalni
