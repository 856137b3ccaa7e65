#pragma once

#include "modules/sifarnik/sifarnik_export.h"

#include "platform/value.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <span>

class QWidget;

namespace zpv::modina2 {
class TDialogEdit;
}

namespace zpv::sifarnik {

// "I", or "U" with a non-empty key: the only calls that open a record dialog.
SIFARNIK_EXPORT bool modeAccepted(const QString &mode, const QString &key);

// Lets Enter on "Ok" through only while `allowed` says so (a click is checked by the button's
// own handler).
class SIFARNIK_EXPORT OkKeyGuard final : public QObject
{
public:
    OkKeyGuard(QObject *ok, std::function<bool()> allowed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QObject *m_ok;
    std::function<bool()> m_allowed;
};

// Takes "Ok" of an edit dialog (click or Enter) only while `refusal` gives no reason; otherwise a
// warning box owned by the dialog gives it and the run goes on with every entry as the user
// left it. The guard returned must live as long as the dialog's run.
SIFARNIK_EXPORT std::unique_ptr<OkKeyGuard> refuseOkUnless(modina2::TDialogEdit &dlg,
                                                           std::function<QString()> refusal);

// One run of a record dialog: the edit dialog titled by mode ("Unos"/"Ispravka") on a pale
// green (new) or pale blue (correction) background, centred on its owner (else its parent,
// else the desktop). Refused modes never make one.
class SIFARNIK_EXPORT RecordForm
{
public:
    RecordForm(const Value &parent, const Value &owner, const QString &titlePrefix, bool insert);
    ~RecordForm();

    // AddCtrl with name, initial value, source, caption (none when empty), picture and the
    // focus-out and focus-in blocks.
    void add(const QString &name, const Value &initial, const Value &source = {},
             const QString &caption = {}, const Value &picture = {}, const Value &focusOut = {},
             const Value &focusIn = {});
    // Creates the controls and centres the dialog; once.
    void create();
    // Why the entries as they stand cannot be saved; empty when they can.
    using Check = std::function<QString(const RecordForm &)>;

    // Runs the form until it is cancelled or confirmed, starting on `focus`; "Ok" is taken
    // only with an entry chosen in every listed list field and nothing refused by `check`,
    // otherwise a box says why and the run goes on with every entry as the user left it.
    bool run(const QStringList &requiredLists = {}, const Value &focus = {}, const Check &check = {});

    Value value(const QString &name) const;
    // A field's value while the form runs, as its control holds it.
    Value current(const QString &name) const;
    Value currentChoice(const QString &name) const { return codeOf(name, current(name)); }
    // The code of a list field's choice ("arr": Id, "qry": Sifra); NIL when none is chosen.
    Value choice(const QString &name) const;
    modina2::TDialogEdit *dialog() const { return m_dlg.get(); }

private:
    static Value codeOf(const QString &name, const Value &fieldValue);
    QStringList unchosen(const QStringList &lists) const;

    std::unique_ptr<modina2::TDialogEdit> m_dlg;
    std::unique_ptr<OkKeyGuard> m_okGuard;
    QWidget *m_centreOn = nullptr;
    QHash<QString, QString> m_captions;
    bool m_created = false;
};

} // namespace zpv::sifarnik
