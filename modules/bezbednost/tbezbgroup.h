#pragma once

#include "modules/bezbednost/bezbednost_export.h"

#include "gui/tdialog.h"
#include "platform/value.h"

class QCheckBox;
class QPushButton;

namespace zpv::gui {
class TEditString;
}

namespace zpv::bezbednost {

// The group dialog: enters a new user group ("U") or corrects the name and status of one.
// ModalResult 1 after a write, with the stored row in outParam().
class BEZBEDNOST_EXPORT TBezbGroup final : public gui::TDialog
{
    Q_OBJECT

public:
    // Made by name: InpParam (Mode, Grupa) is filled before create().
    explicit TBezbGroup(QWidget *owner);
    TBezbGroup(QWidget *owner, const QString &mode, const Value &group = {});

    void create();
    void onFormLoad();
    void kraj();

    Value inpParam() const { return m_inpParam; }
    Value outParam() const { return m_outParam; }
    gui::TEditString *codeField() const { return m_edtSifra; }
    gui::TEditString *nameField() const { return m_edtNaziv; }
    QCheckBox *statusBox() const { return m_chkStatus; }
    QPushButton *okButton() const { return m_btnOk; }

    bool entering() const { return m_mode == u"U"; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    QString m_mode;
    Value m_inpParam;
    Value m_grupa;
    Value m_outParam;
    QString m_proposed; // the server's code shown in a new group's form
    gui::TEditString *m_edtSifra;
    gui::TEditString *m_edtNaziv;
    QCheckBox *m_chkStatus;
    QPushButton *m_btnOk;
    QPushButton *m_btnCancel;
};

} // namespace zpv::bezbednost
