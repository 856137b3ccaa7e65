#pragma once

// What every part of zpvdb shares: its one way of reporting and of running SQL text.

#include "db/tpostgre.h"

#include <QString>

#include <memory>

namespace zpv::tools {

// A line on standard error, prefixed with the tool's name.
void say(const QString &text);

// Runs SQL text; a failure is reported with the server's message.
bool execOk(const std::shared_ptr<TPostGre> &conn, const QString &sql);

// The first column of the first row of a statement with bound text parameters; empty when
// there is no row or the statement failed (ok says which).
QString queryText(const std::shared_ptr<TPostGre> &conn, const QString &sql,
                  const QStringList &params = {}, bool *ok = nullptr);

} // namespace zpv::tools
