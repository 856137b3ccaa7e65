#pragma once

// What the collection tests share: the heating plant's session (firm 002) on the demo database.

#include "modules/sifarnik/testsupport/codebooktest.h"

#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"

namespace zpv::test {

// The demo database opened, firm 002 current and the year's tables read first.
inline bool openPlantSession(TestDatabase &db)
{
    if (!db.open())
        return false;
    prepareSession(QStringLiteral("002"));
    PGSCHEMAADD(nullptr, QStringLiteral("posl2025"));
    return PGEXEC(nullptr, Value(QStringLiteral("set search_path to public, root, funkcije, posl2025;")));
}

} // namespace zpv::test
