#pragma once

#include "gui/tdialog.h"
#include "modules/mail/mail_export.h"
#include "platform/result.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zpv {
class TDsListBox;
}

namespace zpv::gui {
class TEditString;
}

namespace zpv::mail {

// The mail dialog "e-mail": the sender chosen from the user's own account and the user's
// identity for the current firm, recipients, subject, attachments and message. "Šalji" sends
// on a worker thread while the busy box turns; every attempt that passes the checks is logged
// in korisnik_act_mail. Only Escape or the close box ends it.
class MAIL_EXPORT TMail : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TMail(QWidget *owner = nullptr, QPoint lowerLeft = {295, 125}, QSize outer = {630, 300});
    ~TMail() override;

    // Texts from the caller, put into the fields by create().
    QString fajl;
    QString primalac;
    QString naslov;
    QString poruka;

    // Loads the sender list (choosing the current firm's identity) and fills the fields.
    void create();
    void onFormLoad();
    // The "..." button: one existing file replaces the attachment list.
    void open();
    // The "Šalji" button.
    void send();
    // Copies the chosen sender row into TSender (no password: that is read only when sending).
    void extract(TDsListBox *list);

    TDsListBox *edtFrom() const { return m_edtFrom; }
    gui::TEditString *edtTo() const { return m_edtTo; }
    gui::TEditString *edtSubject() const { return m_edtSubject; }
    gui::TEditString *edtAttach() const { return m_edtAttach; }
    QPlainTextEdit *edtMessage() const { return m_edtMessage; }
    QLabel *info() const { return m_info; }
    QPushButton *btnSend() const { return m_btnSend; }
    const Value &sender() const { return m_sender; }
    bool isSending() const { return m_sending; }

    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct Failure
    {
        QString operation;
        QString description;
    };
    std::optional<Failure> deliver();
    Result<QString> readPassword() const;
    void setStatus(const QString &text, int color);
    void writeLog(bool sent);

    QString m_korisnik;
    QString m_klijent;
    Value m_sender;
    bool m_sending = false;
    TDsListBox *m_edtFrom = nullptr;
    gui::TEditString *m_edtTo = nullptr;
    gui::TEditString *m_edtSubject = nullptr;
    gui::TEditString *m_edtAttach = nullptr;
    QPushButton *m_btnAttach = nullptr;
    QLabel *m_info = nullptr;
    QPushButton *m_btnSend = nullptr;
    QPlainTextEdit *m_edtMessage = nullptr;
};

// SENDMAIL: the modal mail dialog over `owner` (NIL: the main window), pre-filled.
MAIL_EXPORT void sendMail(const Value &owner, const QString &to, const QString &subject,
                          const QString &message, const QString &files);

} // namespace zpv::mail
