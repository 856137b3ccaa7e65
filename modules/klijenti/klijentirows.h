#pragma once

#include "platform/value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace zpv {
class TPgTable;
class TResult;
} // namespace zpv

namespace zpv::klijenti {

// The title of the register's boxes.
inline const QString kAttention = QStringLiteral("Pažnja");

// Runs a statement on the shared connection, its values bound ($1, $2, ...); a failure is shown
// and answers nullptr.
std::shared_ptr<TResult> runQuery(const QString &sql, const QStringList &params = {});
// The rows of a statement as records of name-value pairs ({name, value} arrays).
QList<Value> rowPairs(const QString &sql, const QStringList &params = {});
QString text(const Value &record, QStringView name);
Value pairsToRecord(const Value &pairs);
// The current row of a cursor as the query selected it (without the cursor's own row number).
Value cursorRow(const TPgTable &cursor);

} // namespace zpv::klijenti
