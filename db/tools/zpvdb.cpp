// zpvdb: creates, clones and drops the system's databases. Connects as the superuser through
// the standard PG* variables and the password file; never prints a password.

#include "db/tpostgre.h"
#include "db/tresult.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>

#include <cstdio>

using namespace zpv;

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

void say(const QString &text)
{
    std::fprintf(stderr, "zpvdb: %s\n", qPrintable(text));
}

int usage()
{
    std::fprintf(stderr,
                 "usage: zpvdb create --name N [--demo] [--template] [--if-missing] [--replace]\n"
                 "                    [--user ROLE] [--sql DIR]\n"
                 "       zpvdb clone --from T --name N [--user ROLE]\n"
                 "       zpvdb drop --name N\n");
    return 2;
}

bool plainIdentifier(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[a-z_][a-z0-9_]{0,62}$"));
    return re.match(name).hasMatch();
}

QString env(const char *name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

class Tool
{
public:
    explicit Tool(Options o) : m_o(std::move(o)) {}
    int run();

private:
    bool open(const std::shared_ptr<TPostGre> &conn, const QString &db);
    bool exec(const std::shared_ptr<TPostGre> &conn, const QString &sql);
    bool exists(const QString &db);
    bool ensureRole();
    bool canLogIn(const QString &password);
    bool storePassword(const QString &password);
    bool dropDatabase(const QString &db);
    bool create();
    bool applyFolder(const std::shared_ptr<TPostGre> &conn, const QString &dir);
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

bool Tool::exec(const std::shared_ptr<TPostGre> &conn, const QString &sql)
{
    const ExecOutcome out = conn->exec(sql, false);
    if (out.result)
        out.result->destroy();
    if (!out.ok)
        say(out.message.trimmed());
    return out.ok;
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
    return exec(m_admin, QStringLiteral("alter database %1 is_template false;").arg(q(db)))
           && exec(m_admin, QStringLiteral("drop database %1 with (force);").arg(q(db)));
}

bool Tool::canLogIn(const QString &password)
{
    auto probe = TPostGre::create();
    ConnectParams params{{QStringLiteral("dbname"), QStringLiteral("postgres")},
                         {QStringLiteral("user"), m_o.user}};
    if (!password.isEmpty())
        params << std::pair{QStringLiteral("password"), password};
    const bool ok = probe->connect(params);
    probe->disconnect();
    return ok;
}

QString passFilePath()
{
    const QString file = env("PGPASSFILE");
    return file.isEmpty() ? QDir::homePath() + QStringLiteral("/.pgpass") : file;
}

bool Tool::storePassword(const QString &password)
{
    const QString host = env("PGHOST").isEmpty() ? QStringLiteral("*") : env("PGHOST");
    const QString port = env("PGPORT").isEmpty() ? QStringLiteral("*") : env("PGPORT");
    const QString prefix = host + u':' + port + QStringLiteral(":*:") + m_o.user + u':';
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

// An ordinary LOGIN role; its random password goes only into the password file.
bool Tool::ensureRole()
{
    const ExecOutcome out = m_admin->execParams(
        QStringLiteral("select 1 from pg_roles where rolname = $1"), {m_o.user}, false);
    const bool present = out.ok && out.result && out.result->rows() > 0;
    if (present && canLogIn({}))
        return true;
    const QString password = QString::fromLatin1(
        QByteArray::number(QRandomGenerator::system()->generate64(), 16)
        + QByteArray::number(QRandomGenerator::system()->generate64(), 16));
    const QString verifier = m_admin->encryptPassword(password, m_o.user);
    if (verifier.isEmpty()) {
        say(QStringLiteral("cannot make the password verifier"));
        return false;
    }
    const QString sql = present
        ? QStringLiteral("alter role %1 with login nosuperuser password '%2';")
        : QStringLiteral("create role %1 with login nosuperuser nocreatedb nocreaterole "
                         "password '%2';");
    if (!exec(m_admin, sql.arg(q(m_o.user), verifier)))
        return false;
    return storePassword(password) && canLogIn({});
}

QString Tool::sqlRoot() const
{
    if (!m_o.sqlDir.isEmpty())
        return m_o.sqlDir;
    const QString installed = QCoreApplication::applicationDirPath()
                              + QStringLiteral("/../share/zpv/sql");
    if (QFileInfo::exists(installed + QStringLiteral("/server")))
        return installed;
    return QStringLiteral(ZPV_SQL_DIR);
}

bool Tool::applyFolder(const std::shared_ptr<TPostGre> &conn, const QString &dir)
{
    const QStringList files = QDir(dir).entryList({QStringLiteral("*.sql")}, QDir::Files,
                                                  QDir::Name);
    for (const QString &file : files) {
        QFile f(dir + u'/' + file);
        if (!f.open(QIODevice::ReadOnly)) {
            say(QStringLiteral("cannot read %1").arg(f.fileName()));
            return false;
        }
        if (!exec(conn, QString::fromUtf8(f.readAll()))) {
            say(QStringLiteral("in %1").arg(f.fileName()));
            return false;
        }
    }
    return true;
}

bool Tool::create()
{
    const QString root = sqlRoot();
    if (!QFileInfo::exists(root + QStringLiteral("/server"))) {
        say(QStringLiteral("no SQL folder at %1").arg(root));
        return false;
    }
    if (!ensureRole())
        return false;
    if (!exec(m_admin, QStringLiteral("create database %1 with owner %2 encoding 'WIN1250' "
                                      "locale_provider icu icu_locale 'sr-Latn' "
                                      "lc_collate 'C' lc_ctype 'C' template template0;")
                           .arg(q(m_o.name), q(m_o.user))))
        return false;
    bool ok;
    {
        auto db = TPostGre::create();
        ok = open(db, m_o.name)
             && exec(db, QStringLiteral("create extension if not exists tablefunc;"
                                        "create extension if not exists pgcrypto;"))
             && exec(db, QStringLiteral("set role %1;").arg(q(m_o.user)))
             && applyFolder(db, root + QStringLiteral("/server"))
             && (!m_o.demo || applyFolder(db, root + QStringLiteral("/demo")));
        db->disconnect();
    }
    if (ok && m_o.isTemplate)
        ok = exec(m_admin, QStringLiteral("alter database %1 is_template true;").arg(q(m_o.name)));
    if (!ok) {
        say(QStringLiteral("database %1 not created").arg(m_o.name));
        dropDatabase(m_o.name);
    }
    return ok;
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
        return ensureRole()
                       && exec(m_admin, QStringLiteral("create database %1 template %2 owner %3;")
                                            .arg(q(m_o.name), q(m_o.from), q(m_o.user)))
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
    return Tool(o).run();
}
