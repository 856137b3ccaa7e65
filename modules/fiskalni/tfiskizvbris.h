#pragma once

#include "modules/fiskalni/fiskalnikit.h"

#include "gui/tdialog.h"

class QCheckBox;

namespace zpv {
class TDsListBox;
namespace gui {
class TArListBox;
class TDate;
class TTime;
} // namespace gui
} // namespace zpv

namespace zpv::fiskalni {

// "Pregled brisanih stavki racuna": a shop's receipts of one type in a period from which lines
// were deleted, and the history of the marked receipt's lines: each deleted line as entered
// and as deleted, the lines that stayed and the receipt's total.
class FISKALNI_EXPORT TFiskIzvBris : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TFiskIzvBris(QWidget *owner = nullptr);

    void create() {}
    void onFormLoad();
    void search();
    void suma();
    void detalji();

    const Lista &racuni() const { return m_dok; }
    const Lista &istorija() const { return m_stv; }
    TDsListBox *shops() const { return m_lstObjekat; }
    gui::TArListBox *types() const { return m_lstTip; }
    gui::TDate *dateFrom() const { return m_edtOd; }
    gui::TDate *dateTo() const { return m_edtDo; }
    gui::TTime *timeFrom() const { return m_edtOdTime; }
    gui::TTime *timeTo() const { return m_edtDoTime; }
    QCheckBox *fpBox() const { return m_sttFp; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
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
    Lista m_dok;
    Lista m_stv;
};

} // namespace zpv::fiskalni
