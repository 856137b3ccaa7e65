#pragma once

#include "app/connectionentry.h"

#include "platform/result.h"

#include <QList>
#include <QString>

#include <utility>

namespace zpv::shell {

// The keyword/value pairs for one connection entry: host, port and database trimmed, the
// installation's database user from the setting "Database\User". Its password never comes
// from the program's settings: libpq's password file holds it (ZPV_PGPASSFILE names another
// file than the default one).
QList<std::pair<QString, QString>> connectParams(const ConnectionEntry &entry);

// The statement that prepares every session the shell opens: the schemas every name is looked
// up in and the date style.
QString sessionSetUp();

// Installs a connection without the editor (the demo's first run): appends `entry` to
// "Connections" unless the list already holds it, and sets "Database\User" only while it is
// empty, so an installation's own choices are kept. An entry that is not in the list's text
// form is refused. True when anything was written.
Result<bool> addConnection(const QString &entry, const QString &user);

// The program's command-line form of addConnection:
// "--add-connection ENTRY [--db-user ROLE]". Returns the process's exit code.
int addConnectionCommand(const QStringList &arguments);

} // namespace zpv::shell
