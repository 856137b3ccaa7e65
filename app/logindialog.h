#pragma once

#include "app/connectionentry.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zpv::shell {

// The login dialog: picks a connection of the workstation's list, connects oPg, lists the
// business years, opens a new one, and logs a user in through the server's `login`.
// Result 1 after an accepted login, 2 on cancel.
class TLogIn final : public QDialog
{
    Q_OBJECT

public:
    enum class LabelState { Idle, Connecting, Failed };

    explicit TLogIn(QWidget *parent = nullptr);

    // Runs the dialog through the modal service; true after an accepted login.
    static bool run();

    void onFormLoad();
    void loadConn();
    void makeConn();
    void loadRGod();
    void godina();
    void postavka();
    void provera();

    QComboBox *connections() const { return m_lstKonekcije; }
    QComboBox *years() const { return m_lstGodina; }
    QLineEdit *userName() const { return m_edtUserName; }
    QLineEdit *password() const { return m_edtPassWord; }
    QPushButton *okButton() const { return m_btnOk; }
    QPushButton *cancelButton() const { return m_btnCancel; }
    QToolButton *yearButton() const { return m_icoGodina; }
    QToolButton *connectionsButton() const { return m_icoConn; }
    LabelState labelState() const { return m_state; }
    const ConnectionEntry &connection() const { return m_conn; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setLabelState(LabelState state);
    void clearYears();
    QString selectedEntry() const;

    ConnectionEntry m_conn;
    LabelState m_state = LabelState::Idle;
    QLabel *m_lblKonekcije = nullptr;
    QComboBox *m_lstKonekcije = nullptr;
    QComboBox *m_lstGodina = nullptr;
    QToolButton *m_icoGodina = nullptr;
    QToolButton *m_icoConn = nullptr;
    QLineEdit *m_edtUserName = nullptr;
    QLineEdit *m_edtPassWord = nullptr;
    QPushButton *m_btnOk = nullptr;
    QPushButton *m_btnCancel = nullptr;
    QLabel *m_infLang = nullptr;
    bool m_filling = false;
};

} // namespace zpv::shell
