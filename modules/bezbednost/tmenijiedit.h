#pragma once

#include "modules/bezbednost/bezbednost_export.h"

#include "gui/tdialog.h"
#include "platform/value.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace zpv::gui {
class TBoxGroup;
class TEditString;
} // namespace zpv::gui

namespace zpv::bezbednost {

// The menu item dialog: where a new row goes beside the current one ("S" before, "U" into,
// "Z" after), its kind and texts; correcting shows the current row. ModalResult 1 with the
// choices in outParam(); a "D" row's library, function and argument list must be what the
// main window can call.
class BEZBEDNOST_EXPORT TMenijiEdit final : public gui::TDialog
{
    Q_OBJECT

public:
    // `row` is the current row's record (NIL: none); mode "U" adds, "I" corrects.
    TMenijiEdit(QWidget *owner, const QString &title, const QString &mode, const Value &row);

    void onFormLoad();
    void setPoz(const QString &code);
    void setVrs(const QString &code);
    void okClick();

    Value inpParam() const { return m_inpParam; }
    Value outParam() const { return m_outParam; }
    QString pozicija() const { return m_pozicija; }
    QString vrsta() const { return m_vrsta; }
    QLabel *titleLabel() const { return m_lblNaslov; }
    QRadioButton *beforeButton() const { return m_rbIspred; }
    QRadioButton *intoButton() const { return m_rbU; }
    QRadioButton *afterButton() const { return m_rbIza; }
    QRadioButton *kindButton(const QString &code) const;
    gui::TEditString *nameField() const { return m_edtNaziv; }
    gui::TEditString *functionField() const { return m_edtFunkcija; }
    gui::TEditString *libraryField() const { return m_edtDll; }
    gui::TEditString *argumentsField() const { return m_edtParametri; }
    QCheckBox *activeBox() const { return m_edtStatus; }
    QPushButton *okButton() const { return m_btnOk; }

private:
    QString m_mode;
    Value m_inpParam;
    Value m_outParam;
    QString m_pozicija = QStringLiteral("U");
    QString m_vrsta = QStringLiteral("M");
    QLabel *m_lblNaslov;
    gui::TBoxGroup *m_grpPozicija;
    QRadioButton *m_rbIspred;
    QRadioButton *m_rbU;
    QRadioButton *m_rbIza;
    QRadioButton *m_rbMeni;
    QRadioButton *m_rbSeparator;
    QRadioButton *m_rbKodniBlok;
    QRadioButton *m_rbDll;
    gui::TEditString *m_edtNaziv;
    gui::TEditString *m_edtFunkcija;
    gui::TEditString *m_edtDll;
    gui::TEditString *m_edtParametri;
    QCheckBox *m_edtStatus;
    QPushButton *m_btnOk;
};

} // namespace zpv::bezbednost
