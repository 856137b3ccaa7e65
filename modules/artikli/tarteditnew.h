#pragma once

#include "gui/tdialog.h"
#include "platform/dyntable.h"
#include "modules/artikli/artikli_export.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace zpv {
class TDsListBox;
namespace gui {
class TEditNumber;
class TEditString;
class TIcon;
} // namespace gui
} // namespace zpv

namespace zpv::artikli {

// The item record dialog behind ARTIKLIEDIT: adds ("I") or corrects one item of a catalogue with
// its organisational code, producer, masses, dimensions and texts. "Ok" writes the item and ends
// the run with 1 only when the write succeeded; a failed write keeps the dialog open.
class ARTIKLI_EXPORT TArtEditNew : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TArtEditNew(QWidget *owner = nullptr);

    // InpParam: set before create(); after a successful add inpSifra is the new code.
    QString inpMaska;
    QString inpMode;
    QString inpSifra;
    // The same for scripts: Mode, Maska, Sifra; Sifra holds the saved item's code after OK.
    Value inpParam() const { return m_inpParam; }

    void create();

    // The group chosen in the group list: its free codes, the first one proposed.
    void grpOdaberi();
    // The first group whose entry holds the search text (letter case ignored).
    void grpTrazi();
    // The producer by code, tax or registration number or a part of the name.
    void parTrazi();
    void keyProcess(int key);
    // Saves; true when the item was written (the run then ends with 1).
    bool zavrsi();

    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

    gui::TEditString *edtOrgTrazi() const { return m_orgTrazi; }
    gui::TIcon *icoOrgTrazi() const { return m_icoOrgTrazi; }
    QListWidget *lstOrgGrp() const { return m_orgGrp; }
    TDsListBox *lstOrgSif() const { return m_orgSif; }
    gui::TEditString *edtSifra1() const { return m_sifra1; }
    gui::TEditString *edtSifra2() const { return m_sifra2; }
    gui::TEditString *edtNaziv() const { return m_naziv; }
    TDsListBox *lstJm() const { return m_jm; }
    gui::TEditString *edtBarkod() const { return m_barkod; }
    TDsListBox *lstTarifa() const { return m_tarifa; }
    TDsListBox *lstTip() const { return m_tip; }
    gui::TEditString *edtProizTrazi() const { return m_proiz; }
    gui::TIcon *icoProizTrazi() const { return m_icoProiz; }
    QLabel *infProiz() const { return m_infProiz; }
    QCheckBox *chkStatus() const { return m_status; }
    gui::TEditNumber *edtNeto() const { return m_neto; }
    gui::TEditNumber *edtBruto() const { return m_bruto; }
    gui::TEditNumber *edtSirina() const { return m_sirina; }
    gui::TEditNumber *edtVisina() const { return m_visina; }
    gui::TEditNumber *edtDubina() const { return m_dubina; }
    QCheckBox *chkDekl() const { return m_chkDekl; }
    QPlainTextEdit *edtDekl() const { return m_dekl; }
    QCheckBox *chkInfo() const { return m_chkInfo; }
    QPlainTextEdit *edtInfo() const { return m_info; }
    QPushButton *btnOk() const { return m_ok; }
    QPushButton *btnCancel() const { return m_cancel; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    Value m_inpParam;
    bool adding() const { return inpMode == QStringLiteral("I"); }
    void onFormLoad();
    static const DynTable<TArtEditNew> &names();
    void loadItem();
    void takeProducer(const QString &sifra, const QString &info);
    // The org code as it is saved (four digits), or empty with the reason shown.
    QString checkedOrgCode();
    bool producerKnown(const QString &code);
    void proposeNextFreeCode();

    gui::TEditString *m_orgTrazi = nullptr;
    gui::TIcon *m_icoOrgTrazi = nullptr;
    QListWidget *m_orgGrp = nullptr;
    TDsListBox *m_orgSif = nullptr;
    gui::TEditString *m_sifra1 = nullptr;
    gui::TEditString *m_sifra2 = nullptr;
    gui::TEditString *m_naziv = nullptr;
    TDsListBox *m_jm = nullptr;
    gui::TEditString *m_barkod = nullptr;
    TDsListBox *m_tarifa = nullptr;
    TDsListBox *m_tip = nullptr;
    gui::TEditString *m_proiz = nullptr;
    gui::TIcon *m_icoProiz = nullptr;
    QLabel *m_infProiz = nullptr;
    QCheckBox *m_status = nullptr;
    gui::TEditNumber *m_neto = nullptr;
    gui::TEditNumber *m_bruto = nullptr;
    gui::TEditNumber *m_sirina = nullptr;
    gui::TEditNumber *m_visina = nullptr;
    gui::TEditNumber *m_dubina = nullptr;
    QCheckBox *m_chkDekl = nullptr;
    QPlainTextEdit *m_dekl = nullptr;
    QCheckBox *m_chkInfo = nullptr;
    QPlainTextEdit *m_info = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace zpv::artikli
