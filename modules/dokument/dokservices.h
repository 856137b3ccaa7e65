#pragma once

// The services of the document library that other code and stored scripts call: numbering,
// the browse column definitions, the right on a kind, the full-text search words, and the
// shared helpers for running SQL templates and stored scripts.

#include "modules/dokument/dokument_export.h"

#include "platform/result.h"
#include "platform/value.h"

#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

namespace zpv {
class TPgTable;
class TResult;
}

namespace zpv::dokument {

// The rows of a statement (its lines, values bound as $1, $2 ...) on the shared connection, a
// refusal shown; nullptr when it was refused. The caller closes them with PGCLOSE.
std::shared_ptr<TResult> shownRows(const QStringList &lines, const QStringList &params);

// Line tables are named by a class letter: "rpromet", "fpromet", ...
DOKUMENT_EXPORT bool isLineTable(const QString &name);

// The number after the highest of the place and kind; empty when the read was refused (shown).
QString nextDocumentNumber(const QString &firm, const QString &object, const QString &kind);
// The next line number of a document; NIL (with a message) for a name that is no line table.
Value nextLineNumber(const QString &firm, const QString &table, const QString &dokid);
// True when the id is free; a taken id is said in a box.
bool documentIdFree(const QString &firm, const QString &dokid);

// May the logged-in user's group see documents of the kind (the server's vd_pravo)?
bool kindAllowed(const QString &kind);

// {names, pictures} of a column definition. A picture expression that fails leaves its
// column without a picture; its error is added to `errors` (when given).
DOKUMENT_EXPORT Value brwTranslate(const QString &spec, QStringList *errors = nullptr);
// The header field lines {label, value} of one row.
DOKUMENT_EXPORT Value qbrTranslate(const Value &row, const Value &translated);

// The user's search text as a text-search expression: the Serbian operator words become the
// operators, and words the user left side by side are joined with "&".
DOKUMENT_EXPORT QString searchExpression(const QString &text);

// A cursor's values as one bound array (boundArray of their boundText); the statement casts it
// ($1::text[], $1::int[]).
QString arrayParam(const ValueList &items);
// The error box (kind 152) with the server's words, else the message.
void showDbError(QWidget *owner, const Error &error);

// The trimmed values of `column` in the marked rows (Sel) of a cursor, optionally only rows whose
// `where` column is `equals`; the cursor ends on the row it was on.
ValueList markedValues(TPgTable &ds, const QString &column, const QString &where = {},
                       const QString &equals = {});

} // namespace zpv::dokument
