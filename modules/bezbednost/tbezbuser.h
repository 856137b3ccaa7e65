#pragma once

#include "modules/bezbednost/bezbednost_export.h"

#include "gui/tdialog.h"
#include "platform/value.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zpv::gui {
class TArListBox;
class TDatePicker;
class TEditNumber;
class TEditString;
class TImage;
class TIcon;
} // namespace zpv::gui

namespace zpv::bezbednost {

// The user dialog: enters a new user into a group ("U") or corrects one. The login password
// goes to the server only through korisnik_lozinka; neither it nor the mail password is ever
// shown: an empty field keeps what is stored. ModalResult 1 after a write, the stored row
// (without passwords) in outParam().
class BEZBEDNOST_EXPORT TBezbUser final : public gui::TDialog
{
    Q_OBJECT

public:
    // `record` is the group record when entering, the user record when correcting.
    TBezbUser(QWidget *owner, const QString &mode, const Value &record);
    // Made by name: InpParam (Mode, and Grupa when entering or User when correcting) is filled
    // before create().
    explicit TBezbUser(QWidget *owner);

    void create();
    void onFormLoad();
    bool pUserName(const QString &name);
    void kraj();

    Value inpParam() const { return m_inpParam; }
    Value outParam() const { return m_outParam; }
    QLineEdit *codeField() const { return m_edtId; }
    gui::TArListBox *groupList() const { return m_lstGrupa; }
    gui::TEditString *userNameField() const { return m_edtKorIme; }
    gui::TEditString *passwordField() const { return m_edtLoz; }
    gui::TEditString *firstNameField() const { return m_edtIme; }
    gui::TEditString *lastNameField() const { return m_edtPrez; }
    gui::TEditString *mailPasswordField() const { return m_edtEmlPass; }
    gui::TEditString *mailServerField() const { return m_edtServer; }
    gui::TEditNumber *portField() const { return m_edtPort; }
    QCheckBox *sslBox() const { return m_edtSsl; }
    QRadioButton *maleButton() const { return m_rbPolM; }
    QRadioButton *femaleButton() const { return m_rbPolZ; }
    QCheckBox *photoBox() const { return m_chkFoto; }
    gui::TIcon *photoIcon() const { return m_icoFoto; }
    QPushButton *okButton() const { return m_btnOk; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    bool entering() const { return m_mode == u"U"; }
    Value field(const char16_t *name) const;
    void showAttachment(const QString &naziv, QCheckBox *box, gui::TImage *image);
    void openAttachments();

    QString m_mode;
    Value m_inpParam;
    Value m_record;
    Value m_outParam;
    QString m_proposed; // the server's code shown in a new user's form
    QLineEdit *m_edtId;
    gui::TArListBox *m_lstGrupa;
    gui::TEditString *m_edtKorIme;
    gui::TEditString *m_edtLoz;
    gui::TEditNumber *m_edtUuid;
    gui::TEditString *m_edtFunk;
    QCheckBox *m_chkStatus;
    gui::TEditString *m_edtIme;
    gui::TEditString *m_edtPrez;
    QRadioButton *m_rbPolM;
    QRadioButton *m_rbPolZ;
    gui::TDatePicker *m_edtDatum;
    gui::TEditString *m_edtJmbg;
    gui::TEditString *m_edtLkBr;
    gui::TEditString *m_edtTel;
    gui::TImage *m_imgFoto;
    QCheckBox *m_chkFoto;
    gui::TIcon *m_icoFoto;
    gui::TImage *m_imgPotpis;
    QCheckBox *m_chkPotpis;
    gui::TIcon *m_icoPotpis;
    gui::TEditString *m_edtEmail;
    gui::TEditString *m_edtServer;
    QCheckBox *m_edtSsl;
    gui::TEditNumber *m_edtPort;
    gui::TEditString *m_edtEmlUser;
    gui::TEditString *m_edtEmlPass;
    QPushButton *m_btnOk;
    QPushButton *m_btnCancel;
};

} // namespace zpv::bezbednost
