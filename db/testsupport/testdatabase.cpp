#include "db/testsupport/testdatabase.h"

#include "db/pgquery.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "platform/folders.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QThread>

namespace zpv::test {

namespace {

QString cloneName()
{
    QString program = QCoreApplication::applicationName().toLower();
    program.replace(QRegularExpression(QStringLiteral("[^a-z0-9_]")), QStringLiteral("_"));
    const QString pid = QString::number(QCoreApplication::applicationPid());
    return QString(QStringLiteral("t_") + program).left(50) + u'_' + pid;
}

} // namespace

TestDatabase::TestDatabase(QString templateName)
    : m_template(std::move(templateName))
{
    const QString role = environmentVariable(QStringLiteral("ZPV_DB_USER"));
    m_role = role.isEmpty() ? QStringLiteral("zpv") : role;
}

TestDatabase::~TestDatabase()
{
    if (m_connection) {
        if (defaultConnection() == m_connection)
            setDefaultConnection(nullptr);
        m_connection->disconnect();
    }
    if (m_admin && !m_name.isEmpty()) {
        const QString drop = QStringLiteral("drop database if exists %1 with (force);")
                                 .arg(m_admin->quoteIdentifier(m_name));
        // After a server restart the first statement only finds the connection lost.
        if (m_admin->exec(drop).connectionLost)
            m_admin->exec(drop);
        m_admin->disconnect();
    }
}

bool TestDatabase::prepare(const std::shared_ptr<TPostGre> &connection) const
{
    return connection
               ->addSessionStep(QStringLiteral("set-up"),
                                QStringLiteral("set search_path to public, root, funkcije;"
                                               "set datestyle to sql, dmy;"))
               .ok()
           && PGTYPES(connection.get());
}

bool TestDatabase::open()
{
    m_admin = TPostGre::create();
    if (!m_admin->connect({{QStringLiteral("dbname"), QStringLiteral("postgres")}})) {
        m_error = QStringLiteral("no superuser connection: ") + m_admin->lastError().value(1);
        return false;
    }
    m_name = cloneName();
    const QString sql = QStringLiteral("drop database if exists %1 with (force);"
                                       "create database %1 template %2 owner %3;");
    // Two statements in one text would run as one transaction, which CREATE DATABASE refuses.
    const QStringList statements = sql.arg(m_admin->quoteIdentifier(m_name),
                                           m_admin->quoteIdentifier(m_template),
                                           m_admin->quoteIdentifier(m_role))
                                       .split(u';', Qt::SkipEmptyParts);
    for (const QString &statement : statements) {
        const ExecOutcome out = m_admin->exec(statement + u';', false);
        if (!out.ok) {
            m_error = QStringLiteral("cannot clone %1: %2").arg(m_template, out.message);
            m_name.clear();
            return false;
        }
    }
    m_connection = TPostGre::create();
    if (!m_connection->connect({{QStringLiteral("dbname"), m_name}, {QStringLiteral("user"), m_role}})
        || !prepare(m_connection)) {
        m_error = QStringLiteral("cannot open %1 as %2: %3")
                      .arg(m_name, m_role, m_connection->lastError().value(1));
        return false;
    }
    setDefaultConnection(m_connection);
    return true;
}

std::shared_ptr<TPostGre> TestDatabase::connectAgain() const
{
    auto c = TPostGre::create();
    if (!c->connect({{QStringLiteral("dbname"), m_name}, {QStringLiteral("user"), m_role}})
        || !prepare(c))
        return nullptr;
    return c;
}

std::shared_ptr<TPostGre> TestDatabase::connectAsSuperuser() const
{
    auto c = TPostGre::create();
    if (!c->connect({{QStringLiteral("dbname"), m_name}}))
        return nullptr;
    return c;
}

std::shared_ptr<TPostGre> TestDatabase::lostConnection() const
{
    auto victim = connectAgain();
    if (!victim || !terminate(*victim))
        return nullptr;
    return victim;
}

bool TestDatabase::terminate(const TPostGre &victim) const
{
    const auto admin = connectAsSuperuser();
    const int pid = victim.pid();
    if (!admin || !admin->exec(QStringLiteral("select pg_terminate_backend(%1);").arg(pid)).ok)
        return false;
    // The signal is asynchronous: wait (bounded) until the process has left.
    const QString left = QStringLiteral("select count(*) from pg_stat_activity where pid=%1;").arg(pid);
    for (int i = 0; i < 500; ++i) {
        const ExecOutcome out = admin->exec(left);
        if (out.ok && out.result && out.result->rawText(0, 0) == QLatin1String("0"))
            return true;
        QThread::msleep(10);
    }
    return false;
}

} // namespace zpv::test
