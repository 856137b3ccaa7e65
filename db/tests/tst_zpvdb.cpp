// zpvdb as an installation runs it: a separate process over the run's cluster.

#include "db/login.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "platform/testsupport/outsideprogram.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <iterator>

using namespace zpv;

namespace {

const QString fullSql = QStringLiteral(ZPV_SQL_DIR);

// The landings whose databases must upgrade: ef629ed is the first after which no SQL file it
// holds was changed again (databases made before it are remade by scripts/demo); the others are
// the landings since: cfd4e89 the last made before the server's code moved to db/code, 230e8d4
// one whose code is recorded file by file, so a code file renamed since is upgraded from it.
const char *const landings[] = {"ef629edce97ab4aaaeeef6d7abfdd91c0d736103",
                                "4a75ff9",
                                "38b0331",
                                "8b5d895",
                                "11a62ce",
                                "cfd4e89",
                                "230e8d4"};

struct Run
{
    int code = -1;
    QString output;
};

Run zpvdb(const QStringList &args, const QString &passFile = {})
{
    QProcess p;
    if (!passFile.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PGPASSFILE"), passFile);
        p.setProcessEnvironment(env);
    }
    p.start(QStringLiteral(ZPVDB_FILE), args);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardError())};
}

Run upgrade(const QString &db, const QString &root)
{
    return zpvdb({QStringLiteral("upgrade"), QStringLiteral("--name"), db, QStringLiteral("--sql"), root});
}

Run createFrom(const QString &db, const QString &root, const QStringList &more = {})
{
    return zpvdb(QStringList{QStringLiteral("create"), QStringLiteral("--replace"), QStringLiteral("--name"),
                             db, QStringLiteral("--sql"), root}
                 + more);
}

std::shared_ptr<TPostGre> superuser(const QString &db = QStringLiteral("postgres"))
{
    auto c = TPostGre::create();
    return c->connect({{QStringLiteral("dbname"), db}}) ? c : nullptr;
}

QStringList rows(const std::shared_ptr<TPostGre> &conn, const QString &sql)
{
    QStringList out;
    const ExecOutcome r = conn->exec(sql, false);
    if (!r.ok || !r.result)
        return {QStringLiteral("failed: ") + r.message};
    for (int i = 0; i < r.result->rows(); ++i)
        out << r.result->cell(i, 0).text();
    r.result->destroy();
    return out;
}

// Everything the files make, as sorted lines: schemas, relations with their columns,
// constraints, indexes, views, functions with their bodies and grants, triggers, policies,
// comments, grants and the row count of every table.
const char *const catalogueSql = R"(
with ns as (
    select oid, nspname from pg_namespace
     where nspname not in ('pg_catalog', 'information_schema') and nspname not like 'pg_toast%'
       and nspname not like 'pg_temp%'
)
select line from (
    select 'schema ' || n.nspname || ' ' || pg_get_userbyid(n.nspowner) || ' '
           || coalesce((select string_agg(a::text, ',' order by a::text) from unnest(n.nspacl) a), '')
      from pg_namespace n join ns using (oid)
    union all
    select 'relation ' || ns.nspname || '.' || c.relname || ' ' || c.relkind::text || ' '
           || pg_get_userbyid(c.relowner) || ' '
           || coalesce((select string_agg(a::text, ',' order by a::text) from unnest(c.relacl) a), '')
      from pg_class c join ns on ns.oid = c.relnamespace
    union all
    select 'column ' || ns.nspname || '.' || c.relname || ' ' || a.attnum || ' ' || a.attname || ' '
           || format_type(a.atttypid, a.atttypmod) || ' ' || a.attnotnull::text || ' '
           || coalesce(pg_get_expr(d.adbin, d.adrelid), '')
      from pg_attribute a join pg_class c on c.oid = a.attrelid join ns on ns.oid = c.relnamespace
      left join pg_attrdef d on d.adrelid = a.attrelid and d.adnum = a.attnum
     where a.attnum > 0 and not a.attisdropped
    union all
    select 'constraint ' || ns.nspname || '.' || conrelid::regclass::text || ' ' || conname || ' '
           || pg_get_constraintdef(k.oid)
      from pg_constraint k join ns on ns.oid = k.connamespace
    union all
    select 'index ' || pg_get_indexdef(i.indexrelid)
      from pg_index i join pg_class c on c.oid = i.indexrelid join ns on ns.oid = c.relnamespace
    union all
    select 'view ' || ns.nspname || '.' || c.relname || ' ' || pg_get_viewdef(c.oid)
      from pg_class c join ns on ns.oid = c.relnamespace where c.relkind in ('v', 'm')
    union all
    select 'function ' || ns.nspname || '.' || p.proname || '(' || pg_get_function_identity_arguments(p.oid)
           || ') ' || pg_get_userbyid(p.proowner) || ' ' || md5(pg_get_functiondef(p.oid)) || ' '
           || coalesce((select string_agg(a::text, ',' order by a::text) from unnest(p.proacl) a), '')
      from pg_proc p join ns on ns.oid = p.pronamespace where p.prokind <> 'a'
    union all
    select 'trigger ' || pg_get_triggerdef(t.oid)
      from pg_trigger t join pg_class c on c.oid = t.tgrelid join ns on ns.oid = c.relnamespace
     where not t.tgisinternal
    union all
    select 'policy ' || p.schemaname || '.' || p.tablename || ' ' || p.policyname || ' ' || p.permissive
           || ' ' || p.roles::text || ' ' || p.cmd || ' ' || coalesce(p.qual, '') || ' ' || coalesce(p.with_check, '')
      from pg_policies p
    union all
    select 'rls ' || ns.nspname || '.' || c.relname || ' ' || c.relrowsecurity::text || ' ' || c.relforcerowsecurity::text
      from pg_class c join ns on ns.oid = c.relnamespace where c.relkind in ('r', 'p')
    union all
    select 'comment ' || d.classoid::regclass::text || ' ' || d.objsubid || ' '
           || coalesce(pg_describe_object(d.classoid, d.objoid, d.objsubid), '') || ' ' || d.description
      from pg_description d
     where d.classoid in ('pg_class'::regclass, 'pg_proc'::regclass, 'pg_trigger'::regclass,
                          'pg_namespace'::regclass, 'pg_policy'::regclass)
       and not exists (select 1 from pg_depend e where e.objid = d.objoid and e.deptype = 'e')
       and coalesce(pg_describe_object(d.classoid, d.objoid, d.objsubid), '') !~ '(pg_catalog|information_schema)'
    union all
    select 'extension ' || extname from pg_extension
    union all
    select 'rows ' || table_schema || '.' || table_name || ' '
           || (xpath('/row/c/text()', query_to_xml(format('select count(*) as c from %I.%I',
                                                          table_schema, table_name),
                                                   false, true, '')))[1]::text
      from information_schema.tables
     where table_type = 'BASE TABLE' and table_schema not in ('pg_catalog', 'information_schema')
) lines (line) order by line collate "C";
)";

QStringList catalogue(const QString &db)
{
    auto c = superuser(db);
    if (!c)
        return {QStringLiteral("no connection to ") + db};
    QStringList out = rows(c, QString::fromLatin1(catalogueSql));
    out << rows(c, QStringLiteral("select folder || '/' || ime from zpvdb.fajl order by 1;"));
    c->disconnect();
    return out;
}

// A copy of the SQL folders with only the files that take is given for.
QString copySql(const QTemporaryDir &tmp, const std::function<bool(const QString &)> &take)
{
    QString root = tmp.path() + QStringLiteral("/sql");
    for (const QString &folder : {QStringLiteral("server"), QStringLiteral("demo"), QStringLiteral("code")}) {
        const QDir from(fullSql + u'/' + folder);
        QDirIterator it(from.path(), {QStringLiteral("*.sql")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString name = from.relativeFilePath(it.next());
            if (!take(folder + u'/' + name))
                continue;
            const QString to = root + u'/' + folder + u'/' + name;
            QDir().mkpath(QFileInfo(to).path());
            QFile::copy(from.filePath(name), to);
        }
    }
    return root;
}

// The file's text as `change` makes it.
void rewriteFile(const QString &file, const std::function<QString(QString)> &change)
{
    QFile f(file);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(file));
    const QString text = change(QString::fromUtf8(f.readAll()));
    f.close();
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

void appendTo(const QString &file, const QByteArray &text)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::Append));
    f.write(text);
}

// The SQL folders as an earlier commit of the repository holds them, written under `tmp`.
QString sqlOfCommit(const QTemporaryDir &tmp, const QString &commit, QString &error)
{
    const QString root = tmp.path() + QStringLiteral("/landed");
    QDir().mkpath(root);
    for (const QString &program : {QStringLiteral("git"), QStringLiteral("tar")}) {
        error = zpv::test::missingProgram(program);
        if (!error.isEmpty())
            return {};
    }
    QStringList paths{QStringLiteral("db/server"), QStringLiteral("db/demo")};
    QProcess has;
    has.setWorkingDirectory(fullSql + QStringLiteral("/.."));
    has.start(QStringLiteral("git"), {QStringLiteral("cat-file"), QStringLiteral("-e"), commit + QStringLiteral(":db/code")});
    has.waitForFinished(60000);
    if (has.exitStatus() == QProcess::NormalExit && has.exitCode() == 0)
        paths << QStringLiteral("db/code");
    QProcess git;
    git.setWorkingDirectory(fullSql + QStringLiteral("/.."));
    git.setStandardOutputFile(root + QStringLiteral("/db.tar"));
    git.start(QStringLiteral("git"), QStringList{QStringLiteral("archive"), QStringLiteral("--format=tar"), commit,
                                                 QStringLiteral("--")}
                                         + paths);
    git.waitForFinished(60000);
    if (git.exitStatus() != QProcess::NormalExit || git.exitCode() != 0) {
        error = QStringLiteral("git archive %1 in %2 failed (the repository needs its whole history): %3")
                    .arg(commit, fullSql, QString::fromLocal8Bit(git.readAllStandardError()));
        return {};
    }
    QProcess tar;
    tar.setWorkingDirectory(root);
    tar.start(QStringLiteral("tar"), {QStringLiteral("-xf"), QStringLiteral("db.tar")});
    tar.waitForFinished(60000);
    if (tar.exitCode() != 0 || !QFileInfo::exists(root + QStringLiteral("/db/server/010_postgresql.sql"))) {
        error = QStringLiteral("cannot unpack the SQL files of %1: %2")
                    .arg(commit, QString::fromLocal8Bit(tar.readAllStandardError()));
        return {};
    }
    return root + QStringLiteral("/db");
}

// What scripts/demo does with the demo database, through the same shell function.
Run demoDatabase(const QString &db)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // zpvdb sits in the build folder's bin/.
    env.insert(QStringLiteral("ZPV_BUILD_DIR"), QFileInfo(QStringLiteral(ZPVDB_FILE)).absolutePath()
                                                    + QStringLiteral("/.."));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral("source \"$1\"; zpv_demo_database \"$2\""),
                                     QStringLiteral("demo"), QStringLiteral(ZPV_LIB_SH), db});
    p.waitForFinished(300000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardError())};
}

// The file name a code file's object gives: "<schema>.<name>.sql" for a function, procedure or
// view, "<schema>.<table>.<trigger>.sql" for a trigger (a year's schema as "posl"); the files
// of an overloaded function add the argument types ("funkcije.zar_rdana.date_date.sql").
QString codeFileName(const QString &object, bool overloaded)
{
    const qsizetype space = object.indexOf(u' ');
    const QString kind = object.left(space);
    QString rest = object.mid(space + 1).replace(QLatin1String("@SHEMA"), QLatin1String("posl"));
    if (kind == u"trigger") {
        const qsizetype on = rest.indexOf(QLatin1String(" on "));
        return rest.mid(on + 4) + u'.' + rest.left(on) + QStringLiteral(".sql");
    }
    if (kind == u"view")
        return rest + QStringLiteral(".sql");
    const qsizetype open = rest.indexOf(u'(');
    QString name = rest.left(open);
    if (overloaded) {
        QString types = rest.mid(open + 1).chopped(1);
        name += u'.' + (types.isEmpty() ? QStringLiteral("void")
                                        : types.replace(u',', u'_').replace(u' ', u'_'));
    }
    return name + QStringLiteral(".sql");
}

QString dbName(const char *what)
{
    return QStringLiteral("t_zpvdb_%1_%2").arg(QLatin1String(what)).arg(QCoreApplication::applicationPid());
}

} // namespace

class tst_Zpvdb : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void upgradeGivesTheFreshCatalogue_data();
    void upgradeGivesTheFreshCatalogue();
    void changedFileIsNamed();
    void failedFileLeavesNoTrace();
    void unrecordedDatabaseIsNotTouched();
    void earlierLandingUpgrades_data();
    void earlierLandingUpgrades();
    void codeChangesReachTheDatabase();
    void dropsTakeNothingAlong();
    void everyObjectHasOneCodeFile();
    void demoIsMadeAgainWhenItsUpgradeIsRefused_data();
    void demoIsMadeAgainWhenItsUpgradeIsRefused();
    void existingRoleKeepsItsPassword();
    void onlyTheOwnRoleConnects();

private:
    std::shared_ptr<TPostGre> m_admin;
    QStringList m_databases;
    QStringList m_freshDemo;
    QString m_role = QStringLiteral("t_zpvdb_other_%1").arg(QCoreApplication::applicationPid());
    const QString m_rolePassword = QStringLiteral("Druga-Lozinka-7");
};

void tst_Zpvdb::initTestCase()
{
    m_admin = superuser();
    QVERIFY(m_admin);
    QVERIFY(m_admin->exec(QStringLiteral("drop role if exists %1; create role %1 login password '%2';")
                              .arg(m_role, m_rolePassword),
                          false)
                .ok);
}

void tst_Zpvdb::cleanupTestCase()
{
    for (const QString &db : std::as_const(m_databases))
        zpvdb({QStringLiteral("drop"), QStringLiteral("--name"), db});
    if (m_admin)
        m_admin->exec(QStringLiteral("drop role if exists %1;").arg(m_role), false);
}

void tst_Zpvdb::upgradeGivesTheFreshCatalogue_data()
{
    QTest::addColumn<bool>("demo");
    QTest::newRow("installation") << false;
    QTest::newRow("demo") << true;
}

// A database made from the first files only and upgraded equals one made from all of them:
// tables, functions, grants and (for a demo database) every demo row.
void tst_Zpvdb::upgradeGivesTheFreshCatalogue()
{
    QFETCH(bool, demo);
    QTemporaryDir tmp;
    const QString first = copySql(tmp, [](const QString &f) { return f.contains(u"/010_"); });
    const QString old = dbName(demo ? "olddemo" : "old");
    const QString fresh = dbName(demo ? "freshdemo" : "fresh");
    m_databases << old << fresh;
    const QStringList flags = demo ? QStringList{QStringLiteral("--demo")} : QStringList{};

    Run r = createFrom(old, first, flags);
    QVERIFY2(r.code == 0, qPrintable(r.output));
    QVERIFY(!catalogue(old).contains(QStringLiteral("server/030_zpv.sql")));
    r = upgrade(old, fullSql);
    QVERIFY2(r.code == 0, qPrintable(r.output));
    QVERIFY2(r.output.contains(u"server/030_zpv.sql") && !r.output.contains(u"server/010_"),
             qPrintable(r.output));
    QCOMPARE(r.output.contains(u"demo/030_zpv.sql"), demo);
    r = createFrom(fresh, fullSql, flags);
    QVERIFY2(r.code == 0, qPrintable(r.output));

    const QStringList upgraded = catalogue(old);
    const QStringList made = catalogue(fresh);
    QVERIFY2(made.size() > 100, qPrintable(made.join(u'\n')));
    QCOMPARE(upgraded, made);
    // The update check is in every installation's menu once, for its administrators.
    if (auto c = superuser(fresh)) {
        QCOMPARE(rows(c, QStringLiteral("select count(*)::text || ' ' || string_agg(pripada::text, ',') from root.meniji "
                                        "where lib = 'UPDATE' and interfejs = 'UPDATE'")),
                 QStringList({demo ? u"1 2"_qs : u"1 600"_qs}));
        QCOMPARE(rows(c, QStringLiteral("select count(*)::text from root.korisnik_grupa_meni g join root.meniji m "
                                        "on m.sifra = g.meni where m.lib = 'UPDATE' and g.grupa = '001' and g.status")),
                 QStringList({demo ? u"0"_qs : u"1"_qs})); // the demo's own row is not granted
        c->disconnect();
    }

    // Nothing is left to do the second time.
    r = upgrade(old, fullSql);
    QVERIFY2(r.code == 0 && !r.output.contains(u"applying"), qPrintable(r.output));
}

void tst_Zpvdb::changedFileIsNamed()
{
    QTemporaryDir tmp;
    const QString root = copySql(tmp, [](const QString &) { return true; });
    const QString db = dbName("changed");
    m_databases << db;
    Run r = createFrom(db, root);
    QVERIFY2(r.code == 0, qPrintable(r.output));
    // The same file checked out with CR LF line ends is not a change.
    {
        QFile f(root + QStringLiteral("/server/010_postgresql.sql"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray text = f.readAll();
        f.close();
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.replace("\n", "\r\n"));
    }
    r = upgrade(db, root);
    QVERIFY2(r.code == 0, qPrintable(r.output));
    appendTo(root + QStringLiteral("/server/030_zpv.sql"), "\n-- edited after it landed\n");
    appendTo(root + QStringLiteral("/server/999_later.sql"), "create table root.kasnije (a int);\n");
    r = upgrade(db, root);
    QCOMPARE(r.code, 1);
    QVERIFY2(r.output.contains(u"server/030_zpv.sql"), qPrintable(r.output));
    // Nothing ran: the later file waits until the changed one is put right.
    auto c = superuser(db);
    QCOMPARE(rows(c, QStringLiteral("select (to_regclass('root.kasnije') is null)::text;")),
             QStringList{QStringLiteral("true")});
}

// A file that fails half-way leaves neither its objects nor its record; once mended it runs.
void tst_Zpvdb::failedFileLeavesNoTrace()
{
    QTemporaryDir tmp;
    const QString root = copySql(tmp, [](const QString &) { return true; });
    const QString db = dbName("failed");
    m_databases << db;
    Run r = createFrom(db, root);
    QVERIFY2(r.code == 0, qPrintable(r.output));
    const QString bad = root + QStringLiteral("/server/998_bad.sql");
    appendTo(bad, "create table root.polovina (a int);\nselect 1 / 0;\n");
    r = upgrade(db, root);
    QCOMPARE(r.code, 1);
    QVERIFY2(r.output.contains(u"server/998_bad.sql"), qPrintable(r.output));
    auto c = superuser(db);
    QCOMPARE(rows(c, QStringLiteral("select (to_regclass('root.polovina') is null)::text "
                                    "|| (select count(*) from zpvdb.fajl where ime = '998_bad.sql');")),
             QStringList{QStringLiteral("true0")});

    QVERIFY(QFile::remove(bad));
    appendTo(bad, "create table root.polovina (a int);\n");
    r = upgrade(db, root);
    QVERIFY2(r.code == 0, qPrintable(r.output));
    // A later file runs as the owner role, never as the workstations' role.
    QCOMPARE(rows(c, QStringLiteral("select pg_get_userbyid(relowner)::text from pg_class "
                                    "where oid = 'root.polovina'::regclass;")),
             QStringList{QStringLiteral("zpv_vlasnik")});
}

void tst_Zpvdb::unrecordedDatabaseIsNotTouched()
{
    const QString db = dbName("unrecorded");
    m_databases << db;
    QVERIFY(m_admin->exec(QStringLiteral("create database %1 owner zpv;").arg(db), false).ok);
    auto c = superuser(db);
    QVERIFY(c->exec(QStringLiteral("create table public.godina (godina text);"), false).ok);
    const Run r = upgrade(db, fullSql);
    QCOMPARE(r.code, 3);
    QVERIFY2(r.output.contains(u"create --replace"), qPrintable(r.output));
    QCOMPARE(rows(c, QStringLiteral("select (to_regnamespace('zpvdb') is null)::text;")),
             QStringList{QStringLiteral("true")});
}

void tst_Zpvdb::earlierLandingUpgrades_data()
{
    QTest::addColumn<QString>("commit");
    for (const char *commit : landings)
        QTest::newRow(commit) << QString::fromLatin1(commit);
}

// A demo database made from the SQL files of an earlier landing upgrades to the files of this
// checkout and equals one made from them; the attacks are refused there as on a new one.
void tst_Zpvdb::earlierLandingUpgrades()
{
    QFETCH(QString, commit);
    QTemporaryDir tmp;
    QString error;
    const QString landed = sqlOfCommit(tmp, commit, error);
    QVERIFY2(!landed.isEmpty(), qPrintable(error));
    const QString old = dbName("landed");
    m_databases << old;
    const QStringList demo{QStringLiteral("--demo")};
    Run r = createFrom(old, landed, demo);
    QVERIFY2(r.code == 0, qPrintable(r.output));
    r = upgrade(old, fullSql);
    QVERIFY2(r.code == 0, qPrintable(r.output));
    if (m_freshDemo.isEmpty()) {
        const QString fresh = dbName("landedfresh");
        m_databases << fresh;
        r = createFrom(fresh, fullSql, demo);
        QVERIFY2(r.code == 0, qPrintable(r.output));
        m_freshDemo = catalogue(fresh);
    }
    QCOMPARE(catalogue(old), m_freshDemo);

    // The newest landing's database, upgraded, takes the attacks.
    if (commit != QLatin1String(landings[std::size(landings) - 1]))
        return;
    QVERIFY(m_admin->exec(QStringLiteral("alter database %1 is_template true;").arg(old), false).ok);
    QProcess attacks;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZPV_TEST_TEMPLATE"), old);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    attacks.setProcessEnvironment(env);
    attacks.setProcessChannelMode(QProcess::MergedChannels);
    attacks.start(QStringLiteral(ATTACKS_FILE), QStringList{});
    QVERIFY(attacks.waitForFinished(240000));
    const QString said = QString::fromLocal8Bit(attacks.readAll());
    QVERIFY2(attacks.exitStatus() == QProcess::NormalExit && attacks.exitCode() == 0, qPrintable(said.right(4000)));
    QVERIFY2(said.contains(u" 0 failed"), qPrintable(said.right(2000)));
}

// The code of a database follows its files: a changed body, a changed signature, a view whose
// columns changed (with the views over it made again) and a removed file reach it through the
// upgrade alone; a moved file changes nothing that depends on its object.
void tst_Zpvdb::codeChangesReachTheDatabase()
{
    QTemporaryDir tmp;
    const QString root = copySql(tmp, [](const QString &) { return true; });
    const QString db = dbName("code");
    m_databases << db;
    Run r = createFrom(db, root, {QStringLiteral("--demo")});
    QVERIFY2(r.code == 0, qPrintable(r.output));
    auto c = superuser(db);
    QVERIFY(c);

    const auto rewrite = [&](const QString &file, const std::function<QString(QString)> &change) {
        rewriteFile(root + QStringLiteral("/code/") + file, change);
    };
    // A body: the end of the month is asked of a function that now answers a fixed day.
    rewrite(QStringLiteral("osnova/funkcije.eom.sql"), [](const QString &t) -> QString {
        return t.left(t.indexOf(QLatin1String("create or replace")))
               + QStringLiteral("create or replace function funkcije.eom(d date)\n returns date\n language sql\n"
                                " immutable\nas $function$ select date '2001-02-03' $function$;\n");
    });
    // A signature: one more argument, the old form gone.
    rewrite(QStringLiteral("osnova/funkcije.eoy.sql"), [](const QString &) -> QString {
        return QStringLiteral("-- zpvdb: function funkcije.eoy(date,integer)\n"
                              "create or replace function funkcije.eoy(d date, n integer default 0)\n"
                              " returns date\n language sql\n immutable\n"
                              "as $function$ select (date_trunc('year', d) + interval '1 year' - interval '1 day')::date + n $function$;\n");
    });
    // A year view's column changes its type: made again in every year, the card view over it too.
    rewrite(QStringLiteral("robno/posl.vw_robno_promet.sql"), [](QString t) -> QString {
        return t.replace(QLatin1String("end as pot"), QLatin1String("end::numeric(16,2) as pot"))
            .replace(QLatin1String("(0)::numeric as pot"), QLatin1String("(0)::numeric(16,2) as pot"));
    });
    QVERIFY(QFile::remove(root + QStringLiteral("/code/zarade/funkcije.zar_regres.sql")));
    // A file moved to another folder: the firm policies that call its function stay.
    const QString policies = QStringLiteral("select count(*)::text from pg_policies;");
    const QStringList policiesBefore = rows(c, policies);
    QVERIFY(QFile::rename(root + QStringLiteral("/code/bezbednost/zastita.uslov_sve_firme.sql"),
                          root + QStringLiteral("/code/osnova/zastita.uslov_sve_firme.sql")));

    r = upgrade(db, root);
    QVERIFY2(r.code == 0, qPrintable(r.output));
    QVERIFY2(r.output.contains(u"applied code/osnova/funkcije.eom.sql")
                 && !r.output.contains(u"applied code/osnova/funkcije.jmbg_check.sql"),
             qPrintable(r.output));
    QCOMPARE(rows(c, QStringLiteral("select funkcije.eom(date '2025-05-05')::text;")),
             QStringList{QStringLiteral("2001-02-03")});
    QCOMPARE(rows(c, QStringLiteral("select (to_regprocedure('funkcije.eoy(date)') is null)::text "
                                    "|| funkcije.eoy(date '2025-05-05', 1)::text;")),
             QStringList{QStringLiteral("true2026-01-01")});
    QCOMPARE(rows(c, QStringLiteral(
                         "select (count(*) = 0)::text from pg_proc where proname = 'zar_regres';")),
             QStringList{QStringLiteral("true")});
    QVERIFY2(!r.output.contains(u"dropping function zastita.uslov_sve_firme"),
             qPrintable(r.output));
    QCOMPARE(rows(c, policies), policiesBefore);
    const QStringList years = rows(c, QStringLiteral("select nspname from pg_namespace where nspname ~ '^posl([0-9]{4})?$' order by 1;"));
    QVERIFY(years.size() >= 3);
    for (const QString &year : years) {
        QCOMPARE(rows(c, QStringLiteral("select count(*)::text || format_type(min(a.atttypid), min(a.atttypmod)) "
                                        "from pg_class v left join pg_attribute a on a.attrelid = v.oid and a.attname = 'pot' "
                                        "and v.relname = 'vw_robno_promet' where v.relkind = 'v' and v.relname in "
                                        "('vw_robno_promet', 'vw_robno_kartica') and v.relnamespace = '%1'::regnamespace;")
                             .arg(year)),
                 QStringList{QStringLiteral("2numeric(16,2)")});
    }
    // Nothing is left to do the second time.
    r = upgrade(db, root);
    QVERIFY2(r.code == 0 && !r.output.contains(u"applied") && !r.output.contains(u"dropping"), qPrintable(r.output));

    // A year opened later (as the year's opening makes it) has the views and triggers the code made.
    const QStringList newest = rows(c, QStringLiteral("select max(godina)::text from public.godina;"));
    QCOMPARE(newest.size(), 1);
    const QString next = QStringLiteral("posl%1").arg(newest.first().toInt() + 1);
    QVERIFY(c->exec(QStringLiteral("do $$ begin create schema %1; execute replace(funkcije.get_table_ddl('posl%2', null), "
                                   "'posl%2', '%1'); end $$;")
                        .arg(next, newest.first()),
                    false)
                .ok);
    const QString objects = QStringLiteral(
        "select string_agg(x, ',' order by x) from (select 'trigger ' || t.tgname || ' on ' || k.relname as x "
        "from pg_trigger t join pg_class k on k.oid = t.tgrelid where k.relnamespace = '%1'::regnamespace "
        "and not t.tgisinternal union all select 'view ' || relname || ' ' || pg_get_viewdef(oid) from pg_class "
        "where relkind = 'v' and relnamespace = '%1'::regnamespace) o;");
    const QString made = rows(c, objects.arg(next)).value(0);
    QVERIFY(made.contains(u"vw_robno_kartica"));
    QCOMPARE(made, rows(c, objects.arg(QStringLiteral("posl"))).value(0).replace(QLatin1String("posl."), next + u'.'));
}

// A policy function whose return type changes is dropped and made again through the upgrade:
// the policies the drop took along are made again, the function is the owner's and a limited
// user's login still works under them. A change the policies cannot take, or a drop that would
// take a view no code file makes, stops the upgrade with the objects named and changes nothing.
void tst_Zpvdb::dropsTakeNothingAlong()
{
    QTemporaryDir tmp;
    const QString root = copySql(tmp, [](const QString &) { return true; });
    const QString db = dbName("drops");
    m_databases << db;
    Run r = createFrom(db, root, {QStringLiteral("--demo")});
    QVERIFY2(r.code == 0, qPrintable(r.output));
    auto c = superuser(db);
    QVERIFY(c);
    const QString file =
        root + QStringLiteral("/code/bezbednost/zastita.uslov_moduli_zabranjeni.sql");
    const auto returns = [&](const QString &from, const QString &to) {
        // (the function's own check below tells whether the type was there to change)
        rewriteFile(file, [&](QString text) -> QString {
            return text.replace(u" returns " + from + u'\n', u" returns " + to + u'\n');
        });
    };
    // Names, tables and kinds of every policy (a re-made expression may read a cast more).
    const QString policies =
        QStringLiteral("select count(*)::text || ' ' || md5(string_agg(schemaname || '.' || "
                       "tablename || ' ' || policyname || ' ' "
                       "|| permissive || ' ' || cmd || ' ' || roles::text, ',' order by "
                       "schemaname, tablename, policyname)) "
                       "from pg_policies;");
    const QString onTheFunction = QStringLiteral(
        "select count(*)::text from pg_policies where qual ~ 'uslov_moduli_zabranjeni' "
        "and with_check ~ 'uslov_moduli_zabranjeni';");
    const QString function = QStringLiteral(
        "select pg_get_userbyid(proowner)::text || ' ' || prorettype::regtype::text from pg_proc "
        "where oid = 'zastita.uslov_moduli_zabranjeni()'::regprocedure;");
    const QStringList before = rows(c, policies);
    const QStringList modular = rows(c, onTheFunction);
    QVERIFY2(modular.value(0).toInt() > 30,
             qPrintable(modular.join(u' '))); // every module table's rule

    // Left to another role (as a faulty upgrade could leave it), the function comes back to the
    // owner: else its file would be refused, and every login with it.
    QVERIFY(c->exec(QStringLiteral(
                        "alter function zastita.uslov_moduli_zabranjeni() owner to current_user;"),
                    false)
                .ok);
    appendTo(root + QStringLiteral("/server/998_moduli.sql"),
             "create domain zastita.moduli as text[];\n");
    returns(QStringLiteral("text[]"), QStringLiteral("zastita.moduli"));
    r = upgrade(db, root);
    QVERIFY2(r.code == 0, qPrintable(r.output));
    QCOMPARE(rows(c, policies), before);
    QCOMPARE(rows(c, onTheFunction), modular);
    QCOMPARE(rows(c, function), QStringList{QStringLiteral("zpv_vlasnik zastita.moduli")});
    // KOMERC, refused the employees' register, logs in and sees none of its rows.
    auto komerc = TPostGre::create();
    QVERIFY(komerc->connect(
        {{QStringLiteral("dbname"), db}, {QStringLiteral("user"), QStringLiteral("zpv")}}));
    const ExecOutcome in =
        login::checkPassword(*komerc, QStringLiteral("sifra"), QStringLiteral("KOMERC"),
                             QStringLiteral("komerc"), false);
    QVERIFY2(in.ok && in.result && in.result->rows() == 1, qPrintable(in.message));
    QCOMPARE(rows(komerc, QStringLiteral("select count(*)::text from root.radnici;")),
             QStringList{QStringLiteral("0")});
    QVERIFY(rows(c, QStringLiteral("select count(*)::text from root.radnici;")).value(0).toInt() >
            0);
    komerc->disconnect();

    // A type the policies' expressions cannot compare: named, and the database as it was.
    returns(QStringLiteral("zastita.moduli"), QStringLiteral("boolean"));
    r = upgrade(db, root);
    QCOMPARE(r.code, 1);
    QVERIFY2(r.output.contains(u"policy zastita_modul on root.radnici") &&
                 r.output.contains(u"cannot be made again"),
             qPrintable(r.output));
    QCOMPARE(rows(c, function), QStringList{QStringLiteral("zpv_vlasnik zastita.moduli")});
    QCOMPARE(rows(c, policies), before);
    // A view a versioned file made over the function is not made again by any file: named.
    returns(QStringLiteral("boolean"), QStringLiteral("zastita.moduli"));
    appendTo(root + QStringLiteral("/server/999_pogled.sql"),
             "create view root.t_moduli as select zastita.uslov_moduli_zabranjeni() as m;\n");
    r = upgrade(db, root);
    QVERIFY2(r.code == 0, qPrintable(r.output));
    returns(QStringLiteral("zastita.moduli"), QStringLiteral("text[]"));
    r = upgrade(db, root);
    QCOMPARE(r.code, 1);
    QVERIFY2(r.output.contains(u"view root.t_moduli"), qPrintable(r.output));
    QCOMPARE(rows(c, function), QStringList{QStringLiteral("zpv_vlasnik zastita.moduli")});
    QCOMPARE(rows(c, QStringLiteral("select (to_regclass('root.t_moduli') is not null)::text;")),
             QStringList{QStringLiteral("true")});
    QCOMPARE(rows(c, policies), before);
}

// Every function, procedure, view and trigger of a new database is defined in exactly one
// file of db/code, every such file defines an object the database has, each file is named by
// its object, and a function's file says why the function is there.
void tst_Zpvdb::everyObjectHasOneCodeFile()
{
    const QString db = dbName("objects");
    m_databases << db;
    const Run r = createFrom(db, fullSql);
    QVERIFY2(r.code == 0, qPrintable(r.output));
    auto c = superuser(db);
    QStringList inDatabase = rows(c, QStringLiteral(R"(
        select case p.prokind when 'p' then 'procedure ' else 'function ' end || p.oid::regprocedure::text
          from pg_proc p join pg_namespace n on n.oid = p.pronamespace
         where n.nspname not in ('pg_catalog', 'information_schema') and n.nspname !~ '^posl[0-9]{4}$'
           and not exists (select 1 from pg_depend d where d.classid = 'pg_proc'::regclass
                            and d.objid = p.oid and d.deptype = 'e')
        union all
        select 'view ' || case n.nspname when 'posl' then '@SHEMA' else n.nspname end || '.' || c.relname
          from pg_class c join pg_namespace n on n.oid = c.relnamespace
         where c.relkind = 'v' and n.nspname not in ('pg_catalog', 'information_schema')
           and n.nspname !~ '^posl[0-9]{4}$'
        union all
        select 'trigger ' || t.tgname || ' on ' || case n.nspname when 'posl' then '@SHEMA' else n.nspname end
               || '.' || c.relname
          from pg_trigger t join pg_class c on c.oid = t.tgrelid join pg_namespace n on n.oid = c.relnamespace
         where not t.tgisinternal and n.nspname !~ '^posl[0-9]{4}$')"));
    QVERIFY(inDatabase.size() > 300);
    QStringList inFiles;
    QList<std::pair<QString, QString>> named; // file name, object
    QStringList unexplained;
    QDirIterator it(fullSql + QStringLiteral("/code"), {QStringLiteral("*.sql")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
        QStringList objects;
        for (const QString &line : lines) {
            if (line.startsWith(QLatin1String("-- zpvdb: ")) && line != QLatin1String("-- zpvdb: superuser"))
                objects << line.mid(10).trimmed();
        }
        QVERIFY2(objects.size() == 1, qPrintable(f.fileName()));
        inFiles << objects.first();
        named.append({it.fileName(), objects.first()});
        // A function's file says what it is for above its definition.
        if (!objects.first().startsWith(QLatin1String("view ")) &&
            !objects.first().startsWith(QLatin1String("trigger "))) {
            const auto said = std::find_if(lines.cbegin(), lines.cend(), [](const QString &line) {
                return line.startsWith(QLatin1String("create")) ||
                       (line.startsWith(QLatin1String("--")) &&
                        !line.startsWith(QLatin1String("-- zpvdb:")));
            });
            if (said == lines.cend() || !said->startsWith(QLatin1String("--")))
                unexplained << it.fileName();
        }
    }
    inDatabase.sort();
    inFiles.sort();
    QCOMPARE(inFiles, inDatabase);

    QHash<QString, int> forms;
    for (const QString &object : std::as_const(inFiles)) {
        if (!object.startsWith(QLatin1String("view ")) &&
            !object.startsWith(QLatin1String("trigger ")))
            ++forms[object.left(object.indexOf(u'('))];
    }
    QStringList misnamed;
    for (const auto &[file, object] : std::as_const(named)) {
        const QString expected =
            codeFileName(object, forms.value(object.left(object.indexOf(u'('))) > 1);
        if (file != expected)
            misnamed << QStringLiteral("%1 (%2) should be %3").arg(file, object, expected);
    }
    QVERIFY2(misnamed.isEmpty(), qPrintable(misnamed.join(u'\n')));
    QVERIFY2(unexplained.isEmpty(), qPrintable(QStringLiteral("no comment above the definition: ") +
                                               unexplained.join(QStringLiteral(", "))));
}

void tst_Zpvdb::demoIsMadeAgainWhenItsUpgradeIsRefused_data()
{
    QTest::addColumn<QString>("spoil");
    QTest::addColumn<QString>("said");
    QTest::newRow("landed file changed since")
        << QStringLiteral("update zpvdb.fajl set kontrolni_zbir = 'staro' where ime = '150_dokument.sql';")
        << QStringLiteral("changed after they were applied: server/150_dokument.sql");
    QTest::newRow("made before upgrades were recorded")
        << QStringLiteral("drop schema zpvdb cascade;") << QStringLiteral("no record of the files");
    QTest::newRow("nothing refused") << QString() << QString();
}

void tst_Zpvdb::demoIsMadeAgainWhenItsUpgradeIsRefused()
{
    QFETCH(QString, spoil);
    QFETCH(QString, said);
    const QString db = dbName("demoagain");
    m_databases << db;
    Run r = createFrom(db, fullSql, {QStringLiteral("--demo")});
    QVERIFY2(r.code == 0, qPrintable(r.output));
    auto c = superuser(db);
    QVERIFY(c);
    // A row the demo files never make tells whether the database was made again.
    QVERIFY(c->exec(QStringLiteral("insert into root.korisnik_grupa (sifra, naziv, status) "
                                   "values ('777', 'Trag', true);"),
                    false)
                .ok);
    if (!spoil.isEmpty())
        QVERIFY(c->exec(spoil, false).ok);
    c->disconnect();

    r = demoDatabase(db);
    QVERIFY2(r.code == 0, qPrintable(r.output));
    const bool remade = !spoil.isEmpty();
    QVERIFY2(r.output.contains(said), qPrintable(r.output));
    QCOMPARE(r.output.contains(QStringLiteral("making the demo database %1 again").arg(db)), remade);
    c = superuser(db);
    QCOMPARE(rows(c, QStringLiteral("select count(*)::text from root.korisnik_grupa where sifra = '777';")),
             QStringList{remade ? QStringLiteral("0") : QStringLiteral("1")});
    QCOMPARE(rows(c, QStringLiteral("select bool_and(demo)::text from zpvdb.baza;")),
             QStringList{QStringLiteral("true")});
    // Made again, it is up to date: the next upgrade has nothing to do.
    r = upgrade(db, fullSql);
    QVERIFY2(r.code == 0 && !r.output.contains(u"applying"), qPrintable(r.output));
}

// Another workstation's role keeps its password when this password file has no line for it.
void tst_Zpvdb::existingRoleKeepsItsPassword()
{
    QTemporaryDir tmp;
    const QString passFile = tmp.path() + QStringLiteral("/pgpass");
    QVERIFY(QFile::copy(qEnvironmentVariable("PGPASSFILE"), passFile));
    QFile::setPermissions(passFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString db = dbName("otherrole");
    m_databases << db;
    const Run r = zpvdb({QStringLiteral("create"), QStringLiteral("--replace"), QStringLiteral("--name"),
                         db, QStringLiteral("--user"), m_role},
                        passFile);
    QCOMPARE(r.code, 1);
    QVERIFY2(r.output.contains(QStringLiteral("Add the line")) && r.output.contains(passFile)
                 && r.output.contains(u':' + m_role + u':'),
             qPrintable(r.output));
    // The password still opens the server (the cluster keeps the role out of its own database).
    auto probe = TPostGre::create();
    QVERIFY2(probe->connect({{QStringLiteral("dbname"), QStringLiteral("postgres")},
                             {QStringLiteral("user"), m_role},
                             {QStringLiteral("password"), m_rolePassword}})
                 || probe->lastError().value(1).contains(u"permission denied for database"),
             qPrintable(probe->lastError().value(1)));
    QFile f(passFile);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(!f.readAll().contains(m_role.toUtf8()));
    QCOMPARE(rows(m_admin, QStringLiteral("select count(*)::text from pg_database where datname = '%1';")
                               .arg(db)),
             QStringList{QStringLiteral("0")});
}

// A database made by the tool opens only for its own role (and superusers).
void tst_Zpvdb::onlyTheOwnRoleConnects()
{
    const QString db = dbName("connect");
    const QString clone = dbName("connectclone");
    m_databases << db << clone;
    Run r = createFrom(db, fullSql);
    QVERIFY2(r.code == 0, qPrintable(r.output));
    r = zpvdb({QStringLiteral("clone"), QStringLiteral("--replace"), QStringLiteral("--from"), db,
               QStringLiteral("--name"), clone});
    QVERIFY2(r.code == 0, qPrintable(r.output));
    for (const QString &name : {db, clone}) {
        auto own = TPostGre::create();
        QVERIFY(own->connect({{QStringLiteral("dbname"), name}, {QStringLiteral("user"), QStringLiteral("zpv")}}));
        auto other = TPostGre::create();
        QVERIFY(!other->connect({{QStringLiteral("dbname"), name},
                                 {QStringLiteral("user"), m_role},
                                 {QStringLiteral("password"), m_rolePassword}}));
        QVERIFY2(other->lastError().value(1).contains(u"permission denied"),
                 qPrintable(other->lastError().value(1)));
        // the role's settings in the database, a copy's too
        QCOMPARE(
            rows(own, QStringLiteral(
                          "select current_setting('idle_in_transaction_session_timeout') || ' ' "
                          "|| current_setting('log_parameter_max_length');")),
            QStringList{QStringLiteral("30s 0")});
    }
    // The workstations' role owns nothing there and may make nothing: no schema object, no
    // temporary table; the owner role owns the database.
    auto c = superuser(db);
    QCOMPARE(rows(c, QStringLiteral(
                         "select (select count(*) from pg_class where relowner = 'zpv'::regrole) "
                         "+ (select count(*) from pg_namespace where nspowner = 'zpv'::regrole) "
                         "+ (select count(*) from pg_proc where proowner = 'zpv'::regrole) "
                         "|| ' ' || pg_get_userbyid(datdba) || ' ' "
                         "|| has_database_privilege('zpv', current_database(), 'temporary') || ' ' "
                         "|| has_database_privilege('zpv', current_database(), 'create') || ' ' "
                         "|| (select bool_or(has_schema_privilege('zpv', nspname, 'create')) "
                         "    from pg_namespace where nspname in ('root', 'funkcije', 'public', 'posl')) "
                         "from pg_database where datname = current_database();")),
             QStringList{QStringLiteral("0 zpv_vlasnik false false false")});
}

QTEST_GUILESS_MAIN(tst_Zpvdb)
#include "tst_zpvdb.moc"
