#include "db/tools/schemaupgrade.h"

#include "db/tools/codeupgrade.h"
#include "db/tools/toolsupport.h"
#include "db/tresult.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>

namespace zpv::tools {

namespace {

struct SqlFile
{
    QString folder; // "server" or "demo"
    QString name;
    QByteArray text;
    QString checksum;
    QString label() const { return folder + u'/' + name; }
};

// The record of applied files belongs to the superuser: the workstations' role, which owns
// everything else, cannot rewrite what an upgrade relies on.
const char *const bootstrapSql = R"(
create extension if not exists tablefunc;
create extension if not exists pgcrypto;
create schema zpvdb;
revoke all on schema zpvdb from public;
create table zpvdb.fajl (
    folder         text not null,
    ime            text not null,
    kontrolni_zbir text not null,
    primenjen      timestamptz not null default now(),
    primary key (folder, ime)
);
create table zpvdb.baza (
    demo bool not null
);
)";

// The workstation role of the database: its owner until the owner role took the database over.
const char *const roleTableSql = "create table if not exists zpvdb.uloga (ime text not null);";

bool readFolder(const QString &root, const QString &folder, QList<SqlFile> &out)
{
    const QDir dir(root + u'/' + folder);
    if (!dir.exists())
        return true;
    for (const QString &name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) {
            say(QStringLiteral("cannot read %1").arg(f.fileName()));
            return false;
        }
        SqlFile file{folder, name, f.readAll(), {}};
        // A checkout with CR LF line ends is the same file.
        QByteArray lines = file.text;
        lines.replace("\r\n", "\n");
        file.checksum = QString::fromLatin1(
            QCryptographicHash::hash(lines, QCryptographicHash::Sha256).toHex());
        out << file;
    }
    return true;
}

// Files the database has had, "folder/name" -> checksum.
bool appliedFiles(const std::shared_ptr<TPostGre> &conn, QHash<QString, QString> &out)
{
    const ExecOutcome r = conn->exec(
        QStringLiteral("select folder || '/' || ime, kontrolni_zbir from zpvdb.fajl;"), false);
    if (!r.ok || !r.result) {
        say(QStringLiteral("cannot read the applied files: %1").arg(r.message.trimmed()));
        return false;
    }
    for (int i = 0; i < r.result->rows(); ++i)
        out.insert(r.result->cell(i, 0).text(), r.result->cell(i, 1).text());
    r.result->destroy();
    return true;
}

// Earlier texts of versioned files that a landing recorded and a later one changed, accepted as
// the same file: the databases made at that landing upgrade. Nothing else is accepted.
struct EarlierText
{
    const char *file;
    const char *checksum;
    const char *landing;
};
const EarlierText earlierTexts[] = {
    {"server/440_prava_sesije.sql", "8a75526e6f348abfdd5775e3127d31ba237920dcded5b69fc4180ec0f76648dc", "11a62ce"},
};

bool acceptedEarlier(const QString &label, const QString &checksum)
{
    for (const EarlierText &e : earlierTexts) {
        if (label == QLatin1String(e.file) && checksum == QLatin1String(e.checksum))
            return true;
    }
    return false;
}

// A database with no record of applied files is upgraded only while it holds nothing: one
// made by an older tool has tables whose files cannot be told apart.
UpgradeStatus bootstrap(const std::shared_ptr<TPostGre> &conn, bool markDemo)
{
    bool ok = false;
    const bool recorded = queryText(conn, QStringLiteral("select (to_regclass('zpvdb.fajl') "
                                                         "is not null)::text;"),
                                    {}, &ok)
                          == u"true";
    if (!ok)
        return UpgradeStatus::Failed;
    if (recorded)
        return UpgradeStatus::Ok;
    const QString relations = queryText(
        conn,
        QStringLiteral("select count(*)::text from pg_class c join pg_namespace n "
                       "on n.oid = c.relnamespace where n.nspname not in "
                       "('pg_catalog', 'information_schema') and n.nspname not like 'pg_toast%';"),
        {}, &ok);
    if (!ok)
        return UpgradeStatus::Failed;
    if (relations != u"0")
        return UpgradeStatus::Unrecorded;
    const bool done = execOk(conn, QStringLiteral("begin;") + QString::fromLatin1(bootstrapSql)
                                       + QStringLiteral("insert into zpvdb.baza (demo) values (%1);"
                                                        "commit;")
                                             .arg(markDemo ? u"true" : u"false"));
    if (!done)
        execOk(conn, QStringLiteral("rollback;"));
    return done ? UpgradeStatus::Ok : UpgradeStatus::Failed;
}

// A server file that starts with this line runs as the superuser: it makes what the owner
// itself must not be able to change (roles, ownership, the workstation role's grants).
const char *const superuserMark = "-- zpvdb: superuser";

// The database's owner: the owner role once a file has handed the database to it, before that
// the workstation role.
QString databaseOwner(const std::shared_ptr<TPostGre> &conn)
{
    return queryText(conn, QStringLiteral("select pg_get_userbyid(datdba)::text from pg_database "
                                          "where datname = current_database();"));
}

// One file in one transaction: its statements as the database's owner (or, when marked, as
// the superuser), its record as the superuser. The workstation role is the file's setting
// "zpvdb.role"; "zpvdb.demo" is "true" in a demo database, whose own files bring the rows an
// installation's code books would give it.
// The lines "-- zpvdb: needs <code file>" at the top of a versioned file.
QStringList neededCode(const SqlFile &file)
{
    QStringList out;
    for (const QByteArray &line : file.text.split('\n')) {
        if (!line.startsWith("--"))
            break;
        if (line.startsWith("-- zpvdb: needs "))
            out << QString::fromUtf8(line.mid(16)).trimmed();
    }
    return out;
}

bool applyFile(const std::shared_ptr<TPostGre> &conn, const QString &role, const SqlFile &file,
               const QString &sqlRoot, bool demo)
{
    say(QStringLiteral("applying %1").arg(file.label()));
    const bool asSuperuser = file.folder == u"server" && file.text.startsWith(superuserMark);
    const QString owner = asSuperuser ? QString() : databaseOwner(conn);
    if (!asSuperuser && owner.isEmpty())
        return false;
    const QStringList needs = neededCode(file);
    const QString start = asSuperuser ? QString() : QStringLiteral("set local role %1;").arg(conn->quoteIdentifier(owner));
    const bool ok =
        execOk(conn, QStringLiteral("begin;")) &&
        (needs.isEmpty() ||
         applyNeededCode(conn, role, owner.isEmpty() ? databaseOwner(conn) : owner,
                         sqlRoot + QStringLiteral("/code"), needs)) &&
        (start.isEmpty() || execOk(conn, start)) &&
        conn->execParams(QStringLiteral("select set_config('zpvdb.role', $1, true), "
                                        "set_config('zpvdb.demo', $2, true);"),
                         {role, demo ? QStringLiteral("true") : QStringLiteral("false")}, false)
            .ok &&
        execOk(conn, QString::fromUtf8(file.text)) && execOk(conn, QStringLiteral("reset role;")) &&
        conn->execParams(QStringLiteral("insert into zpvdb.fajl (folder, ime, "
                                        "kontrolni_zbir) values ($1, $2, $3);"),
                         {file.folder, file.name, file.checksum}, false)
            .ok &&
        execOk(conn, QStringLiteral("commit;"));
    if (!ok) {
        say(QStringLiteral("%1 not applied").arg(file.label()));
        execOk(conn, QStringLiteral("rollback;"));
    }
    // A file's session settings (search path, role) never reach the next file.
    execOk(conn, QStringLiteral("reset all;"));
    return ok;
}

} // namespace

QString workstationRole(const std::shared_ptr<TPostGre> &conn, const QString &fallback)
{
    bool ok = false;
    const bool recorded = queryText(conn, QStringLiteral("select (to_regclass('zpvdb.uloga') "
                                                         "is not null)::text;"),
                                    {}, &ok)
                          == u"true";
    if (!ok || !recorded)
        return fallback;
    const QString role = queryText(conn, QStringLiteral("select ime from zpvdb.uloga limit 1;"),
                                   {}, &ok);
    return ok && !role.isEmpty() ? role : fallback;
}

UpgradeStatus upgradeDatabase(const std::shared_ptr<TPostGre> &conn, const QString &role,
                              const QString &sqlRoot, bool markDemo)
{
    // Two upgrades of one database at once would both apply the same file.
    if (!execOk(conn, QStringLiteral("select pg_advisory_lock(hashtext('zpvdb upgrade'));")))
        return UpgradeStatus::Failed;
    const UpgradeStatus status = bootstrap(conn, markDemo);
    if (status != UpgradeStatus::Ok)
        return status;
    if (!execOk(conn, QString::fromLatin1(roleTableSql))
        || !conn->execParams(QStringLiteral("insert into zpvdb.uloga (ime) select $1 "
                                            "where not exists (select 1 from zpvdb.uloga);"),
                             {role}, false)
                .ok)
        return UpgradeStatus::Failed;
    bool ok = false;
    const bool demo = queryText(conn, QStringLiteral("select bool_or(demo)::text from zpvdb.baza;"),
                                {}, &ok)
                      == u"true";
    QList<SqlFile> files;
    QHash<QString, QString> applied;
    if (!ok || !readFolder(sqlRoot, QStringLiteral("server"), files)
        || (demo && !readFolder(sqlRoot, QStringLiteral("demo"), files))
        || !appliedFiles(conn, applied))
        return UpgradeStatus::Failed;

    QStringList changed;
    for (const SqlFile &file : files) {
        const auto it = applied.constFind(file.label());
        if (it != applied.cend() && *it != file.checksum && !acceptedEarlier(file.label(), *it))
            changed << file.label();
    }
    if (!changed.isEmpty()) {
        say(QStringLiteral("changed after they were applied: %1 (a landed file is never edited; "
                           "put the change in a new file)")
                .arg(changed.join(QStringLiteral(", "))));
        return UpgradeStatus::Failed;
    }
    // The versioned server files, then the code (all of it again when a versioned file ran:
    // it may have replaced or dropped an object of the code), then the demo rows.
    bool versionedRan = false;
    for (const SqlFile &file : files) {
        if (file.folder != u"server" || applied.contains(file.label()))
            continue;
        if (!applyFile(conn, role, file, sqlRoot, demo))
            return UpgradeStatus::Failed;
        versionedRan = true;
    }
    const QString owner = databaseOwner(conn);
    if (owner.isEmpty() || !upgradeCode(conn, role, owner, sqlRoot + QStringLiteral("/code"), versionedRan))
        return UpgradeStatus::Failed;
    for (const SqlFile &file : files) {
        if (file.folder == u"server" || applied.contains(file.label()))
            continue;
        if (!applyFile(conn, role, file, sqlRoot, demo))
            return UpgradeStatus::Failed;
    }
    return UpgradeStatus::Ok;
}

} // namespace zpv::tools
