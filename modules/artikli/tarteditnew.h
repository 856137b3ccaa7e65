#pragma once

#include "gui/tdialog.h"
#include "modules/artikli/artikli_export.h"

class QCheckBox;
class QPushButton;

namespace zpv {
class TDsListBox;
namespace gui {
class TEditNumber;
class TEditString;
} // namespace gui
} // namespace zpv

namespace zpv::artikli {

// The item record dialog behind ARTIKLIEDIT: adds ("I") or corrects one item of a catalogue.
// "Ok" writes the item and ends the run with 1 only when the write succeeded; a failed write
// keeps the dialog open.
class ARTIKLI_EXPORT TArtEditNew : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TArtEditNew(QWidget *owner = nullptr);

    // InpParam: set before create(); after a successful add inpSifra is the new code.
    QString inpMaska;
    QString inpMode;
    QString inpSifra;

    void create();

    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;
    bool save();

    gui::TEditString *edtOrgTrazi() const { return m_org; }
    gui::TEditString *edtNaziv() const { return m_naziv; }
    gui::TEditString *edtBarkod() const { return m_barkod; }
    TDsListBox *lstJm() const { return m_jm; }
    TDsListBox *lstTip() const { return m_tip; }
    TDsListBox *lstTarifa() const { return m_tarifa; }
    gui::TEditNumber *edtMasa() const { return m_masa; }
    QCheckBox *chkStatus() const { return m_status; }
    QPushButton *btnOk() const { return m_ok; }
    QPushButton *btnCancel() const { return m_cancel; }

private:
    bool adding() const { return inpMode == QStringLiteral("I"); }
    void load();

    gui::TEditString *m_org = nullptr;
    gui::TEditString *m_naziv = nullptr;
    gui::TEditString *m_barkod = nullptr;
    TDsListBox *m_jm = nullptr;
    TDsListBox *m_tip = nullptr;
    TDsListBox *m_tarifa = nullptr;
    gui::TEditNumber *m_masa = nullptr;
    QCheckBox *m_status = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace zpv::artikli
