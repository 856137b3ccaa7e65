#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;

namespace zpv::shell {

// The workstation's connection list editor. Until OK every change lives only in the list; OK
// writes "Connections" and empties "DefConnection" (result 1); Esc drops the changes (2).
class TKonekcije final : public QDialog
{
    Q_OBJECT

public:
    explicit TKonekcije(QWidget *parent = nullptr);

    // Runs the editor through the modal service; true after OK.
    static bool run(QWidget *owner);

    void add();
    void upd();
    void del();
    void up();
    void down();
    void qryCl();
    void onLstClick();
    void onOkClick();

    QListWidget *list() const { return m_list; }
    QLineEdit *naziv() const { return m_naziv; }
    QLineEdit *server() const { return m_server; }
    QLineEdit *kanal() const { return m_kanal; }
    QComboBox *baza() const { return m_baza; }
    QComboBox *klijent() const { return m_klijent; }
    QComboBox *jezik() const { return m_jezik; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void onFormLoad();
    int marked() const;
    void mark(int row);
    QString readFields(bool *ok);

    QListWidget *m_list = nullptr;
    QLineEdit *m_naziv = nullptr;
    QLineEdit *m_server = nullptr;
    QLineEdit *m_kanal = nullptr;
    QComboBox *m_baza = nullptr;
    QComboBox *m_klijent = nullptr;
    QComboBox *m_jezik = nullptr;
};

} // namespace zpv::shell
