#pragma once

// The server's code (functions, procedures, views, triggers) lives in db/code/, one file per
// object, edited in place. zpvdb records each file's checksum in zpvdb.kod and, after the
// versioned files, applies in one transaction every file that is new or changed, drops the
// object of a file that is gone, and makes a changed signature or view by dropping and creating
// it again: what the drop took along is made again (from its file, or a versioned file's policy
// or trigger from its definition), and a drop that would take anything else stops the run. A file
// whose object is named "@SHEMA.x" is made in the model year schema and in every business year, and
// kept for the years opened later.

#include "db/tpostgre.h"

#include <QString>

#include <memory>

namespace zpv::tools {

// conn is a superuser connection outside a transaction; codeRoot is the db/code folder (a
// missing folder has nothing to apply). all applies every file, changed or not (after a
// versioned file ran, which may have replaced or dropped an object of the code).
bool upgradeCode(const std::shared_ptr<TPostGre> &conn, const QString &role, const QString &owner,
                 const QString &codeRoot, bool all);

// Inside the caller's transaction (outside any role): the code files a versioned file names in
// its lines "-- zpvdb: needs <file>", applied as they are now and recorded, before the file runs.
bool applyNeededCode(const std::shared_ptr<TPostGre> &conn, const QString &role,
                     const QString &owner, const QString &codeRoot, const QStringList &names);

// The folder's files and the objects they define, "kind identity" per file relative to the
// folder; false with a message in error when a file has no header line.
bool codeObjects(const QString &codeRoot, QList<std::pair<QString, QString>> &out, QString &error);

} // namespace zpv::tools
