#pragma once

#include "modules/fiskalni/fiskalnikit.h"

#include "gui/tdialog.h"

namespace zpv::gui {
class TChart;
} // namespace zpv::gui

namespace zpv::fiskalni {

// "Izvestaj - Prodaje u prodavnicama": the firm's retail documents (252) by month with a
// chart of sales value and margin; a chosen month lists every active retail shop with its
// documents' values and its registers' takings of the month, with a chart per shop.
class FISKALNI_EXPORT TFiskIzvBilans : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TFiskIzvBilans(QWidget *owner = nullptr);

    void create() {}
    void onFormLoad();
    void objekat();

    const Lista &meseci() const { return m_mes; }
    const Lista &objekti() const { return m_obj; }
    gui::TChart *monthChart() const { return m_chartMes; }
    gui::TChart *shopChart() const { return m_chartObj; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;
    // The anchoring entries ANCHORING recorded.
    const Value &anchor() const { return m_anchor; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    Value m_anchor;
    Lista m_mes;
    gui::TChart *m_chartMes = nullptr;
    Lista m_obj;
    gui::TChart *m_chartObj = nullptr;
};

// The cost of a sales line in both analyses: the quantity at the cost posting gave it
// (`lager_cena`), a line of a day report not yet posted at the object's average cost on the
// report's day (`funkcije.lager_prosek`), and its margin: the sales value less its VAT and that
// cost (r: the line's alias, d: its document's). A sale line's own purchase price and margin
// columns stay 0 under perpetual stock.
FISKALNI_EXPORT QString lineCost();
FISKALNI_EXPORT QString purchaseValue();
FISKALNI_EXPORT QString marginValue();

} // namespace zpv::fiskalni
