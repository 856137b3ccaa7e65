#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMultiMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

// The map and the READMEs beside the code are where a newcomer looks first: every module has
// its README, every server file is named in some README or document, and every versioned file
// or module a document names exists, so neither a new file nor a removed one goes unnoticed;
// the module index lists each module's own files, and the history of the versioned files is
// named as history, never given as a live function's body.
class tst_DocsNamed : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyModuleHasItsReadme();
    void everyServerFileIsNamed();
    void namedFilesExist();
    void theIndexNamesTheCalls();
    void theIndexNamesTheServerFiles();
    void historyIsCurrent();
    void liveCodeIsNotSentToHistory();

private:
    QDir m_root;
    QString m_docs; // every README and every document of docs/, one after another
    QStringList m_docFiles;
};

namespace {

QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QStringList entries(const QDir &dir, const QStringList &filters, QDir::Filters kind)
{
    return dir.entryList(filters, kind | QDir::NoDotAndDotDot, QDir::Name);
}

// A file name counts as named only as a whole name: "10_a.sql" is not named by "110_a.sql".
bool namesFile(const QString &text, const QString &name)
{
    const QRegularExpression whole(QStringLiteral("(?<![\\w.])") +
                                   QRegularExpression::escape(name) + QStringLiteral("(?![\\w.])"));
    return whole.match(text).hasMatch();
}

} // namespace

void tst_DocsNamed::initTestCase()
{
    m_root = QDir(QStringLiteral(ZPV_TEST_SOURCE_DIR "/../.."));
    QVERIFY(m_root.exists(QStringLiteral("docs/ARCHITECTURE.md")));
    QDirIterator it(m_root.path(), {QStringLiteral("README.md")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = m_root.relativeFilePath(it.next());
        // Build folders and checkouts of other landings are not the tree.
        if (path.startsWith(u"build") || path.startsWith(u'.'))
            continue;
        m_docFiles << path;
    }
    for (const QString &doc :
         entries(QDir(m_root.filePath(QStringLiteral("docs"))), {"*.md"}, QDir::Files))
        m_docFiles << QStringLiteral("docs/") + doc;
    m_docFiles.sort();
    for (const QString &path : std::as_const(m_docFiles))
        m_docs += readText(m_root.filePath(path)) + u'\n';
    QVERIFY(m_docFiles.contains(QStringLiteral("README.md")));
}

void tst_DocsNamed::everyModuleHasItsReadme()
{
    const QDir modules(m_root.filePath(QStringLiteral("modules")));
    const QString map = readText(m_root.filePath(QStringLiteral("docs/ARCHITECTURE.md")));
    QStringList missing;
    int count = 0;
    for (const QString &module : entries(modules, {}, QDir::Dirs)) {
        if (!modules.exists(module + QStringLiteral("/CMakeLists.txt")))
            continue;
        ++count;
        if (!modules.exists(module + QStringLiteral("/README.md")))
            missing << QStringLiteral("modules/%1/README.md is missing").arg(module);
        if (!map.contains(QStringLiteral("`modules/%1/`").arg(module)))
            missing << QStringLiteral(
                           "modules/%1/ has no row in the module index of docs/ARCHITECTURE.md")
                           .arg(module);
    }
    QVERIFY(count > 0);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
}

void tst_DocsNamed::everyServerFileIsNamed()
{
    QStringList unnamed;
    for (const char *folder : {"db/server", "db/demo"}) {
        const QDir dir(m_root.filePath(QLatin1String(folder)));
        const QStringList files = entries(dir, {"*.sql"}, QDir::Files);
        QVERIFY2(!files.isEmpty(), folder);
        for (const QString &file : files)
            if (!namesFile(m_docs, file))
                unnamed << QLatin1String(folder) + u'/' + file;
    }
    const QDir code(m_root.filePath(QStringLiteral("db/code")));
    const QStringList folders = entries(code, {}, QDir::Dirs);
    QVERIFY(!folders.isEmpty());
    for (const QString &folder : folders)
        if (!m_docs.contains(QStringLiteral("db/code/%1/").arg(folder)))
            unnamed << QStringLiteral("db/code/%1/").arg(folder);
    QVERIFY2(unnamed.isEmpty(),
             qPrintable(QStringLiteral("named in no README and no document of docs/:\n") +
                        unnamed.join(u'\n')));
}

void tst_DocsNamed::namedFilesExist()
{
    QSet<QString> sqlFiles;
    for (const char *folder : {"db/server", "db/demo"})
        for (const QString &file :
             entries(QDir(m_root.filePath(QLatin1String(folder))), {"*.sql"}, QDir::Files))
            sqlFiles.insert(file);
    static const QRegularExpression versioned(
        QStringLiteral("(?<![\\w.])(\\d{3}_[a-z0-9_]+\\.sql)"));
    static const QRegularExpression module(QStringLiteral("(?<![\\w/])modules/([a-z0-9_]+)/"));
    static const QRegularExpression codeFolder(QStringLiteral("(?<![\\w/])db/code/([a-z0-9_]+)/"));
    QStringList stale;
    for (const QString &path : std::as_const(m_docFiles)) {
        const QString text = readText(m_root.filePath(path));
        for (auto it = versioned.globalMatch(text); it.hasNext();) {
            const QString name = it.next().captured(1);
            if (!sqlFiles.contains(name))
                stale << path + QStringLiteral(": ") + name;
        }
        for (auto it = module.globalMatch(text); it.hasNext();) {
            const QString name = it.next().captured(1);
            if (!m_root.exists(QStringLiteral("modules/") + name))
                stale << path + QStringLiteral(": modules/") + name + u'/';
        }
        for (auto it = codeFolder.globalMatch(text); it.hasNext();) {
            const QString name = it.next().captured(1);
            if (!m_root.exists(QStringLiteral("db/code/") + name))
                stale << path + QStringLiteral(": db/code/") + name + u'/';
        }
    }
    stale.removeDuplicates();
    QVERIFY2(stale.isEmpty(),
             qPrintable(QStringLiteral("named but not in the tree:\n") + stale.join(u'\n')));
}

// The module index's last column names what each module's CMakeLists lists under CALLS (the
// floors test holds that list to the code).
void tst_DocsNamed::theIndexNamesTheCalls()
{
    const QString map = readText(m_root.filePath(QStringLiteral("docs/ARCHITECTURE.md")));
    static const QRegularExpression row(QStringLiteral("^\\| `modules/(\\w+)/` .*\\| ([^|]+) \\|$"),
                                        QRegularExpression::MultilineOption);
    static const QRegularExpression listed(
        QStringLiteral("\\bCALLS((?:\\s+[A-Z0-9_]+\\.[A-Z0-9_]+)+)"));
    QStringList wrong;
    int rows = 0;
    for (auto m = row.globalMatch(map); m.hasNext();) {
        const auto r = m.next();
        ++rows;
        const QString list = readText(
            m_root.filePath(QStringLiteral("modules/%1/CMakeLists.txt").arg(r.captured(1))));
        static const QRegularExpression space(QStringLiteral("\\s+"));
        QStringList calls = listed.match(list).captured(1).split(space, Qt::SkipEmptyParts);
        calls.sort();
        const QString expected =
            calls.isEmpty() ? QStringLiteral("—") : calls.join(QStringLiteral(", "));
        if (r.captured(2).trimmed() != expected)
            wrong << QStringLiteral("modules/%1/: the index has \"%2\", CALLS \"%3\"")
                         .arg(r.captured(1), r.captured(2).trimmed(), expected);
    }
    QVERIFY(rows > 20);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

namespace {

// What a module's README names as its own in its "Server objects" section: the db/code folders
// of the bullet "Code", the versioned files of "Versioned files" and the demo files of "Demo
// rows", each as the module index writes them ("robno/", "190", "demo 190").
QStringList ownServerFiles(const QString &readme)
{
    static const QRegularExpression section(
        QStringLiteral("^## Server objects\\n(.*?)(?=^## |\\z)"),
        QRegularExpression::MultilineOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression bullet(QStringLiteral("^- (.*?)(?=^- |\\z)"),
                                           QRegularExpression::MultilineOption |
                                               QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression codeFolder(QStringLiteral("`db/code/([a-z0-9_]+)/`"));
    static const QRegularExpression versioned(
        QStringLiteral("(?<![\\w.])(\\d{3})_[a-z0-9_]+\\.sql"));
    QStringList own;
    const QString text = section.match(readme).captured(1);
    for (auto b = bullet.globalMatch(text); b.hasNext();) {
        const QString item = b.next().captured(1);
        if (item.startsWith(QLatin1String("Code "))) {
            for (auto m = codeFolder.globalMatch(item); m.hasNext();)
                own << m.next().captured(1) + u'/';
        } else {
            const bool demo = item.startsWith(QLatin1String("Demo rows "));
            if (!demo && !item.startsWith(QLatin1String("Versioned files ")))
                continue;
            for (auto m = versioned.globalMatch(item); m.hasNext();)
                own << (demo ? QStringLiteral("demo ") : QString()) + m.next().captured(1);
        }
    }
    return own;
}

// The same from a module index row's column: "`robno/`; 190 191; demo 190".
QStringList indexedServerFiles(const QString &cell)
{
    QStringList listed;
    static const QRegularExpression code(QStringLiteral("`([a-z0-9_]+/)`"));
    for (auto m = code.globalMatch(cell); m.hasNext();)
        listed << m.next().captured(1);
    static const QRegularExpression numbers(QStringLiteral("(?:^|;)\\s*(demo )?((?:\\d{3}\\s*)+)"));
    for (auto m = numbers.globalMatch(cell); m.hasNext();) {
        const auto part = m.next();
        for (const QString &n : part.captured(2).split(u' ', Qt::SkipEmptyParts))
            listed << part.captured(1) + n;
    }
    return listed;
}

} // namespace

// A module's row in the index lists the server files its README names as its own, no more and
// no fewer, so the map cannot fall behind a module's new file.
void tst_DocsNamed::theIndexNamesTheServerFiles()
{
    const QString map = readText(m_root.filePath(QStringLiteral("docs/ARCHITECTURE.md")));
    static const QRegularExpression row(
        QStringLiteral("^\\| `modules/(\\w+)/` [^|]*\\|[^|]*\\| ([^|]*) \\|"),
        QRegularExpression::MultilineOption);
    QStringList wrong;
    QHash<QString, QStringList> owners; // "190", "demo 190" -> the modules naming it as their own
    int rows = 0;
    for (auto m = row.globalMatch(map); m.hasNext();) {
        const auto r = m.next();
        ++rows;
        const QString readme = QStringLiteral("modules/%1/README.md").arg(r.captured(1));
        const QString text = readText(m_root.filePath(readme));
        if (!text.contains(QLatin1String("\n## Server objects\n"))) {
            wrong << readme + QStringLiteral(" has no section \"Server objects\"");
            continue;
        }
        const QStringList own = ownServerFiles(text);
        for (const QString &file : own)
            owners[file] << r.captured(1);
        const QStringList listed = indexedServerFiles(r.captured(2));
        for (const QString &file : own)
            if (!listed.contains(file))
                wrong << QStringLiteral("modules/%1/: the index lacks %2, which its README names")
                             .arg(r.captured(1), file);
        for (const QString &file : listed)
            if (!own.contains(file))
                wrong << QStringLiteral("modules/%1/: the index has %2, which its README does not "
                                        "name as its own")
                             .arg(r.captured(1), file);
    }
    QVERIFY(rows > 20);
    // A versioned file is one module's, or the foundation's in a library's README.
    QString libraries;
    for (const QString &path : std::as_const(m_docFiles))
        if (path.endsWith(QLatin1String("README.md")) &&
            !path.startsWith(QLatin1String("modules/")))
            libraries += readText(m_root.filePath(path));
    for (const char *folder : {"db/server", "db/demo"}) {
        const bool demo = QLatin1String(folder) == QLatin1String("db/demo");
        for (const QString &file :
             entries(QDir(m_root.filePath(QLatin1String(folder))), {"*.sql"}, QDir::Files)) {
            const QString key = (demo ? QStringLiteral("demo ") : QString()) + file.left(3);
            const QStringList of = owners.value(key);
            if (of.size() > 1)
                wrong << QStringLiteral("%1/%2 is the own of %3")
                             .arg(QLatin1String(folder), file, of.join(QStringLiteral(" and ")));
            else if (of.isEmpty() && !namesFile(libraries, file))
                wrong << QStringLiteral("%1/%2 is no module's own (\"Server objects\") and no "
                                        "library's README names it")
                             .arg(QLatin1String(folder), file);
        }
    }
    // One line each: a wave of new files makes a list longer than a failure's message holds.
    for (const QString &line : std::as_const(wrong))
        qWarning().noquote() << line;
    QVERIFY2(wrong.isEmpty(), "the module index and the READMEs differ (listed above)");
}

namespace {

// The server code a versioned file defines, file by file and line by line, with the db/code
// file of that object today. The versioned files are never edited, so their function, view
// and trigger bodies stay as they were when they ran; the live one is in db/code.
struct Definition
{
    QString where;  // db/server/NNN_x.sql:line
    QString object; // "function funkcije.x", "view @SHEMA.vw", "trigger t on root.x"
};

QString normalName(QString name)
{
    name = name.toLower().remove(u'"');
    if (name.startsWith(QLatin1String("posl.")))
        name = QStringLiteral("@shema.") + name.mid(5);
    return name.replace(QLatin1String("@shema."), QLatin1String("@SHEMA."));
}

QList<Definition> historicalDefinitions(const QDir &root)
{
    static const QRegularExpression function(
        QStringLiteral(
            "^\\s*create\\s+(?:or\\s+replace\\s+)?(?:function|procedure)\\s+([\\w.\"@]+)\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression view(
        QStringLiteral("^\\s*create\\s+(?:or\\s+replace\\s+)?view\\s+([\\w.\"@]+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression trigger(
        QStringLiteral(
            "^\\s*create\\s+(?:or\\s+replace\\s+)?(?:constraint\\s+)?trigger\\s+([\\w\"]+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression onTable(QStringLiteral("\\bon\\s+([\\w.\"@]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    QList<Definition> found;
    const QDir server(root.filePath(QStringLiteral("db/server")));
    for (const QString &file : entries(server, {"*.sql"}, QDir::Files)) {
        const QStringList lines = readText(server.filePath(file)).split(u'\n');
        for (int i = 0; i < lines.size(); ++i) {
            const QString where = QStringLiteral("db/server/%1:%2").arg(file).arg(i + 1);
            if (const auto m = function.match(lines[i]); m.hasMatch()) {
                found.append({where, QStringLiteral("function ") + normalName(m.captured(1))});
            } else if (const auto v = view.match(lines[i]); v.hasMatch()) {
                found.append({where, QStringLiteral("view ") + normalName(v.captured(1))});
            } else if (const auto t = trigger.match(lines[i]); t.hasMatch()) {
                // The table follows "on", on this line or one of the next few.
                const QString rest = lines.mid(i, 4).join(u' ').mid(t.capturedEnd(0));
                const auto on = onTable.match(rest);
                found.append({where, QStringLiteral("trigger %1 on %2")
                                         .arg(t.captured(1).toLower().remove(u'"'),
                                              on.hasMatch() ? normalName(on.captured(1))
                                                            : QStringLiteral("?"))});
            }
        }
    }
    return found;
}

// Each object of db/code by the same names: overloads of one function share the name.
QMultiMap<QString, QString> liveFiles(const QDir &root)
{
    QMultiMap<QString, QString> live;
    const QString code = root.filePath(QStringLiteral("db/code"));
    QDirIterator it(code, {QStringLiteral("*.sql")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        for (const QString &line : readText(path).split(u'\n')) {
            if (!line.startsWith(QLatin1String("-- zpvdb: ")) ||
                line == QLatin1String("-- zpvdb: superuser"))
                continue;
            QString object = line.mid(10).trimmed();
            if (object.startsWith(QLatin1String("procedure ")))
                object = QStringLiteral("function ") + object.mid(10);
            if (object.startsWith(QLatin1String("function ")))
                object = object.left(object.indexOf(u'('));
            const qsizetype space = object.indexOf(u' ');
            const QString kind = object.left(space);
            QString rest = object.mid(space + 1);
            if (kind == QLatin1String("trigger")) {
                const qsizetype on = rest.indexOf(QLatin1String(" on "));
                rest =
                    rest.left(on).toLower() + QStringLiteral(" on ") + normalName(rest.mid(on + 4));
            } else {
                rest = normalName(rest);
            }
            live.insert(kind + u' ' + rest, root.relativeFilePath(path));
        }
    }
    return live;
}

QString historyText(const QDir &root)
{
    const QMultiMap<QString, QString> live = liveFiles(root);
    QString text = QStringLiteral(
        "# History in the versioned files\n\n"
        "Made by `tst_docs_named` (`ZPV_WRITE_HISTORY=1 build/bin/tst_docs_named "
        "historyIsCurrent`\n"
        "writes it again; the test fails while it is stale). The versioned files of this folder "
        "ran\n"
        "once and are never edited, so the functions, views and triggers they define are the "
        "bodies\n"
        "those objects had when each file ran. The live body of each is its file in `db/code/`\n"
        "(`zpvdb upgrade` applies those after the versioned files): read that one. \"none\" marks "
        "an\n"
        "object no longer made (dropped later, or a helper of one data move).\n\n"
        "| definition | object | live file |\n|---|---|---|\n");
    for (const Definition &d : historicalDefinitions(root)) {
        QStringList files = live.values(d.object);
        files.sort();
        text += QStringLiteral("| %1 | `%2` | %3 |\n")
                    .arg(d.where, d.object,
                         files.isEmpty()
                             ? QStringLiteral("none")
                             : QStringLiteral("`") + files.join(QStringLiteral("`, `")) + u'`');
    }
    return text;
}

} // namespace

// db/server/HISTORY.md names every historical definition beside its live file, made from the
// files themselves, so it cannot go stale.
void tst_DocsNamed::historyIsCurrent()
{
    const QString path = m_root.filePath(QStringLiteral("db/server/HISTORY.md"));
    const QString expected = historyText(m_root);
    if (qEnvironmentVariableIsSet("ZPV_WRITE_HISTORY")) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(expected.toUtf8());
    }
    QVERIFY(expected.count(u'\n') > 300);
    QVERIFY2(readText(path) == expected,
             "db/server/HISTORY.md is stale: ZPV_WRITE_HISTORY=1 build/bin/tst_docs_named "
             "historyIsCurrent writes it again");
}

// A passage that names a live function or view and then, in its parentheses, the versioned file
// that once defined it sends the reader to an old body: the live one is its db/code file.
void tst_DocsNamed::liveCodeIsNotSentToHistory()
{
    const QMultiMap<QString, QString> live = liveFiles(m_root);
    QSet<QString> historical; // "160_dokument.sql dokument_brisi"
    for (const Definition &d : historicalDefinitions(m_root)) {
        if (d.object.startsWith(QLatin1String("trigger ")) || !live.contains(d.object))
            continue;
        const QString file = d.where.section(u'/', 2).section(u':', 0, 0);
        historical.insert(file + u' ' + d.object.section(u'.', -1));
    }
    QVERIFY(historical.size() > 100);
    // "`funkcije.x(a, b)` (`160_dokument.sql`" or "(`zastita.x`, `db/server/380_prenix.sql`)"
    static const QRegularExpression sent(
        QStringLiteral("`(?:[\\w@]+\\.)*(\\w+)(?:\\([^`)]*\\))?`(?: \\(|, "
                       ")`(?:db/server/)?(\\d{3}_[a-z0-9_]+\\.sql)`"));
    QStringList wrong;
    for (const QString &path : std::as_const(m_docFiles)) {
        // A passage wraps anywhere: its lines read as one.
        static const QRegularExpression lineBreak(QStringLiteral("\\s*\\n\\s*"));
        const QString text =
            readText(m_root.filePath(path)).replace(lineBreak, QStringLiteral(" "));
        for (auto m = sent.globalMatch(text); m.hasNext();) {
            const auto hit = m.next();
            if (historical.contains(hit.captured(2) + u' ' + hit.captured(1)))
                wrong << QStringLiteral("%1: `%2` sent to %3")
                             .arg(path, hit.captured(1), hit.captured(2));
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

QTEST_GUILESS_MAIN(tst_DocsNamed)
#include "tst_docsnamed.moc"
