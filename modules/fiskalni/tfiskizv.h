#pragma once

#include "modules/fiskalni/fiskalnikit.h"

#include "gui/tdialog.h"

class QCheckBox;
class QPushButton;

namespace zpv {
class TDsListBox;
namespace gui {
class TArListBox;
class TDate;
class TTime;
} // namespace gui
} // namespace zpv

namespace zpv::fiskalni {

// "Izvestaj - Prodaje po fiskalnim kasama": a shop's register takings per day of a period,
// split into cash, cheques, cards and other payments; a chosen day lists its registers, a
// chosen register its cashiers, and the four buttons open their receipts and goods.
class FISKALNI_EXPORT TFiskIzv : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TFiskIzv(QWidget *owner = nullptr);

    void create() {}
    void onFormLoad();
    void primeni();
    void odabKasu();
    void odabKasira();
    void kasaSelect();
    void kasirSelect();
    void crossObjekat();
    void crossKasa();

    const Value &filter() const { return m_filter; }
    const Lista &period() const { return m_period; }
    const Lista &kase() const { return m_kasa; }
    const Lista &kasiri() const { return m_kasir; }
    TDsListBox *shops() const { return m_lstObjekat; }
    gui::TArListBox *types() const { return m_lstTip; }
    QCheckBox *typeBox() const { return m_chkTip; }
    QCheckBox *fpBox() const { return m_sttFp; }
    QCheckBox *stocktakingBox() const { return m_chkPopis; }
    gui::TDate *dateFrom() const { return m_edtOd; }
    gui::TDate *dateTo() const { return m_edtDo; }
    gui::TTime *timeFrom() const { return m_edtOdTime; }
    gui::TTime *timeTo() const { return m_edtDoTime; }
    QList<QPushButton *> buttons() const { return {m_btnKasaRn, m_btnKasaRoba, m_btnKasirRn, m_btnKasirRoba}; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    void emptyCashiers();

    Value m_filter;
    QCheckBox *m_chkObjekat = nullptr;
    TDsListBox *m_lstObjekat = nullptr;
    QCheckBox *m_chkTip = nullptr;
    gui::TArListBox *m_lstTip = nullptr;
    QCheckBox *m_chkPeriod = nullptr;
    gui::TDate *m_edtOd = nullptr;
    gui::TTime *m_edtOdTime = nullptr;
    gui::TDate *m_edtDo = nullptr;
    gui::TTime *m_edtDoTime = nullptr;
    QCheckBox *m_sttFp = nullptr;
    QCheckBox *m_chkPopis = nullptr;
    Lista m_period;
    QPushButton *m_btnKasaRn = nullptr;
    QPushButton *m_btnKasaRoba = nullptr;
    Lista m_kasa;
    QPushButton *m_btnKasirRn = nullptr;
    QPushButton *m_btnKasirRoba = nullptr;
    Lista m_kasir;
};

} // namespace zpv::fiskalni
