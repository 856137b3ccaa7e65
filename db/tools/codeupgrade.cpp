#include "db/tools/codeupgrade.h"

#include "db/tools/toolsupport.h"
#include "db/tresult.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace zpv::tools {

namespace {

const char *const recordTableSql = R"(
create table if not exists zpvdb.kod (
    ime            text primary key,
    kontrolni_zbir text not null,
    objekat        text not null,
    primenjen      timestamptz not null default now()
);)";

struct CodeFile
{
    QString name; // relative to the folder: "robno/posl.vw_lager.sql"
    QString text;
    QString checksum;
    QString kind;     // function, procedure, view, trigger
    QString identity; // "funkcije.x(text)", "root.v", "name on root.t"; "@SHEMA" for the years
    bool superuser = false;

    QString object() const { return kind + u' ' + identity; }
    bool perYear() const { return identity.contains(QLatin1String("@SHEMA")); }
};

const QStringList kinds{QStringLiteral("function"), QStringLiteral("procedure"),
                        QStringLiteral("view"), QStringLiteral("trigger")};

// The header: "-- zpvdb: <kind> <identity>", after an optional "-- zpvdb: superuser".
bool parseHeader(CodeFile &file, QString &error)
{
    for (const QString &line : file.text.split(u'\n')) {
        if (!line.startsWith(QLatin1String("-- zpvdb: ")))
            break;
        const QString rest = line.mid(10).trimmed();
        if (rest == u"superuser") {
            file.superuser = true;
            continue;
        }
        const qsizetype space = rest.indexOf(u' ');
        if (space > 0 && kinds.contains(rest.left(space))) {
            file.kind = rest.left(space);
            file.identity = rest.mid(space + 1).trimmed();
            return true;
        }
    }
    error = QStringLiteral("%1 has no line \"-- zpvdb: <function|procedure|view|trigger> <name>\"")
                .arg(file.name);
    return false;
}

bool readCode(const QString &root, QList<CodeFile> &out, QString &error)
{
    if (!QDir(root).exists())
        return true;
    QStringList names;
    QDirIterator it(root, {QStringLiteral("*.sql")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(root).relativeFilePath(it.next());
    names.sort();
    QSet<QString> objects;
    for (const QString &name : std::as_const(names)) {
        QFile f(root + u'/' + name);
        if (!f.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("cannot read %1").arg(f.fileName());
            return false;
        }
        QByteArray bytes = f.readAll();
        bytes.replace("\r\n", "\n");
        CodeFile file;
        file.name = name;
        file.text = QString::fromUtf8(bytes);
        file.checksum = QString::fromLatin1(
            QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
        if (!parseHeader(file, error))
            return false;
        if (objects.contains(file.object())) {
            error = QStringLiteral("%1 defines %2, which another file defines too")
                        .arg(name, file.object());
            return false;
        }
        objects.insert(file.object());
        out << file;
    }
    return true;
}

QString quoteLiteral(const QString &text)
{
    QString t = text;
    return u'\'' + t.replace(u'\'', QLatin1String("''")) + u'\'';
}

// "name on schema.table" -> (name, schema.table)
std::pair<QString, QString> triggerParts(const QString &identity)
{
    const qsizetype on = identity.indexOf(QLatin1String(" on "));
    return {identity.left(on).trimmed(), identity.mid(on + 4).trimmed()};
}

QString dropSql(const QString &kind, const QString &identity)
{
    if (kind == u"trigger") {
        const auto [name, table] = triggerParts(identity);
        // The table may be gone already (a versioned file dropped it).
        return QStringLiteral("do $zpvdb$ begin if pg_catalog.to_regclass(%1) is not null then "
                              "drop trigger if exists %2 on %3; end if; end $zpvdb$;")
            .arg(quoteLiteral(table), name, table);
    }
    return QStringLiteral("drop %1 if exists %2 cascade;").arg(kind, identity);
}

QString existsSql(const QString &kind, const QString &identity)
{
    if (kind == u"trigger") {
        const auto [name, table] = triggerParts(identity);
        return QStringLiteral("exists (select 1 from pg_catalog.pg_trigger where tgname = %1 "
                              "and tgrelid = pg_catalog.to_regclass(%2))")
            .arg(quoteLiteral(name), quoteLiteral(table));
    }
    if (kind == u"view")
        return QStringLiteral("pg_catalog.to_regclass(%1) is not null").arg(quoteLiteral(identity));
    return QStringLiteral("pg_catalog.to_regprocedure(%1) is not null").arg(quoteLiteral(identity));
}

class CodeRun
{
public:
    CodeRun(std::shared_ptr<TPostGre> conn, QString role, QString owner)
        : m_conn(std::move(conn))
        , m_role(std::move(role))
        , m_owner(std::move(owner))
    {}

    bool run(const QList<CodeFile> &files, bool all);
    bool applyNeeded(const QList<CodeFile> &files);

private:
    bool exec(const QString &sql, QString *error = nullptr, QString *state = nullptr);
    bool readYears();
    bool readRecorded();
    QStringList instances(const QString &text, bool perYear) const;
    QStringList objectInstances(const QString &identity) const;
    bool dropObject(const QString &kind, const QString &identity);
    bool present(const CodeFile &file, bool &yes);
    bool applyOne(const CodeFile &file, QString &error);
    bool asOwner(bool superuser)
    {
        return exec(
            superuser ? QStringLiteral("reset role;")
                      : QStringLiteral("set local role %1;").arg(m_conn->quoteIdentifier(m_owner)));
    }
    bool record(const CodeFile &file);
    bool keepYearTexts(const QList<const CodeFile *> &order);

    std::shared_ptr<TPostGre> m_conn;
    QString m_role;
    QString m_owner;
    QStringList m_years;
    QHash<QString, std::pair<QString, QString>> m_recorded; // name -> (checksum, object)
};

bool CodeRun::exec(const QString &sql, QString *error, QString *state)
{
    const ExecOutcome out = m_conn->exec(sql, false);
    if (out.result)
        out.result->destroy();
    if (!out.ok) {
        if (error)
            *error = out.message.trimmed();
        else
            say(out.message.trimmed());
        if (state)
            *state = out.sqlState;
    }
    return out.ok;
}

bool CodeRun::readYears()
{
    const ExecOutcome r = m_conn->exec(
        QStringLiteral("select nspname from pg_catalog.pg_namespace where nspname = 'posl' "
                       "or nspname ~ '^posl[0-9]{4}$' order by 1;"),
        false);
    if (!r.ok || !r.result) {
        say(r.message.trimmed());
        return false;
    }
    for (int i = 0; i < r.result->rows(); ++i)
        m_years << r.result->cell(i, 0).text();
    r.result->destroy();
    return true;
}

bool CodeRun::readRecorded()
{
    const ExecOutcome r =
        m_conn->exec(QStringLiteral("select ime, kontrolni_zbir, objekat from zpvdb.kod;"), false);
    if (!r.ok || !r.result) {
        say(r.message.trimmed());
        return false;
    }
    for (int i = 0; i < r.result->rows(); ++i)
        m_recorded.insert(r.result->cell(i, 0).text(),
                          {r.result->cell(i, 1).text(), r.result->cell(i, 2).text()});
    r.result->destroy();
    return true;
}

// The workstation role stands as @ULOGA in the grant lines; a year object's text is made once
// for every year schema, with @SHEMA as its name. Function bodies keep both words as written.
static QString withRole(const QString &text, const QString &role)
{
    QStringList lines = text.split(u'\n');
    for (QString &line : lines) {
        if (line.startsWith(QLatin1String("grant ")) || line.startsWith(QLatin1String("revoke ")))
            line.replace(QLatin1String("@ULOGA"), role);
    }
    return lines.join(u'\n');
}

QStringList CodeRun::instances(const QString &text, bool perYear) const
{
    const QString t = withRole(text, m_conn->quoteIdentifier(m_role));
    if (!perYear)
        return {t};
    QStringList out;
    for (const QString &year : m_years)
        out << QString(t).replace(QLatin1String("@SHEMA"), m_conn->quoteIdentifier(year));
    return out;
}

QStringList CodeRun::objectInstances(const QString &identity) const
{
    return instances(identity, identity.contains(QLatin1String("@SHEMA")));
}

bool CodeRun::dropObject(const QString &kind, const QString &identity)
{
    for (const QString &id : objectInstances(identity)) {
        if (!exec(dropSql(kind, id)))
            return false;
    }
    return true;
}

bool CodeRun::present(const CodeFile &file, bool &yes)
{
    QStringList checks;
    for (const QString &id : objectInstances(file.identity))
        checks << existsSql(file.kind, id);
    const ExecOutcome r = m_conn->exec(
        QStringLiteral("select (%1)::text;").arg(checks.join(QLatin1String(" and "))), false);
    if (!r.ok || !r.result) {
        say(r.message.trimmed());
        return false;
    }
    yes = r.result->rows() > 0 && r.result->cell(0, 0).text() == u"true";
    r.result->destroy();
    return true;
}

// One file inside a savepoint; a definition the server cannot replace in place (another
// return type, other view columns) is dropped and made again.
bool CodeRun::applyOne(const CodeFile &file, QString &error)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!exec(QStringLiteral("savepoint kod;")))
            return false;
        QString state;
        bool ok = asOwner(file.superuser);
        for (const QString &text : instances(file.text, file.perYear())) {
            if (ok)
                ok = exec(text, &error, &state);
        }
        if (ok)
            return exec(QStringLiteral("reset role; release savepoint kod;"));
        if (!exec(QStringLiteral("rollback to savepoint kod; reset role;")))
            return false;
        const bool replaceable = state == u"42P13" || state == u"42P16";
        if (attempt > 0 || !replaceable)
            return false;
        if (!exec(QStringLiteral("savepoint kod;")) || !asOwner(file.superuser) ||
            !dropObject(file.kind, file.identity) ||
            !exec(QStringLiteral("reset role; release savepoint kod;")))
            return false;
    }
    return false;
}

bool CodeRun::record(const CodeFile &file)
{
    return m_conn
        ->execParams(
            QStringLiteral(
                "insert into zpvdb.kod (ime, kontrolni_zbir, objekat) values ($1, $2, $3) "
                "on conflict (ime) do update set kontrolni_zbir = excluded.kontrolni_zbir, "
                "objekat = excluded.objekat, primenjen = now();"),
            {file.name, file.checksum, file.object()}, false)
        .ok;
}

// The year schemas' views and triggers, in the order they were made, for a year opened later.
bool CodeRun::keepYearTexts(const QList<const CodeFile *> &order)
{
    bool ok = false;
    const bool kept =
        queryText(m_conn,
                  QStringLiteral("select (to_regclass('zastita.kod_godine') is not null)::text;"),
                  {}, &ok) == u"true";
    if (!ok)
        return false;
    if (!kept)
        return true;
    if (!exec(QStringLiteral("delete from zastita.kod_godine;")))
        return false;
    // A view after the views it reads (as the model year has them), the triggers last.
    const ExecOutcome depth = m_conn->exec(QStringLiteral(R"(
        with recursive d (oid, relname, depth) as (
            select c.oid, c.relname, 0 from pg_catalog.pg_class c
             where c.relnamespace = 'posl'::regnamespace and c.relkind = 'v'
            union all
            select v.oid, v.relname, d.depth + 1
              from d join pg_catalog.pg_depend p on p.refobjid = d.oid
              join pg_catalog.pg_rewrite r on r.oid = p.objid
              join pg_catalog.pg_class v on v.oid = r.ev_class
             where v.oid <> d.oid and v.relkind = 'v' and v.relnamespace = 'posl'::regnamespace)
        select relname, max(depth) from d group by relname;)"),
                                           false);
    if (!depth.ok || !depth.result) {
        say(depth.message.trimmed());
        return false;
    }
    QHash<QString, int> depths;
    for (int i = 0; i < depth.result->rows(); ++i)
        depths.insert(depth.result->cell(i, 0).text(), depth.result->cell(i, 1).text().toInt());
    depth.result->destroy();
    QList<const CodeFile *> sorted;
    for (const CodeFile *file : order) {
        if (file->perYear())
            sorted << file;
    }
    const auto rank = [&](const CodeFile *f) {
        return f->kind == u"view" ? depths.value(f->identity.section(u'.', 1), 0) : 1000;
    };
    std::stable_sort(sorted.begin(), sorted.end(), [&](const CodeFile *a, const CodeFile *b) {
        return rank(a) != rank(b) ? rank(a) < rank(b) : a->name < b->name;
    });
    int n = 0;
    for (const CodeFile *file : std::as_const(sorted)) {
        const QString text = withRole(file->text, m_conn->quoteIdentifier(m_role));
        if (!m_conn
                 ->execParams(
                     QStringLiteral("insert into zastita.kod_godine (ime, redosled, tekst) "
                                    "values ($1, $2::int, $3);"),
                     {file->name, QString::number(++n), text}, false)
                 .ok) {
            say(QStringLiteral("cannot keep the year text of %1").arg(file->name));
            return false;
        }
    }
    return true;
}

bool CodeRun::run(const QList<CodeFile> &files, bool all)
{
    if (!exec(QString::fromLatin1(recordTableSql)) || !readYears() || !readRecorded())
        return false;
    QHash<QString, const CodeFile *> byName;
    QSet<QString> objects;
    for (const CodeFile &f : files) {
        byName.insert(f.name, &f);
        objects.insert(f.object());
    }

    QList<const CodeFile *> pending;
    for (const CodeFile &f : files) {
        const auto it = m_recorded.constFind(f.name);
        if (all || it == m_recorded.cend() || it->first != f.checksum)
            pending << &f;
    }
    QStringList gone;
    QStringList moved; // renamed or moved: another file names the object now
    for (auto it = m_recorded.cbegin(); it != m_recorded.cend(); ++it) {
        if (!byName.contains(it.key()))
            (objects.contains(it->second) ? moved : gone) << it.key();
    }
    gone.sort();
    if (pending.isEmpty() && gone.isEmpty())
        return true;

    if (!exec(QStringLiteral("begin; set local check_function_bodies = off;")))
        return false;
    const auto fail = [&] {
        exec(QStringLiteral("rollback;"));
        return false;
    };
    // A moved file's object is replaced in place by its new file, so what depends on it (a
    // policy, a column default) stays: only the old record goes.
    for (const QString &name : std::as_const(moved)) {
        if (!m_conn
                 ->execParams(QStringLiteral("delete from zpvdb.kod where ime = $1;"), {name},
                              false)
                 .ok)
            return fail();
    }
    // Removed files drop their objects; a file that now names another object (a changed
    // signature) drops the one it named before.
    for (const QString &name : std::as_const(gone)) {
        const QString object = m_recorded.value(name).second;
        say(QStringLiteral("dropping %1 (%2 is gone)").arg(object, name));
        const qsizetype space = object.indexOf(u' ');
        if (!asOwner(false) || !dropObject(object.left(space), object.mid(space + 1)) ||
            !exec(QStringLiteral("reset role;")) ||
            !m_conn
                 ->execParams(QStringLiteral("delete from zpvdb.kod where ime = $1;"), {name},
                              false)
                 .ok)
            return fail();
    }
    for (const CodeFile *f : std::as_const(pending)) {
        const auto it = m_recorded.constFind(f->name);
        if (it == m_recorded.cend() || it->second == f->object() || objects.contains(it->second))
            continue;
        const qsizetype space = it->second.indexOf(u' ');
        if (!asOwner(f->superuser) ||
            !dropObject(it->second.left(space), it->second.mid(space + 1)) ||
            !exec(QStringLiteral("reset role;")))
            return fail();
    }

    // Dependency order by trial: what fails for want of another object waits for a later pass.
    QList<const CodeFile *> order;
    QHash<QString, QString> errors;
    for (int round = 0; round < 4 && !pending.isEmpty(); ++round) {
        bool progress = true;
        while (progress && !pending.isEmpty()) {
            progress = false;
            QList<const CodeFile *> waiting;
            for (const CodeFile *f : std::as_const(pending)) {
                QString error;
                if (applyOne(*f, error)) {
                    if (!record(*f))
                        return fail();
                    order.removeAll(f);
                    order << f;
                    errors.remove(f->name);
                    progress = true;
                } else {
                    errors.insert(f->name, error);
                    waiting << f;
                }
            }
            pending = waiting;
        }
        if (!pending.isEmpty())
            break;
        // A drop with cascade may have taken dependants along: they are made again.
        for (const CodeFile &f : files) {
            bool yes = false;
            if (!present(f, yes))
                return fail();
            if (!yes)
                pending << &f;
        }
    }
    if (!pending.isEmpty()) {
        for (const CodeFile *f : std::as_const(pending))
            say(QStringLiteral("db/code/%1 not applied: %2")
                    .arg(f->name, errors.value(f->name, QStringLiteral("its object is missing"))));
        return fail();
    }
    // The year texts in the order of the files made last (all of them after a full run).
    QList<const CodeFile *> yearOrder;
    if (order.size() != files.size()) {
        for (const CodeFile &f : files) {
            if (!order.contains(&f))
                yearOrder << &f;
        }
    }
    yearOrder << order;
    if (!keepYearTexts(yearOrder))
        return fail();
    if (!exec(QStringLiteral("commit;")))
        return fail();
    for (const CodeFile *f : std::as_const(order))
        say(QStringLiteral("applied code/%1").arg(f->name));
    return true;
}

bool CodeRun::applyNeeded(const QList<CodeFile> &files)
{
    if (!exec(QString::fromLatin1(recordTableSql)) || !readYears() ||
        !exec(QStringLiteral("set local check_function_bodies = off;")))
        return false;
    for (const CodeFile &f : files) {
        QString error;
        if (!applyOne(f, error) || !record(f)) {
            say(QStringLiteral("db/code/%1 not applied: %2").arg(f.name, error));
            return false;
        }
    }
    return exec(QStringLiteral("set local check_function_bodies = on;"));
}

} // namespace

bool applyNeededCode(const std::shared_ptr<TPostGre> &conn, const QString &role,
                     const QString &owner, const QString &codeRoot, const QStringList &names)
{
    QList<CodeFile> files;
    QString error;
    if (!readCode(codeRoot, files, error)) {
        say(error);
        return false;
    }
    QList<CodeFile> needed;
    for (const QString &name : names) {
        const auto it = std::find_if(files.cbegin(), files.cend(),
                                     [&](const CodeFile &f) { return f.name == name; });
        if (it == files.cend()) {
            say(QStringLiteral("the needed code file %1 is not in db/code").arg(name));
            return false;
        }
        needed << *it;
    }
    return CodeRun(conn, role, owner).applyNeeded(needed);
}

bool upgradeCode(const std::shared_ptr<TPostGre> &conn, const QString &role, const QString &owner,
                 const QString &codeRoot, bool all)
{
    QList<CodeFile> files;
    QString error;
    if (!readCode(codeRoot, files, error)) {
        say(error);
        return false;
    }
    if (files.isEmpty() && !QDir(codeRoot).exists())
        return true;
    CodeRun run(conn, role, owner);
    const bool ok = run.run(files, all);
    execOk(conn, QStringLiteral("reset all;"));
    return ok;
}

bool codeObjects(const QString &codeRoot, QList<std::pair<QString, QString>> &out, QString &error)
{
    QList<CodeFile> files;
    if (!readCode(codeRoot, files, error))
        return false;
    for (const CodeFile &f : std::as_const(files))
        out << std::pair{f.name, f.object()};
    return true;
}

} // namespace zpv::tools
