#pragma once

#include "platform/value.h"

#include <QHash>
#include <QObject>

#include <functional>
#include <QStringList>

#include <memory>

namespace zpv::modina2 {
class TDialogEdit;
}

namespace zpv::partneri {

// Lets Enter on "Ok" through only while `allowed` says so (a click is checked by the button's
// own handler).
class OkKeyGuard final : public QObject
{
public:
    OkKeyGuard(QObject *ok, std::function<bool()> allowed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QObject *m_ok;
    std::function<bool()> m_allowed;
};

// One run of a record dialog: the edit dialog titled by mode ("Unos"/"Ispravka") on a pale
// green (new) or pale blue (correction) background, centred on its owner (else its parent).
class RecordForm
{
public:
    RecordForm(const Value &parent, const Value &owner, const QString &titlePrefix, bool insert);
    ~RecordForm();

    // AddCtrl with name, initial value, source, caption, picture and focus-out block.
    void add(const QString &name, const Value &initial, const Value &source, const QString &caption,
             const Value &picture = {}, const Value &focusOut = {});
    // Runs the form until it is cancelled or confirmed; "Ok" is taken only with an entry chosen
    // in every listed list field, otherwise a box names the fields and the run goes on.
    bool run(const QStringList &requiredLists = {});

    Value value(const QString &name) const;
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
};

// The first row of a templated statement as a record (members named like the columns), an
// empty record when it gives no row.
Value readRow(const QString &statement, std::initializer_list<std::pair<QString, Value>> params);
// A text column of such a record; "" for NIL.
QString rowText(const Value &row, QStringView column);

} // namespace zpv::partneri
