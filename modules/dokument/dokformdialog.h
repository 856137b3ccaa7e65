#pragma once

// An edit dialog built from a stored form: each field's value and look-up scripts run with the
// parameters of the caller's hook, a field whose script fails is left out with the form's two
// messages, and the fields the form marks disabled are disabled once the dialog exists.

#include "modules/dokument/dokscript.h"

#include <QHash>
#include <QStringList>

#include <span>

class QWidget;

namespace zpv {
class TType;
namespace modina2 {
class TDialogEdit;
}
} // namespace zpv

namespace zpv::dokument {

// Adds the fields of the form's Detalji to a dialog not yet created; answers the names added.
QStringList addFormFields(QWidget *owner, modina2::TDialogEdit &dlg, const TType &form,
                          const QString &params, std::span<const Value> args);
// After create(): disables the added fields that the form marks Disabled.
void disableFormFields(modina2::TDialogEdit &dlg, const TType &form, const QStringList &added);
// Light green behind an entry dialog, light blue behind every other one.
void setFormColor(modina2::TDialogEdit &dlg, bool entry);
// Runs the form's script `member` (DoBefore, DoAfter) when it has one; a failure is said in
// the form's message. False only for a script that failed.
bool runFormScript(QWidget *owner, const TType &form, const QString &member,
                   const QString &params, std::span<const Value> args);
// The captions of the dialog's fields by the column each stores (its name after the class,
// and the column of its "bDs:" value), for the refusals of the form's statements.
QHash<QString, QString> formCaptions(const modina2::TDialogEdit &dlg, const TType &form);
// Runs a store script inside one transaction, committed only when it answers true.
HookRun runInTransaction(const QString &params, const QString &text, std::span<const Value> args);
// A line's store script run as runInTransaction runs it, the error boxes of its statements held
// (`HeldErrorBoxes`): when the script answers false, `refused` gets the server's words of the
// first for the caller's own box; the boxes that box does not say are shown as they came.
HookRun runLineStore(const QString &params, const QString &text, std::span<const Value> args,
                     QString &refused);

} // namespace zpv::dokument
