#pragma once

#include "modules/sifarnik/sifarnik_export.h"

#include "platform/value.h"

#include <QList>
#include <QStringList>
#include <QString>

#include <functional>

class QWidget;

namespace zpv::modina2 {
class TDialogEdit;
} // namespace zpv::modina2

namespace zpv::sifarnik {

enum class EditMode { Insert, Correct };

// "I" or "U"; anything else refuses the call.
SIFARNIK_EXPORT std::optional<EditMode> editMode(const Value &mode);
// The mode of a record edit function's call; none (refused, nothing shown) for another mode,
// or for "U" without the key of the row.
SIFARNIK_EXPORT std::optional<EditMode> editCall(const Value &mode, const Value &key);

// One field of a record dialog: its control name (the prefix picks the control), caption,
// start value on insert, the column it shows on correction, picture, list source and the
// member of the result record it fills.
struct EditField
{
    QString name;
    QString caption;
    Value insertValue;
    QString column;
    QString picture;
    Value source;
    QString result;
    int width = 0; // a text cut or padded to this width on correction (0: as stored)
    std::function<void(modina2::TDialogEdit &)> onLeave;
};

struct RecordSpec
{
    QString titleLead;   // "Banke:[" ... then UNOS or ISPRAVKA and "]"
    QString titleInsert; // when set, the whole title of each mode
    QString titleCorrect;
    bool coloured = true; // light green on insert, light blue on correction
    QList<EditField> fields;
    QStringList fixedInCorrection; // fields shown but disabled in a correction
    // A text other than empty refuses the record: it is shown and the dialog opens again
    // with what was typed.
    std::function<QString(const Value &record)> check;
    // Runs once the dialog is made, before it is placed over its owner.
    std::function<void(modina2::TDialogEdit &)> created;
};

// A text field of `width` blanks on insert, showing the column named by the field without
// its prefix and filling the result member of that name ("strNaziv": naziv, Naziv).
SIFARNIK_EXPORT EditField textField(const QString &name, const QString &caption, int width,
                                    const QString &picture = {});

// The record edit function of the codebooks: shows the modal dialog over the row `rowSql` reads
// with `rowParams` bound ($1, ...) on correction, or over the insert values (on insert, with an
// empty statement, or when no row is found), and returns a TType with one member per field, or
// NIL when the user cancelled. It never writes. A refused read is shown and gives NIL without
// the dialog.
SIFARNIK_EXPORT Value editRecord(const RecordSpec &spec, EditMode mode, const QString &rowSql,
                                 const QStringList &rowParams, QWidget *parent, QWidget *owner);

// The code a list field (qry or arr) holds after a run: the chosen row's code, NIL for none.
SIFARNIK_EXPORT Value chosenCode(const Value &fieldValue);

} // namespace zpv::sifarnik
