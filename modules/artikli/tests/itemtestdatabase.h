#pragma once

// The item tests' own database, read and written on its connection: a value as the server
// sends its text, "<error>" (with the reason in the log) for a refused statement.
#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "db/tresult.h"

#include <QDebug>

namespace zpv::test {

class ItemTestDatabase : public TestDatabase
{
public:
    QString scalar(const QString &sql)
    {
        auto r = connection()->query(sql);
        if (!r) {
            qWarning() << r.error().message << r.error().detail;
            return QStringLiteral("<error>");
        }
        return (*r)->exist() ? (*r)->rawText(0, 0) : QString();
    }
    bool exec(const QString &sql)
    {
        auto r = connection()->query(sql);
        if (!r)
            qWarning() << r.error().message << r.error().detail;
        return r.ok();
    }
};

} // namespace zpv::test
