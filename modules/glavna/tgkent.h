#pragma once

#include "modules/glavna/gkwindow.h"

class QLabel;
class QPushButton;

namespace zpv {
class TDsListBox;
namespace gui {
class TEditString;
} // namespace gui
} // namespace zpv

namespace zpv::glavna {

class TGkKartica;

// "Promet entiteta": the turnover of every analytic (kind and code) on one account, opened from
// the ledger by account for the account under its cursor. InpParam: Oj, Konto, Naziv, Polje,
// DatumOd, DatumDo, Dug, Pot, Saldo.
class GLAVNA_EXPORT TGkEnt final : public GkWindow
{
    Q_OBJECT
public:
    explicit TGkEnt(QWidget *owner = nullptr);
    ~TGkEnt() override;

    void create() override;
    void onFormLoad();
    void trazi();
    // Opens the account card of the analytic under the cursor; answers it.
    TGkKartica *odaberi();
    void report();

    TDsListBox *lstEnt() const { return m_lstEnt; }
    gui::TEditString *edtPretraga() const { return m_edtPretraga; }
    QPushButton *btnTrazi() const { return m_btnTrazi; }
    QString totalText(int which) const; // 0 debit, 1 credit, 2 balance of the totals box

    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    TDsListBox *m_lstEnt = nullptr;
    gui::TEditString *m_edtPretraga = nullptr;
    QPushButton *m_btnTrazi = nullptr;
    QLabel *m_inf[3] = {nullptr, nullptr, nullptr};
};

// The totals box of the ledger windows: "Duguje", "Potražuje" and "Saldo" with the opener's
// amounts, made inside `box`.
void makeTotalsBox(QWidget *box, QLabel *inf[3]);
void showTotalsBox(QLabel *inf[3], const Value &inp, const QString &picture);

} // namespace zpv::glavna
