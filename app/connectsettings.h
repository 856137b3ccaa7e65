#pragma once

#include "app/connectionentry.h"

#include <QList>
#include <QString>

#include <utility>

namespace zpv::shell {

// The keyword/value pairs for one connection entry: host, port and database trimmed, the
// installation's database user from the setting "Database\User". Its password never comes
// from the program's settings: libpq's password file holds it (ZPV_PGPASSFILE names another
// file than the default one).
QList<std::pair<QString, QString>> connectParams(const ConnectionEntry &entry);

} // namespace zpv::shell
