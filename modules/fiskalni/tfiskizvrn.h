#pragma once

#include "modules/fiskalni/fiskalnikit.h"

#include "gui/tdialog.h"

class QLabel;

namespace zpv::gui {
class TArListBox;
class TDate;
} // namespace zpv::gui

namespace zpv::fiskalni {

// The receipts of one register (or of one cashier on it) over days, with their payment split
// and totals; the lines of the marked receipt below; the marked receipt printed ("255" and its
// type). Opened by the takings window, which fills InpParam before Create.
class FISKALNI_EXPORT TFiskIzvRn : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TFiskIzvRn(QWidget *owner = nullptr);

    const Value &inpParam() const { return m_inpParam; }
    void create();
    void onFormLoad();
    void primeni();
    void odaberi();
    void stampa();

    const Lista &racuni() const { return m_rn; }
    const Lista &stavke() const { return m_stav; }
    gui::TArListBox *registers() const { return m_lstKasa; }
    gui::TDate *dateFrom() const { return m_edtOd; }
    gui::TDate *dateTo() const { return m_edtDo; }
    QString linesCaption() const;

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    Value m_inpParam;
    gui::TArListBox *m_lstKasa = nullptr;
    gui::TDate *m_edtOd = nullptr;
    gui::TDate *m_edtDo = nullptr;
    Lista m_rn;
    QLabel *m_lblStav = nullptr;
    Lista m_stav;
};

} // namespace zpv::fiskalni
