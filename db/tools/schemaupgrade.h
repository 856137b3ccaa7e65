#pragma once

// Brings a database up to the SQL files: each server file (and, for a demo database, each demo
// file) that the database has not had yet runs in its own transaction as the database's owner,
// and is recorded with its checksum in zpvdb.fajl. A recorded file whose text has changed
// stops the upgrade before anything runs.

#include "db/tpostgre.h"

#include <QString>

#include <memory>

namespace zpv::tools {

enum class UpgradeStatus { Ok, Failed, Unrecorded };

// The workstation role the database records (zpvdb.uloga); fallback when it records none.
QString workstationRole(const std::shared_ptr<TPostGre> &conn, const QString &fallback);

// conn is a superuser connection to the database; role is its workstation role; sqlRoot holds server/ and
// demo/. markDemo records a database that is still empty as a demo database.
UpgradeStatus upgradeDatabase(const std::shared_ptr<TPostGre> &conn, const QString &role,
                              const QString &sqlRoot, bool markDemo);

} // namespace zpv::tools
