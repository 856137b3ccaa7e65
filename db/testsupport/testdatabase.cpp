#include "db/testsupport/testdatabase.h"

#include "db/login.h"
#include "db/pgquery.h"
#include "db/rolesettings.h"
#include "db/pgvalue.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "platform/folders.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTest>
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

const TestDatabase *g_current = nullptr;

void failHere(const QString &sql, const Error &e, const CallerLine &where)
{
    const QString text = QStringLiteral("refused: %1 %2\n  %3").arg(e.message, e.detail, sql);
    QTest::qFail(qPrintable(text), where.file, where.line);
}

QString textOf(const Value &v)
{
    return v.isNumber() ? QString::number(v.number(), 'g', 15) : v.text().trimmed();
}

// A number or a text as the program reads it; a truth value, a date or a time as the server
// writes it.
QString textOf(const TResult &t)
{
    const Value v = t.cell(0, 0);
    if (v.isNumber() || v.isText() || v.isBytes())
        return textOf(v);
    return t.rawText(0, 0);
}

// The first value as a script reads it: a value of a column without a row is that type's
// empty value.
QString scalarOn(TPostGre *conn, const QString &sql, const CallerLine &where)
{
    if (!conn) {
        QTest::qFail("no database session", where.file, where.line);
        return QStringLiteral("<refused: no session>");
    }
    const auto r = conn->query(sql);
    if (!r) {
        failHere(sql, r.error(), where);
        return QStringLiteral("<refused: ") + r.error().message + u'>';
    }
    const TResult &t = **r;
    if (t.exist())
        return textOf(t);
    if (t.cols() > 0 && !t.fieldTypes().isEmpty() && t.group(0) != PgTypeGroup::Timestamp)
        return textOf(emptyValueOf(t.group(0)));
    return {};
}

bool execOn(TPostGre *conn, const QString &sql, const CallerLine &where)
{
    if (!conn) {
        QTest::qFail("no database session", where.file, where.line);
        return false;
    }
    const auto r = conn->query(sql);
    if (!r)
        failHere(sql, r.error(), where);
    return r.ok();
}

// The server's own words for a refusal, as a function's exception handler reads them
// (sqlerrm): not the box the program makes of them.
QString wordsOf(const Result<std::shared_ptr<TResult>> &r)
{
    if (r)
        return {};
    return r.error().detail.isEmpty() ? r.error().message : r.error().detail;
}

// Inside a transaction the refusal is taken back to a savepoint, so the case's transaction
// goes on; outside one the statement is its own.
QString refusedOn(TPostGre *conn, const QString &sql)
{
    if (!conn)
        return QStringLiteral("no database session");
    const bool inTransaction = conn->query(QStringLiteral("savepoint zpv_refused")).ok();
    const auto r = conn->query(sql);
    if (inTransaction)
        (void)conn->query(r ? QStringLiteral("release savepoint zpv_refused")
                            : QStringLiteral("rollback to savepoint zpv_refused"));
    return wordsOf(r);
}

std::shared_ptr<TResult> resultSetOn(TPostGre *conn, const QString &sql, const CallerLine &where)
{
    if (!conn) {
        QTest::qFail("no database session", where.file, where.line);
        return nullptr;
    }
    auto r = conn->query(sql);
    if (!r) {
        failHere(sql, r.error(), where);
        return nullptr;
    }
    return *r;
}

} // namespace

TestDatabase::TestDatabase(QString templateName)
    : m_template(std::move(templateName))
{
    // Another template, for a run of a test program over an upgraded database.
    const QString other = environmentVariable(QStringLiteral("ZPV_TEST_TEMPLATE"));
    if (!other.isEmpty() && m_template == QLatin1String("zpv_test_template"))
        m_template = other;
    const QString role = environmentVariable(QStringLiteral("ZPV_DB_USER"));
    m_role = role.isEmpty() ? QStringLiteral("zpv") : role;
}

TestDatabase::~TestDatabase()
{
    if (g_current == this)
        g_current = nullptr;
    if (m_owner)
        m_owner->disconnect();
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
    // The server shows a session without a login no firm's data: the session is the demo
    // administrator's, as the program leaves it after a login (a reconnect continues it with
    // the login's key, as the program's does).
    if (!connection
             ->addSessionStep(QStringLiteral("set-up"),
                              QStringLiteral("set search_path to public, root, funkcije;"
                                             "set datestyle to sql, dmy;"))
             .ok() ||
        !logIn(*connection, QStringLiteral("ADMIN"), QStringLiteral("admin")).isEmpty())
        return false;
    return login::keepKey(*connection, TPostGre::StepKind::Setting).ok() &&
           PGTYPES(connection.get());
}

bool TestDatabase::open()
{
    m_admin = TPostGre::create();
    if (!m_admin->connect({{QStringLiteral("dbname"), QStringLiteral("postgres")}})) {
        m_error = QStringLiteral("no superuser connection: ") + m_admin->lastError().value(1);
        return false;
    }
    m_name = cloneName();
    // The clone keeps the template's owner (the owner role); the workstation role only
    // connects, as zpvdb leaves an installation.
    const ExecOutcome owner = m_admin->execParams(
        QStringLiteral("select pg_get_userbyid(datdba)::text from pg_database where datname = $1"),
        {m_template}, false);
    if (!owner.ok || !owner.result || owner.result->rows() < 1) {
        m_error = QStringLiteral("no template %1: %2").arg(m_template, owner.message);
        m_name.clear();
        return false;
    }
    const QString sql = QStringLiteral("drop database if exists %1 with (force);"
                                       "create database %1 template %2 owner %3;"
                                       "revoke all on database %1 from public;"
                                       "grant connect, temporary on database %1 to %4;");
    // Two statements in one text would run as one transaction, which CREATE DATABASE refuses.
    const QStringList statements = sql.arg(m_admin->quoteIdentifier(m_name),
                                           m_admin->quoteIdentifier(m_template),
                                           m_admin->quoteIdentifier(owner.result->cell(0, 0).text()),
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
    // The role's settings in the template (its time-outs) hold in the clone too.
    const ExecOutcome settings =
        m_admin->execParams(QString::fromLatin1(roleSettingsSql), {m_template, m_name}, false);
    const QString copy = settings.ok && settings.result && settings.result->rows() > 0
                             ? settings.result->rawText(0, 0)
                             : QString();
    if (!settings.ok || (!copy.isEmpty() && !m_admin->exec(copy, false).ok)) {
        m_error = QStringLiteral("cannot give %1 the settings of %2: %3")
                      .arg(m_name, m_template, settings.message);
        return false;
    }
    m_connection = TPostGre::create();
    if (!m_connection->connect({{QStringLiteral("dbname"), m_name}, {QStringLiteral("user"), m_role}})
        || !prepare(m_connection)) {
        m_error = QStringLiteral("cannot open %1 as %2: %3")
                      .arg(m_name, m_role, m_connection->lastError().value(1));
        return false;
    }
    setDefaultConnection(m_connection);
    g_current = this;
    return true;
}

bool TestDatabase::allowScratchTables()
{
    const auto admin = connectAsSuperuser();
    if (!admin)
        return false;
    const QString role = admin->quoteIdentifier(m_role);
    const ExecOutcome out = admin->exec(
        QStringLiteral(
            "grant temporary, create on database %1 to %2;"
            "grant create on schema root, public, funkcije, posl, posl2024, posl2025 to %2;"
            "grant trigger on all tables in schema root, public, posl2024, posl2025 to %2;"
            // Dropping a trigger again needs the table's owner.
            "create or replace function public.zpv_test_ddl(p text) returns void language plpgsql "
            "security definer set search_path = public, root, funkcije, posl2025 "
            "as $$ begin execute p; end $$;"
            "revoke all on function public.zpv_test_ddl(text) from public;"
            "grant execute on function public.zpv_test_ddl(text) to %2;")
            .arg(admin->quoteIdentifier(m_name), role),
        false);
    if (!out.ok)
        m_error = out.message;
    return out.ok;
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

bool TestDatabase::execAsOwner(const QString &sql) const
{
    if (!m_owner) {
        m_owner = connectAsSuperuser();
        if (!m_owner
            || !m_owner->exec(QStringLiteral("set search_path to public, root, funkcije, posl2025;"
                                             "set datestyle to sql, dmy;"),
                              false)
                    .ok) {
            m_owner.reset();
            return false;
        }
    }
    const ExecOutcome out = m_owner->exec(sql, false);
    if (!out.ok)
        qWarning("execAsOwner: %s", qPrintable(out.message));
    return out.ok;
}

QString TestDatabase::scalar(const QString &sql, CallerLine where) const
{
    return scalarOn(m_connection.get(), sql, where);
}

bool TestDatabase::exec(const QString &sql, CallerLine where) const
{
    return execOn(m_connection.get(), sql, where);
}

QString TestDatabase::refused(const QString &sql) const
{
    return refusedOn(m_connection.get(), sql);
}

QString scalar(const QString &sql, CallerLine where)
{
    return scalarOn(defaultConnection().get(), sql, where);
}

bool exec(const QString &sql, CallerLine where)
{
    return execOn(defaultConnection().get(), sql, where);
}

QString refused(const QString &sql)
{
    return refusedOn(defaultConnection().get(), sql);
}

QString scalar(TPostGre &conn, const QString &sql, CallerLine where)
{
    return scalarOn(&conn, sql, where);
}

bool exec(TPostGre &conn, const QString &sql, CallerLine where)
{
    return execOn(&conn, sql, where);
}

QString refused(TPostGre &conn, const QString &sql)
{
    return refusedOn(&conn, sql);
}

std::shared_ptr<TResult> resultSet(const QString &sql, CallerLine where)
{
    return resultSetOn(defaultConnection().get(), sql, where);
}

std::shared_ptr<TResult> resultSet(TPostGre &conn, const QString &sql, CallerLine where)
{
    return resultSetOn(&conn, sql, where);
}

QString rows(const QString &sql, CallerLine where)
{
    const auto answer = resultSetOn(defaultConnection().get(), sql, where);
    if (!answer)
        return QStringLiteral("<refused>");
    QStringList lines;
    for (int row = 0; row < answer->rows(); ++row) {
        QStringList columns;
        for (int c = 0; c < answer->cols(); ++c)
            columns << answer->rawText(row, c);
        lines << columns.join(u'|');
    }
    return lines.join(u';');
}

QString logIn(TPostGre &conn, const QString &user, const QString &password)
{
    const ExecOutcome in =
        login::checkPassword(conn, QStringLiteral("sifra"), user, password, false);
    if (!in.ok)
        return in.message.trimmed();
    const bool one = in.result && in.result->rows() == 1;
    if (in.result)
        in.result->destroy();
    return one ? QString() : QStringLiteral("no row");
}

QString rowsDigest(const QString &table, const QString &where)
{
    return QStringLiteral(
               "select md5(coalesce(string_agg(t::text, ',' order by t::text), '')) from %1 t")
               .arg(table) +
           (where.isEmpty() ? QString() : QStringLiteral(" where ") + where);
}

const TestDatabase *TestDatabase::current()
{
    return g_current;
}

bool execAsOwner(const QString &sql)
{
    const TestDatabase *db = TestDatabase::current();
    return db && db->execAsOwner(sql);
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
