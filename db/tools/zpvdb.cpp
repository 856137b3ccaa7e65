// zpvdb: creates, upgrades, clones and drops the system's databases. Connects as the superuser
// through the standard PG* variables and the password file; never prints a password.

#include "db/rolesettings.h"
#include "db/tools/schemaupgrade.h"
#include "db/tools/toolsupport.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "platform/eventlog.h"
#include "platform/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>

#include <cstdio>

using namespace zpv;
using zpv::tools::execOk;
using zpv::tools::say;

namespace {

struct Options
{
    QString command;
    QString name;
    QString from;
    QString user = QStringLiteral("zpv");
    QString sqlDir;
    bool demo = false;
    bool isTemplate = false;
    bool ifMissing = false;
    bool replace = false;
};

int usage()
{
    std::fprintf(stderr,
                 "usage: zpvdb create --name N [--demo] [--template] [--if-missing] [--replace]\n"
                 "                    [--user ROLE] [--sql DIR]\n"
                 "       zpvdb upgrade --name N [--sql DIR]\n"
                 "       zpvdb clone --from T --name N [--user ROLE]\n"
                 "       zpvdb drop --name N\n");
    return 2;
}

bool plainIdentifier(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[a-z_][a-z0-9_]{0,62}$"));
    return re.match(name).hasMatch();
}

// The server's warnings (a file's report of rows it kept but could not check) reach whoever runs
// the tool, beside the event log every notice goes to.
class WarningsToStderr final : public EventLog
{
public:
    WarningsToStderr()
        : m_next(eventLog())
    {}
    void write(Type type, const QString &text) override
    {
        if (text.startsWith(QLatin1String("WARNING:")))
            say(text.mid(8).trimmed());
        m_next.write(type, text);
    }

private:
    EventLog &m_next;
};

QString env(const char *name)
{
    return environmentVariable(QString::fromLatin1(name));
}

class Tool
{
public:
    explicit Tool(Options o) : m_o(std::move(o)) {}
    int run();

private:
    bool open(const std::shared_ptr<TPostGre> &conn, const QString &db);
    bool exists(const QString &db);
    bool ensureRole();
    bool canLogIn();
    bool storePassword(const QString &password);
    bool dropDatabase(const QString &db);
    bool limitConnect(const QString &db, const QString &role);
    bool copyRoleSettings(const QString &from, const QString &to);
    bool allowFirstAdministrator(const std::shared_ptr<TPostGre> &db);
    bool create();
    int upgrade();
    QString sqlRoot() const;
    QString q(const QString &id) const { return m_admin->quoteIdentifier(id); }

    Options m_o;
    std::shared_ptr<TPostGre> m_admin = TPostGre::create();
};

bool Tool::open(const std::shared_ptr<TPostGre> &conn, const QString &db)
{
    if (conn->connect({{QStringLiteral("dbname"), db}}))
        return true;
    say(QStringLiteral("no connection to %1: %2").arg(db, conn->lastError().value(1)));
    return false;
}

bool Tool::exists(const QString &db)
{
    const ExecOutcome out = m_admin->execParams(
        QStringLiteral("select 1 from pg_database where datname = $1"), {db}, false);
    return out.ok && out.result && out.result->rows() > 0;
}

bool Tool::dropDatabase(const QString &db)
{
    if (!exists(db))
        return true;
    return execOk(m_admin, QStringLiteral("alter database %1 is_template false;").arg(q(db)))
           && execOk(m_admin, QStringLiteral("drop database %1 with (force);").arg(q(db)));
}

// The workstation role of one installation connects to its own database only. It keeps
// session tables there (the mass re-post works through them); nobody else but the owner does.
bool Tool::limitConnect(const QString &db, const QString &role)
{
    return execOk(m_admin, QStringLiteral("revoke all on database %1 from public;"
                                          "grant connect, temporary on database %1 to %2;")
                               .arg(q(db), q(role)));
}

// The roles' settings in a database (the workstation role's time-outs and log limits) belong to
// that database alone: a copy is given the template's.
bool Tool::copyRoleSettings(const QString &from, const QString &to)
{
    bool ok = false;
    const QString sql =
        tools::queryText(m_admin, QString::fromLatin1(roleSettingsSql), {from, to}, &ok);
    return ok && (sql.isEmpty() || execOk(m_admin, sql));
}

// Through the password file only, as the workstations connect. A server that refuses the role
// the database named (CONNECT revoked there) has already accepted its password.
bool Tool::canLogIn()
{
    auto probe = TPostGre::create();
    const QString db = exists(m_o.name) ? m_o.name : QStringLiteral("postgres");
    const bool ok = probe->connect({{QStringLiteral("dbname"), db},
                                    {QStringLiteral("user"), m_o.user}});
    const QString why = ok ? QString() : probe->lastError().value(1);
    probe->disconnect();
    return ok || why.contains(QLatin1String("permission denied for database"));
}

QString passFilePath()
{
    const QString file = env("PGPASSFILE");
    return file.isEmpty() ? QDir::homePath() + QStringLiteral("/.pgpass") : file;
}

QString passFilePrefix(const QString &user)
{
    const QString host = env("PGHOST").isEmpty() ? QStringLiteral("*") : env("PGHOST");
    const QString port = env("PGPORT").isEmpty() ? QStringLiteral("*") : env("PGPORT");
    return host + u':' + port + QStringLiteral(":*:") + user + u':';
}

bool Tool::storePassword(const QString &password)
{
    const QString prefix = passFilePrefix(m_o.user);
    const QString path = passFilePath();
    QStringList lines;
    QFile in(path);
    if (in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        for (const QString &line : QString::fromUtf8(in.readAll()).split(u'\n'))
            if (!line.isEmpty() && !line.startsWith(prefix))
                lines << line;
    }
    lines << prefix + password;
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text)) {
        say(QStringLiteral("cannot write the password file %1").arg(path));
        return false;
    }
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    out.write((lines.join(u'\n') + u'\n').toUtf8());
    if (!out.commit()) {
        say(QStringLiteral("cannot write the password file %1").arg(path));
        return false;
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

// An ordinary LOGIN role; a new one gets a random password that goes only into the password
// file. The password of a role that exists is never changed: other workstations log in with it.
bool Tool::ensureRole()
{
    const ExecOutcome out = m_admin->execParams(
        QStringLiteral("select 1 from pg_roles where rolname = $1"), {m_o.user}, false);
    if (!out.ok) {
        say(out.message.trimmed());
        return false;
    }
    if (out.result && out.result->rows() > 0) {
        if (canLogIn())
            return true;
        say(QStringLiteral("the role %1 exists, but the password file %2 has no line that logs it "
                           "in; its password is left as it is, because other workstations use it.\n"
                           "Add the line\n    %3PASSWORD\nto %2 (mode 0600), with the password the "
                           "other workstations have for %1, and run zpvdb again.")
                .arg(m_o.user, passFilePath(), passFilePrefix(m_o.user)));
        return false;
    }
    const QString password = QString::fromLatin1(
        QByteArray::number(QRandomGenerator::system()->generate64(), 16)
        + QByteArray::number(QRandomGenerator::system()->generate64(), 16));
    const QString verifier = m_admin->encryptPassword(password, m_o.user);
    if (verifier.isEmpty()) {
        say(QStringLiteral("cannot make the password verifier"));
        return false;
    }
    return execOk(m_admin, QStringLiteral("create role %1 with login nosuperuser nocreatedb "
                                          "nocreaterole password '%2';")
                               .arg(q(m_o.user), verifier))
           && storePassword(password) && canLogIn();
}

QString Tool::sqlRoot() const
{
    if (!m_o.sqlDir.isEmpty())
        return m_o.sqlDir;
    QString installed =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/zpv/sql");
    if (QFileInfo::exists(installed + QStringLiteral("/server")))
        return installed;
    return QStringLiteral(ZPV_SQL_DIR);
}

// A new installation lets its first administrator's password be set once, while no
// administrator has one (a demo database has one already).
bool Tool::allowFirstAdministrator(const std::shared_ptr<TPostGre> &db)
{
    return execOk(db, QStringLiteral(
                          "do $$ begin if to_regclass('zastita.instalacija') is not null then "
                          "update zastita.instalacija set prvi_administrator = not exists "
                          "(select 1 from root.korisnik where grupa = '001' and password is not null); "
                          "end if; end $$;"));
}

// A new database is the upgrade of an empty one.
bool Tool::create()
{
    const QString root = sqlRoot();
    if (!QFileInfo::exists(root + QStringLiteral("/server"))) {
        say(QStringLiteral("no SQL folder at %1").arg(root));
        return false;
    }
    if (!ensureRole())
        return false;
    if (!execOk(m_admin, QStringLiteral("create database %1 with owner %2 encoding 'WIN1250' "
                                        "locale_provider icu icu_locale 'sr-Latn' "
                                        "lc_collate 'C' lc_ctype 'C' template template0;")
                             .arg(q(m_o.name), q(m_o.user))))
        return false;
    bool ok = limitConnect(m_o.name, m_o.user);
    if (ok) {
        auto db = TPostGre::create();
        ok = open(db, m_o.name)
             && tools::upgradeDatabase(db, m_o.user, root, m_o.demo) == tools::UpgradeStatus::Ok
             && allowFirstAdministrator(db);
        db->disconnect();
    }
    if (ok && m_o.isTemplate)
        ok = execOk(m_admin, QStringLiteral("alter database %1 is_template true;").arg(q(m_o.name)));
    if (!ok) {
        say(QStringLiteral("database %1 not created").arg(m_o.name));
        dropDatabase(m_o.name);
    }
    return ok;
}

// Exit codes: 0 done, 1 failed, 3 a database made before upgrades were recorded.
int Tool::upgrade()
{
    if (!exists(m_o.name)) {
        say(QStringLiteral("database %1 does not exist").arg(m_o.name));
        return 1;
    }
    const QString root = sqlRoot();
    bool ok = false;
    const QString owner = tools::queryText(
        m_admin, QStringLiteral("select pg_get_userbyid(datdba)::text from pg_database where datname = $1"),
        {m_o.name}, &ok);
    if (!ok || owner.isEmpty())
        return 1;
    auto db = TPostGre::create();
    if (!open(db, m_o.name))
        return 1;
    // Before the owner role took the database over, its owner was the workstation role.
    const QString role = tools::workstationRole(db, owner);
    const tools::UpgradeStatus status = limitConnect(m_o.name, role)
                                            ? tools::upgradeDatabase(db, role, root, false)
                                            : tools::UpgradeStatus::Failed;
    db->disconnect();
    switch (status) {
    case tools::UpgradeStatus::Ok:
        return 0;
    case tools::UpgradeStatus::Unrecorded:
        say(QStringLiteral("database %1 has tables but no record of the files applied to it (it was "
                           "made by an older zpvdb); make it again with zpvdb create --replace")
                .arg(m_o.name));
        return 3;
    case tools::UpgradeStatus::Failed:
        break;
    }
    say(QStringLiteral("database %1 not upgraded").arg(m_o.name));
    return 1;
}

int Tool::run()
{
    if (!plainIdentifier(m_o.name) || !plainIdentifier(m_o.user)
        || (m_o.command == QLatin1String("clone") && !plainIdentifier(m_o.from))) {
        say(QStringLiteral("names are lower-case letters, digits and _"));
        return 2;
    }
    if (!open(m_admin, QStringLiteral("postgres")))
        return 1;
    if (m_o.command == QLatin1String("drop"))
        return dropDatabase(m_o.name) ? 0 : 1;
    if (m_o.command == QLatin1String("upgrade"))
        return upgrade();
    if (exists(m_o.name)) {
        if (m_o.ifMissing) {
            say(QStringLiteral("database %1 exists").arg(m_o.name));
            return 0;
        }
        if (!m_o.replace) {
            say(QStringLiteral("database %1 exists (use --replace or --if-missing)").arg(m_o.name));
            return 1;
        }
        if (!dropDatabase(m_o.name))
            return 1;
    }
    if (m_o.command == QLatin1String("clone")) {
        // The copy keeps the template's owner; the workstation role only connects.
        bool ok = false;
        const QString owner = tools::queryText(
            m_admin,
            QStringLiteral("select pg_get_userbyid(datdba)::text from pg_database where datname = $1"),
            {m_o.from}, &ok);
        return ok && !owner.isEmpty() && ensureRole() &&
                       execOk(m_admin, QStringLiteral("create database %1 template %2 owner %3;")
                                           .arg(q(m_o.name), q(m_o.from), q(owner))) &&
                       limitConnect(m_o.name, m_o.user) && copyRoleSettings(m_o.from, m_o.name)
                   ? 0
                   : 1;
    }
    return create() ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    Options o;
    o.command = args.takeFirst();
    if (o.command != QLatin1String("create") && o.command != QLatin1String("clone")
        && o.command != QLatin1String("upgrade")
        && o.command != QLatin1String("drop"))
        return usage();
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        const auto value = [&](QString &target) {
            if (args.isEmpty())
                return false;
            target = args.takeFirst();
            return true;
        };
        bool ok = true;
        if (a == QLatin1String("--name"))
            ok = value(o.name);
        else if (a == QLatin1String("--from"))
            ok = value(o.from);
        else if (a == QLatin1String("--user"))
            ok = value(o.user);
        else if (a == QLatin1String("--sql"))
            ok = value(o.sqlDir);
        else if (a == QLatin1String("--demo"))
            o.demo = true;
        else if (a == QLatin1String("--template"))
            o.isTemplate = true;
        else if (a == QLatin1String("--if-missing"))
            o.ifMissing = true;
        else if (a == QLatin1String("--replace"))
            o.replace = true;
        else
            ok = false;
        if (!ok)
            return usage();
    }
    if (o.name.isEmpty() || (o.command == QLatin1String("clone") && o.from.isEmpty()))
        return usage();
    // Whether a database is a demo one was settled when it was made.
    if (o.command == QLatin1String("upgrade") && (o.demo || o.isTemplate || o.ifMissing || o.replace))
        return usage();
    WarningsToStderr log;
    setEventLog(&log);
    const int rc = Tool(o).run();
    setEventLog(nullptr);
    return rc;
}
