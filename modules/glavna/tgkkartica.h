#pragma once

#include "modules/glavna/gkwindow.h"

class QCheckBox;
class QLabel;

namespace zpv {
class TDsListBox;
namespace gui {
class TArListBox;
class TDate;
class TEditString;
class TIcon;
} // namespace gui
} // namespace zpv

namespace zpv::glavna {

// "Kartica entiteta": the ledger lines of one account and analytic in a period with the running
// balance in the home currency and in the line's foreign currency after each line. Other modules
// open it through TGKKARTICA: New, the eleven members of InpParam (Oj, Konto, Entitet, Sifra,
// Naziv, Polje, DatumOd, DatumDo, Dug, Pot, Saldo), Create (which loads it), Show.
class GLAVNA_EXPORT TGkKartica final : public GkWindow
{
    Q_OBJECT
public:
    explicit TGkKartica(QWidget *owner = nullptr);
    ~TGkKartica() override;

    void create() override;
    void onFormLoad();
    void trazi();
    // Opens the document of the current line (modal); false when the card has no lines.
    bool odaberi();
    // Puts the card on the clipboard; answers the number of lines copied.
    int kopiraj();
    void report();

    QCheckBox *chkVd() const { return m_chkVd; }
    QCheckBox *chkPeriod() const { return m_chkPeriod; }
    QCheckBox *chkPretraga() const { return m_chkPretraga; }
    TDsListBox *lstVd() const { return m_lstVd; }
    gui::TDate *edtDatumOd() const { return m_edtDatumOd; }
    gui::TDate *edtDatumDo() const { return m_edtDatumDo; }
    gui::TEditString *edtPretraga() const { return m_edtPretraga; }
    gui::TIcon *icoTrazi() const { return m_icoTrazi; }
    QString totalText(int which) const;

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void load();
    void anchor(QWidget *w, const char *x, const char *y, const char *width, const char *height);

    Value m_anchor = Value::array();
    QLabel *m_inf[3] = {nullptr, nullptr, nullptr};
    QCheckBox *m_chkGrupa = nullptr;
    gui::TArListBox *m_lstGrupa = nullptr;
    QCheckBox *m_chkVd = nullptr;
    TDsListBox *m_lstVd = nullptr;
    QCheckBox *m_chkPeriod = nullptr;
    gui::TDate *m_edtDatumOd = nullptr;
    gui::TDate *m_edtDatumDo = nullptr;
    QCheckBox *m_chkPretraga = nullptr;
    gui::TEditString *m_edtPretraga = nullptr;
    gui::TIcon *m_icoTrazi = nullptr;
};

// The running balances of a card's lines in their order: the home currency over all lines,
// the foreign one per currency (amounts of different currencies are never added together).
// Amounts in cents.
struct CardLine
{
    qint64 dug = 0, pot = 0, devDug = 0, devPot = 0;
    QString csd;
};
struct CardBalance
{
    qint64 saldo = 0;
    qint64 devSaldo = 0;
};
GLAVNA_EXPORT std::vector<CardBalance> runningBalances(const std::vector<CardLine> &lines);

} // namespace zpv::glavna
