#pragma once

// What the document window tests share: the session as the program leaves it after a login of
// the administrator in the demo firm's business year 2025.

#include "modules/sifarnik/testsupport/codebooktest.h"

#include "db/pgquery.h"
#include "gui/arkon/ttype.h"
#include "platform/globals.h"

namespace zpv::test {

// False when a step fails: the search path of the year, SysApp:Godina, the login.
inline bool prepareDocumentSession()
{
    prepareSession();
    if (!PGEXEC(nullptr, Value(QStringLiteral("set search_path to public, root, funkcije, posl2025"))))
        return false;
    Value sysApp = TType::newObject();
    TType::from(sysApp)->set(u"Godina", QStringLiteral("2025"));
    setGlobalVariable(u"SysApp", sysApp);
    return scalar(QStringLiteral("select count(*) from login('ADMIN','admin')")) == u"1";
}

} // namespace zpv::test
