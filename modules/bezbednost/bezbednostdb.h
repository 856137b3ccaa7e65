#pragma once

// The statements of the security windows: typed calls on the shared connection.

#include "db/pgquery.h"
#include "gui/arkon/tquery.h"
#include "platform/value.h"
#include "platform/result.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace zpv {
class TPgTable;
class TPostGre;
class TResult;
} // namespace zpv

namespace zpv::bezbednost {

std::shared_ptr<TPostGre> db();

// Runs a statement; each row goes to `row` (the result and a 0-based row). False when refused:
// the error box has shown the server's words.
// A statement is text, or text with the values bound to its $1, ... (a template's bound form).
bool forEachRow(const BoundStatement &statement,
                const std::function<void(const TResult &, int)> &row);
bool forEachRow(const QString &sql, const std::function<void(const TResult &, int)> &row);
// One row as a record (a TType value) of its columns by name; NIL when there is none.
Value rowRecord(const TResult &result, int row);
Value firstRecord(const BoundStatement &statement);
// A statement's first column of its first row, as text ("" when none or refused).
QString firstText(const BoundStatement &statement);
// A write that must change at least one row; a refusal or a row gone meanwhile is shown,
// the action's sentence first, then the server's words.
bool writeRow(const QString &sql, const QString &action, const QStringList &params = {});
bool writeRow(const BoundStatement &statement, const QString &action);
// The same for a write "returning *": its first row as a record, NIL when it failed (shown).
Value writtenRecord(const BoundStatement &statement, const QString &action);

// A TQuery template made of lines, each with its CR LF, and its parameters, in its bound form:
// the values go as parameters, never into the text.
BoundStatement queryText(std::initializer_list<QStringView> lines,
                         std::initializer_list<std::pair<QStringView, Value>> params);

// The code after the highest one of a table's `sifra`, left-padded with "0" to `width`;
// empty when the highest possible code is taken.
QString nextCode(const QString &table, int width);

// True when a row of the cursor holds `value` in `column` (compared trimmed).
bool hasRow(const TPgTable &ds, const QString &column, const QString &value);

// True when the user logged in on the connection belongs to the administrators' group.
bool isAdministrator();

// The statements of one transaction. They show no error box of their own: the first error is
// kept and shown once, after the rollback.
class Writes
{
public:
    bool exec(const QString &sql, const QStringList &params = {});
    bool exec(const BoundStatement &statement) { return exec(statement.text, statement.params); }
    // Each row of a statement's result goes to `row` (the result and a 0-based row).
    bool rows(const QString &sql, const std::function<void(const TResult &, int)> &row);
    const QString &error() const { return m_error; }
    // What the writes came to, as writeTogether takes it: the first refusal's text as the error.
    Result<void> outcome(bool ok) const;

private:
    bool failed(const QString &message);
    QString m_error;
};

} // namespace zpv::bezbednost
