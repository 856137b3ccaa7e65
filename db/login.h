#pragma once

// The program's login, in one place: the login dialog and the tests' session log in through
// these steps, so a test's session is the one the program leaves.

#include "db/postgresql_export.h"
#include "db/tpostgre.h"

#include "platform/result.h"

#include <QString>

namespace zpv::login {

// The login's two statements: the attempt is counted and committed on its own, then login()
// checks the password (a time-out or a rollback of the check cannot take the count back). The
// answer holds `columns` of the user's row, no row for a wrong name or password. With `shown`
// the database layer shows a refusal in its box; without, the caller has its words.
POSTGRESQL_EXPORT ExecOutcome checkPassword(TPostGre &pg, const QString &columns,
                                            const QString &user, const QString &password,
                                            bool shown);

// A key for this login, kept as the connection's identity step: a reconnect presents it and
// continues the login without the password. A test database's own session keeps it as a
// plain setting, so a test that restarts the server is not cut off.
POSTGRESQL_EXPORT Result<void> keepKey(TPostGre &pg,
                                       TPostGre::StepKind kind = TPostGre::StepKind::Identity);

// The business year's search path, remembered by the connection (a reconnect replays it), and
// the year's tables known to the cursors: after a login and when the user picks another year.
// The year names a schema: only four digits reach the statement.
POSTGRESQL_EXPORT Result<void> enterYear(TPostGre &pg, const QString &year);

} // namespace zpv::login
