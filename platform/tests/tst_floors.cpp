#include "platform/testsupport/sourcetree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The libraries stand in floors: each includes only its own headers and those of the floors
// below it, so none can reach up into what is built on it. Tests and the top floor (the
// program, the modules, the benchmarks) may include any library.
// A module includes its own folder, the libraries, and the exported headers (those that carry
// its export macro) of the modules its CMakeLists names under MODULE_DEPENDS; nothing of the
// program's folder, and no other module's private header. A module's tests include their own
// module, the libraries and the support folders (`*/testsupport/`, where what tests share and
// the pieces of the program or of another module a test needs are), nothing else: no other
// folder's tests, nothing of the program's folder, no other module's header. A module lists under
// CALLS the functions of other deliverables its code calls by name (DELIVERABLE.FUNCTION), each one
// it calls and no other.
class tst_Floors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void includesRunDownward();
    void moduleIncludes_data();
    void moduleIncludes();
    void testIncludes_data();
    void testIncludes();
    void callsByName_data();
    void callsByName();
    void modulesOfTheTree();
    void testSessionOldWays_data();
    void testSessionOldWays();
    void testSessionOldWaysDoNotRise();
};

namespace {

using zpv::test::readText;
using zpv::test::writeFile;

struct Floor
{
    const char *folder;
    int level;
};

// The longest folder that holds a path names its library.
constexpr Floor kFloors[] = {
    {"platform/", 0},                  // values, names, services, the GUI basics, scripts
    {"gui/arkon/", 1}, {"db/", 1},     // the utility library; the database library
    {"report/", 2},                    // the report engine
    {"gui/", 3},                       // the GUI toolkit and the browsers
    {"gui2/", 4},                      // the generic edit dialog
    {"app/", 5}, {"modules/", 5}, {"bench/", 5},
};

const Floor *floorOf(const QString &path)
{
    const Floor *best = nullptr;
    for (const Floor &f : kFloors) {
        const QLatin1String folder(f.folder);
        if (path.startsWith(folder) && (!best || folder.size() > qsizetype(qstrlen(best->folder))))
            best = &f;
    }
    return best;
}

const QRegularExpression &includeLine()
{
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
                                            QRegularExpression::MultilineOption);
    return include;
}

// The words after `keyword` in a CMake call, up to the next keyword or the closing bracket.
QStringList cmakeList(const QString &call, const QString &keyword)
{
    QStringList words;
    bool in = false;
    static const QRegularExpression word(QStringLiteral("[^\\s()]+|\\)"));
    for (auto m = word.globalMatch(call); m.hasNext();) {
        const QString w = m.next().captured(0);
        if (w == u")")
            break;
        const bool isKeyword = w.size() > 1 && w == w.toUpper() && !w.contains(u':') &&
                               !w.contains(u'$') && !w.contains(u'.');
        if (isKeyword)
            in = w == keyword;
        else if (in)
            words << w;
    }
    return words;
}

struct ModuleFolder
{
    bool library = false;
    QStringList moduleDepends, depends, calls;
};

// Every folder under modules/ with its kind (module or library) and its lists, read from the
// target call of its CMakeLists.
QHash<QString, ModuleFolder> moduleFolders(const QDir &root)
{
    QHash<QString, ModuleFolder> folders;
    const QDir modules(root.filePath(QStringLiteral("modules")));
    for (const QString &name : modules.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString list = readText(modules.filePath(name + QStringLiteral("/CMakeLists.txt")));
        static const QRegularExpression call(
            QStringLiteral("zpv_add_(module|library)\\(\\s*(\\w+)([^)]*)\\)"));
        for (auto m = call.globalMatch(list); m.hasNext();) {
            const auto c = m.next();
            if (c.captured(2) != name)
                continue;
            ModuleFolder f;
            f.library = c.captured(1) == u"library";
            f.moduleDepends = cmakeList(c.captured(3) + u')', QStringLiteral("MODULE_DEPENDS"));
            f.depends = cmakeList(c.captured(3) + u')', QStringLiteral("DEPENDS")) +
                        cmakeList(c.captured(3) + u')', QStringLiteral("PUBLIC_DEPENDS"));
            f.calls = cmakeList(c.captured(3) + u')', QStringLiteral("CALLS"));
            folders.insert(name, f);
        }
    }
    return folders;
}

// The C++ files under a folder, as paths from the root.
QStringList sourcesOf(const QDir &root, const QString &folder)
{
    QStringList paths;
    QDirIterator files(root.filePath(folder), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        paths << root.relativeFilePath(files.next());
    return paths;
}

// What the modules' own code includes against the rule above, one line a fault.
QStringList moduleFaults(const QDir &root)
{
    const QHash<QString, ModuleFolder> folders = moduleFolders(root);
    QStringList faults;
    for (auto it = folders.cbegin(); it != folders.cend(); ++it) {
        const QString &name = it.key();
        if (it->library)
            continue;
        for (const QString &d : it->depends)
            if (folders.contains(d) && !folders.value(d).library)
                faults
                    << QStringLiteral(
                           "modules/%1/CMakeLists.txt: module %2 under DEPENDS, not MODULE_DEPENDS")
                           .arg(name, d);
        for (const QString &d : it->moduleDepends)
            if (!folders.contains(d) || folders.value(d).library)
                faults << QStringLiteral(
                              "modules/%1/CMakeLists.txt: %2 under MODULE_DEPENDS is no module")
                              .arg(name, d);
        const QString folder = QStringLiteral("modules/") + name + u'/';
        for (const QString &path : sourcesOf(root, folder)) {
            if (path.startsWith(folder + QStringLiteral("tests/"))) {
                for (auto m = includeLine().globalMatch(readText(root.filePath(path)));
                     m.hasNext();) {
                    const QString target = m.next().captured(1);
                    const QString other = target.section(u'/', 1, 1);
                    const bool support = target.contains(u"/testsupport/");
                    if (target.contains(u"/tests/") &&
                        !target.startsWith(folder + QStringLiteral("tests/")))
                        faults << path + QStringLiteral(" -> ") + target +
                                      QStringLiteral(" (another folder's tests)");
                    else if (target.startsWith(u"app/") && !support)
                        faults << path + QStringLiteral(" -> ") + target +
                                      QStringLiteral(" (the program's folder)");
                    else if (target.startsWith(u"modules/") && other != name &&
                             folders.contains(other) && !folders.value(other).library && !support)
                        faults << path + QStringLiteral(" -> ") + target +
                                      QStringLiteral(" (another module's header)");
                }
                continue;
            }
            if (path.contains(u"/tests/") || path.contains(u"/testsupport/"))
                continue;
            for (auto m = includeLine().globalMatch(readText(root.filePath(path))); m.hasNext();) {
                const QString target = m.next().captured(1);
                const QString fault = path + QStringLiteral(" -> ") + target;
                if (target.startsWith(u"app/")) {
                    faults << fault + QStringLiteral(" (the program's folder)");
                    continue;
                }
                if (!target.startsWith(u"modules/") || target.startsWith(folder))
                    continue;
                const QString other = target.section(u'/', 1, 1);
                if (folders.value(other).library) {
                    if (target.contains(u"/testsupport/"))
                        faults << fault + QStringLiteral(" (test support)");
                    continue;
                }
                if (!it->moduleDepends.contains(other)) {
                    faults << fault + QStringLiteral(" (not under MODULE_DEPENDS)");
                    continue;
                }
                const QString macro = other.toUpper() + QStringLiteral("_EXPORT ");
                if (!readText(root.filePath(target)).contains(macro))
                    faults << fault + QStringLiteral(" (not an exported header)");
            }
        }
    }
    faults.sort();
    return faults;
}

// A call by name in code: a deliverable's name and a function's, the first two (or the two after
// an owner) arguments of a call, each a literal in any of the forms the code writes.
const QRegularExpression &nameCall()
{
    static const QString literal = QStringLiteral(
        "(?:QStringLiteral\\(\\s*|QLatin1String\\(\\s*|u)?\"([A-Z0-9_]+)\"(?:_qs|_s|\\s*\\))?");
    static const QRegularExpression call(QStringLiteral("\\(\\s*(?:[^,()\"]+,\\s*)?") + literal +
                                         QStringLiteral("\\s*,\\s*") + literal);
    return call;
}

// The calls by name of each module's code against its CALLS, one line a fault.
QStringList callFaults(const QDir &root)
{
    const QHash<QString, ModuleFolder> folders = moduleFolders(root);
    QStringList faults;
    for (auto it = folders.cbegin(); it != folders.cend(); ++it) {
        const QString &name = it.key();
        if (it->library)
            continue;
        QStringList called;
        const QString folder = QStringLiteral("modules/") + name + u'/';
        for (const QString &path : sourcesOf(root, folder)) {
            if (path.contains(u"/tests/") || path.contains(u"/testsupport/"))
                continue;
            for (auto m = nameCall().globalMatch(readText(root.filePath(path))); m.hasNext();) {
                const auto c = m.next();
                const QString deliverable = c.captured(1).toLower();
                if (deliverable == name || !folders.contains(deliverable) ||
                    folders.value(deliverable).library)
                    continue;
                const QString call = c.captured(1) + u'.' + c.captured(2);
                if (!called.contains(call))
                    called << call;
                if (!it->calls.contains(call))
                    faults
                        << QStringLiteral("%1 calls %2 by name, not under CALLS").arg(path, call);
            }
        }
        for (const QString &listed : it->calls)
            if (!called.contains(listed))
                faults << QStringLiteral(
                              "modules/%1/CMakeLists.txt: %2 under CALLS is called nowhere")
                              .arg(name, listed);
    }
    faults.removeDuplicates();
    faults.sort();
    return faults;
}

// A test's session is TestSession::as (gui/testsupport/testsession.h): the ways it replaced,
// each with the most the tests' sources may still hold of it.
struct SessionOldWay
{
    const char *shown;
    const char *pattern;
    int ceiling;
};

constexpr SessionOldWay kSessionOldWays[] = {
    {"a set-up of its own",
     R"re(\b(?:prepareSession|prepareDocumentSession|prepareDemoSession|openPlantSession|loginAs)\s*\()re",
     0},
    {"a login by hand on the program's session",
     R"re(\blogIn\s*\(\s*\*\s*(?:zpv::)?(?:defaultConnection\(\)|m_db\.connection\(\)))re", 0},
    // Those left: the update test's workstation, set where no database is open, and DOKUMENT's
    // export of a firm whose texts no row can hold (a character outside the database's code page).
    {"SysApp, SysKli or SysUsr set by hand",
     R"re(\bsetGlobalVariable\s*\(\s*u"Sys(?:App|Kli|Usr)")re", 2},
};

// The tests' sources: every module's tests and the support folders, the session's own
// definitions left out.
bool isTestSource(const QString &path)
{
    if (path == u"gui/testsupport/testsession.h" || path.startsWith(u"db/testsupport/"))
        return false;
    return path.contains(u"/testsupport/") ||
           (path.startsWith(u"modules/") && path.contains(u"/tests/"));
}

// Each use of an old way in the tests' sources under `root`, as "path:line".
QStringList sessionUses(const QDir &root, const SessionOldWay &way)
{
    const QRegularExpression pattern(QString::fromLatin1(way.pattern));
    QStringList found;
    for (const char *folder : {"platform", "db", "report", "gui", "gui2", "modules", "app"}) {
        for (const QString &path : sourcesOf(root, QLatin1String(folder))) {
            if (!isTestSource(path))
                continue;
            const QString text = readText(root.filePath(path));
            for (auto m = pattern.globalMatch(text); m.hasNext();)
                found << QStringLiteral("%1:%2").arg(path).arg(
                    text.left(m.next().capturedStart()).count(u'\n') + 1);
        }
    }
    found.sort();
    return found;
}

} // namespace

// A small tree of two modules and a library: `list` is the CMakeLists of the module alfa,
// `include` one line of its code.
void tst_Floors::moduleIncludes_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("include");
    QTest::addColumn<QString>("fault");

    const QString listed = QStringLiteral(
        "zpv_add_module(alfa SOURCES a.cpp DEPENDS kit Qt6::Widgets MODULE_DEPENDS beta)");
    const QString unlisted = QStringLiteral("zpv_add_module(alfa SOURCES a.cpp DEPENDS kit)");
    QTest::newRow("own folder") << unlisted << "modules/alfa/a.h" << QString();
    QTest::newRow("library under modules") << unlisted << "modules/kit/kit.h" << QString();
    QTest::newRow("library folders") << unlisted << "gui/tdialog.h" << QString();
    QTest::newRow("exported header of a listed module")
        << listed << "modules/beta/public.h" << QString();
    QTest::newRow("the program's folder")
        << listed << "app/menubuilder.h"
        << "modules/alfa/a.cpp -> app/menubuilder.h (the program's folder)";
    QTest::newRow("private header of a listed module")
        << listed << "modules/beta/private.h"
        << "modules/alfa/a.cpp -> modules/beta/private.h (not an exported header)";
    QTest::newRow("exported header of a module not listed")
        << unlisted << "modules/beta/public.h"
        << "modules/alfa/a.cpp -> modules/beta/public.h (not under MODULE_DEPENDS)";
    QTest::newRow("a library's test support")
        << unlisted << "modules/kit/testsupport/driver.h"
        << "modules/alfa/a.cpp -> modules/kit/testsupport/driver.h (test support)";
    QTest::newRow("module under DEPENDS")
        << QStringLiteral("zpv_add_module(alfa SOURCES a.cpp DEPENDS kit beta)")
        << "modules/alfa/a.h"
        << "modules/alfa/CMakeLists.txt: module beta under DEPENDS, not MODULE_DEPENDS";
    QTest::newRow("library under MODULE_DEPENDS")
        << QStringLiteral("zpv_add_module(alfa\n    SOURCES a.cpp\n    MODULE_DEPENDS kit\n)")
        << "modules/alfa/a.h"
        << "modules/alfa/CMakeLists.txt: kit under MODULE_DEPENDS is no module";
}

// The small tree: alfa's CMakeLists `list`, one include line of its code, one of its test.
static void writeTree(const QDir &root, const QString &list, const QString &include,
                      const QString &testInclude)
{
    writeFile(root, QStringLiteral("modules/alfa/CMakeLists.txt"), list);
    writeFile(root, QStringLiteral("modules/alfa/a.h"), QStringLiteral("#pragma once\n"));
    writeFile(root, QStringLiteral("modules/alfa/a.cpp"),
              QStringLiteral("#include \"modules/alfa/a.h\"\n\n#include \"%1\"\n").arg(include));
    writeFile(root, QStringLiteral("modules/alfa/tests/tst_a.cpp"),
              QStringLiteral("#include \"%1\"\n").arg(testInclude));
    writeFile(root, QStringLiteral("modules/beta/CMakeLists.txt"),
              QStringLiteral(
                  "zpv_add_module(beta\n    SOURCES public.h private.h\n    DEPENDS kit\n)\n"));
    writeFile(root, QStringLiteral("modules/beta/public.h"),
              QStringLiteral("class BETA_EXPORT Public;\n"));
    writeFile(root, QStringLiteral("modules/beta/private.h"), QStringLiteral("class Private;\n"));
    writeFile(root, QStringLiteral("modules/kit/CMakeLists.txt"),
              QStringLiteral("zpv_add_library(kit SOURCES kit.h PUBLIC_DEPENDS platform)\n"));
    writeFile(root, QStringLiteral("modules/kit/kit.h"), QStringLiteral("class KIT_EXPORT Kit;\n"));
}

void tst_Floors::moduleIncludes()
{
    QFETCH(QString, list);
    QFETCH(QString, include);
    QFETCH(QString, fault);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir root(dir.path());
    writeTree(root, list, include, QStringLiteral("modules/alfa/a.h"));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(moduleFaults(root).join(u'\n'), fault);
}

// `include` is a line of alfa's test, beside a clean module.
void tst_Floors::testIncludes_data()
{
    QTest::addColumn<QString>("include");
    QTest::addColumn<QString>("fault");

    QTest::newRow("its own module") << "modules/alfa/a.h" << QString();
    QTest::newRow("its own tests' header") << "modules/alfa/tests/alfatest.h" << QString();
    QTest::newRow("a library") << "gui/tdialog.h" << QString();
    QTest::newRow("a library under modules") << "modules/kit/kit.h" << QString();
    QTest::newRow("another module's test support")
        << "modules/beta/testsupport/driver.h" << QString();
    QTest::newRow("a library's test support") << "gui/testsupport/classwalker.h" << QString();
    QTest::newRow("the program's test support") << "app/testsupport/mainwindow.h" << QString();
    QTest::newRow("the program")
        << "app/shell.h"
        << "modules/alfa/tests/tst_a.cpp -> app/shell.h (the program's folder)";
    QTest::newRow("another module's exported header")
        << "modules/beta/public.h"
        << "modules/alfa/tests/tst_a.cpp -> modules/beta/public.h (another module's header)";
    QTest::newRow("another module's private header")
        << "modules/beta/private.h"
        << "modules/alfa/tests/tst_a.cpp -> modules/beta/private.h (another module's header)";
    QTest::newRow("another module's test header")
        << "modules/beta/tests/betatest.h"
        << "modules/alfa/tests/tst_a.cpp -> modules/beta/tests/betatest.h (another folder's tests)";
    QTest::newRow("a library's test header")
        << "gui/tests/fieldhost.h"
        << "modules/alfa/tests/tst_a.cpp -> gui/tests/fieldhost.h (another folder's tests)";
    QTest::newRow("a test header reached by a relative path")
        << "../../../report/tests/fixture.h"
        << "modules/alfa/tests/tst_a.cpp -> ../../../report/tests/fixture.h (another folder's "
           "tests)";
}

void tst_Floors::testIncludes()
{
    QFETCH(QString, include);
    QFETCH(QString, fault);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir root(dir.path());
    writeTree(root, QStringLiteral("zpv_add_module(alfa SOURCES a.cpp DEPENDS kit)"),
              QStringLiteral("modules/alfa/a.h"), include);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(moduleFaults(root).join(u'\n'), fault);
}

// Alfa's CMakeLists `list` and a line `code` of its a.cpp; beta is a module, kit a library.
void tst_Floors::callsByName_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("fault");

    const QString listed =
        QStringLiteral("zpv_add_module(alfa SOURCES a.cpp DEPENDS kit CALLS BETA.SHOW)");
    const QString unlisted = QStringLiteral("zpv_add_module(alfa SOURCES a.cpp DEPENDS kit)");
    const QString notListed =
        QStringLiteral("modules/alfa/a.cpp calls BETA.SHOW by name, not under CALLS");
    QTest::newRow("listed and called")
        << listed << "callByName(QStringLiteral(\"BETA\"), QStringLiteral(\"SHOW\"), args);"
        << QString();
    QTest::newRow("listed over lines with others")
        << QStringLiteral(
               "zpv_add_module(alfa\n    SOURCES a.cpp\n    CALLS BETA.SHOW\n        BETA.EDIT\n"
               "    DEPENDS kit\n)")
        << "callDeliverable(this, u\"BETA\"_qs, u\"SHOW\"_qs, {}); callByName(\"BETA\", \"EDIT\", "
           "{});"
        << QString();
    QTest::newRow("through the kit, not listed")
        << unlisted << "callDeliverable(this, u\"BETA\"_qs, u\"SHOW\"_qs, {Value()});" << notListed;
    QTest::newRow("raw call, not listed")
        << unlisted
        << "const auto r = callByName(QStringLiteral(\"BETA\"), QStringLiteral(\"SHOW\"), {});"
        << notListed;
    QTest::newRow("a wrapper of its own, not listed")
        << unlisted << "callLibrary(\"BETA\", \"SHOW\", args);" << notListed;
    QTest::newRow("listed, called nowhere")
        << listed << "int x = 0;"
        << "modules/alfa/CMakeLists.txt: BETA.SHOW under CALLS is called nowhere";
    QTest::newRow("its own deliverable by name")
        << unlisted << "callByName(\"ALFA\", \"SHOW\", {});" << QString();
    QTest::newRow("a name that is no module")
        << unlisted << "setGlobal(\"SYSAPP\", \"GODINA\");" << QString();
}

void tst_Floors::callsByName()
{
    QFETCH(QString, list);
    QFETCH(QString, code);
    QFETCH(QString, fault);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir root(dir.path());
    writeTree(root, list, QStringLiteral("modules/alfa/a.h"), QStringLiteral("modules/alfa/a.h"));
    writeFile(root, QStringLiteral("modules/alfa/a.cpp"),
              QStringLiteral("void a()\n{\n    %1\n}\n").arg(code));
    // What a test calls by name is no call of the module's.
    writeFile(root, QStringLiteral("modules/alfa/tests/tst_b.cpp"),
              QStringLiteral("callByName(\"BETA\", \"TEST\", {});\n"));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(callFaults(root).join(u'\n'), fault);
}

void tst_Floors::modulesOfTheTree()
{
    const QDir root(QStringLiteral(ZPV_TEST_SOURCE_DIR "/../.."));
    QVERIFY(root.exists(QStringLiteral("modules/tavio/CMakeLists.txt")));
    QVERIFY(moduleFolders(root).size() > 20);
    const QStringList faults = moduleFaults(root) + callFaults(root);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// One line in a file of a small tree, and how many uses of each old way it holds.
void tst_Floors::testSessionOldWays_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QList<int>>("found"); // in kSessionOldWays' order

    QTest::newRow("the session") << "modules/alfa/tests/tst_a.cpp"
                                 << "QCOMPARE(TestSession::as(u\"ADMIN\"_qs), QString());"
                                 << QList<int>{0, 0, 0};
    QTest::newRow("old set-ups") << "modules/alfa/tests/tst_a.cpp"
                                 << "prepareSession(); QVERIFY(prepareDocumentSession());"
                                    " QVERIFY(loginAs(u, p)); prepareDemoSession ();"
                                 << QList<int>{4, 0, 0};
    QTest::newRow("a support header's set-up")
        << "modules/beta/testsupport/betatest.h"
        << "inline void openPlantSession(TestDatabase &db) {}" << QList<int>{1, 0, 0};
    QTest::newRow("a login on the program's session")
        << "modules/alfa/tests/tst_a.cpp"
        << "logIn(*defaultConnection(), u, p); logIn( *zpv::defaultConnection(), u, p);"
           " logIn(*m_db.connection(), u, p);"
        << QList<int>{0, 3, 0};
    QTest::newRow("a login on a second session") << "modules/alfa/tests/tst_a.cpp"
                                                 << "logIn(*other, u, p);" << QList<int>{0, 0, 0};
    QTest::newRow("globals by hand")
        << "gui/testsupport/walker.h"
        << "setGlobalVariable(u\"SysApp\", a); setGlobalVariable( u\"SysUsr\", u);"
           " setGlobalVariable(u\"SysKli\", k);"
        << QList<int>{0, 0, 3};
    QTest::newRow("another global")
        << "modules/alfa/tests/tst_a.cpp"
        << "setGlobalVariable(u\"lPgReady\", v);" << QList<int>{0, 0, 0};
    QTest::newRow("the program's own login")
        << "app/logindialog.cpp"
        << "setGlobalVariable(u\"SysUsr\", u); loginAs(u, p);" << QList<int>{0, 0, 0};
    QTest::newRow("the session's own definition")
        << "gui/testsupport/testsession.h"
        << "setGlobalVariable(u\"SysApp\", a);" << QList<int>{0, 0, 0};
}

void tst_Floors::testSessionOldWays()
{
    QFETCH(QString, path);
    QFETCH(QString, line);
    QFETCH(QList<int>, found);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir root(dir.path());
    writeFile(root, path, QStringLiteral("void f()\n{\n    %1\n}\n").arg(line));
    if (QTest::currentTestFailed())
        return;
    QList<int> counts;
    for (const SessionOldWay &way : kSessionOldWays)
        counts << int(sessionUses(root, way).size());
    QCOMPARE(counts, found);
}

// The tests' sources hold no more of each old way than its ceiling.
void tst_Floors::testSessionOldWaysDoNotRise()
{
    const QDir root(QStringLiteral(ZPV_TEST_SOURCE_DIR "/../.."));
    QVERIFY(root.exists(QStringLiteral("gui/testsupport/testsession.h")));
    QStringList risen;
    for (const SessionOldWay &way : kSessionOldWays) {
        const QStringList found = sessionUses(root, way);
        if (found.size() > way.ceiling)
            risen << QStringLiteral("%1: %2 where at most %3 stand; use TestSession::as:\n%4")
                         .arg(QLatin1String(way.shown))
                         .arg(found.size())
                         .arg(way.ceiling)
                         .arg(found.join(u'\n'));
        else if (found.size() < way.ceiling)
            qWarning("%s: %d left, lower the ceiling from %d", way.shown, int(found.size()),
                     way.ceiling);
    }
    QVERIFY2(risen.isEmpty(), qPrintable(risen.join(u'\n')));
}

void tst_Floors::includesRunDownward()
{
    const QDir root(QStringLiteral(ZPV_TEST_SOURCE_DIR "/../.."));
    QVERIFY(root.exists(QStringLiteral("platform/value.h")));
    const QRegularExpression &include = includeLine();
    QStringList upward;
    int files = 0;
    for (const Floor &f : kFloors) {
        if (f.level == 5)
            continue;
        QDirIterator it(root.filePath(QLatin1String(f.folder)), {"*.h", "*.cpp"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = root.relativeFilePath(it.next());
            const Floor *own = floorOf(path);
            if (own != &f || path.contains(u"/tests/"))
                continue;
            QFile file(root.filePath(path));
            QVERIFY(file.open(QIODevice::ReadOnly));
            ++files;
            auto matches = include.globalMatch(QString::fromUtf8(file.readAll()));
            while (matches.hasNext()) {
                const QString target = matches.next().captured(1);
                const Floor *to = floorOf(target);
                if (to && to != own && to->level >= own->level)
                    upward << path + QStringLiteral(" -> ") + target;
            }
        }
    }
    QVERIFY(files > 0);
    QVERIFY2(upward.isEmpty(), qPrintable(upward.join(u'\n')));
}

QTEST_GUILESS_MAIN(tst_Floors)
#include "tst_floors.moc"
