#include "platform/testsupport/sourcetree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The one-way table of docs/ARCHITECTURE.md names the helper for each act and, where the tree
// still does it another way, the old way with its count. The counts are ceilings held here: a
// change that adds an old way fails, one that removes some lowers the ceiling and the table's
// count with it. Only the code counts, not its tests, but for the old ways of the tests.
class tst_OneWay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void counting_data();
    void counting();
    void oldWaysDoNotRise_data();
    void oldWaysDoNotRise();
    void placePatterns_data();
    void placePatterns();
    void placesHold_data();
    void placesHold();
};

namespace {

using zpv::test::readText;
using zpv::test::writeFile;

struct OldWay
{
    const char *act;     // the table's first cell
    const char *shown;   // how the table's last cell names it, before " (count)"
    const char *pattern; // one match is one use
    const char *under;   // the folder searched, "" the whole tree
    const char *outside; // a folder left out, or ""
    int ceiling;
    bool inTests; // counted in the tests and their support instead of the code
};

constexpr OldWay kOldWays[] = {
    {"write several rows together", "`Transaction tx` guards outside `db/`",
     R"(\bTransaction\s+tx\b)", "", "db/", 0, false},
    {"place a button", "`new QPushButton` in `modules/`", R"(\bnew\s+QPushButton\b)", "modules/",
     "", 0, false},
    {"show a warning", "a module's own `message(`", R"((?<![\w.>])message\()", "modules/", "", 0,
     false},
    // The script functions called from C++; a script's own text (`PGEXEC(oPg, ...)`,
    // `PGEXEC(, q)`) is what a script test runs and is not counted, nor this file's cases. Those
    // left test the function itself: the database layer's tests of the functions and of their
    // boxes, and ARKON's hostile values through them (a NUL refused in one box).
    {"read or write in a test", "`PGEXEC`/`PGGET`/`PGUSE` called by a test",
     R"(\bPG(?:EXEC|GET|USE)\((?!\s*(?:oPg\b|,)))", "", "platform/tests/tst_oneway.cpp", 30, true},
    {"give a new codebook row its code", "`max(sifra)` read by a module",
     R"((?i)\bmax\s*\(\s*sifra\s*\))", "modules/", "", 0, false},
    {"load a grid (a list window's rows)", "a module's own `queryText(`", R"(\bqueryText\s*\()",
     "modules/", "", 0, false},
    {"open a window (menu entry, class function, C++ caller)",
     "a window placed by hand (`moveOnScreen`) in `modules/`", R"(\bmoveOnScreen\s*\()", "modules/",
     "", 2, false},
    {"show a document's key", "a key's picture written by hand (`@R XXX`) in `modules/`",
     R"(@R\s+XXX)", "modules/", "modules/sifarnik/formkit.cpp", 0, false},
    // The test session's old ways in the modules' tests (the toolkit's own tests set the globals
    // they test).
    {"test session (a test's session as the login leaves it)",
     "`SysApp`/`SysKli`/`SysUsr` set by hand in module tests",
     R"re(\bsetGlobalVariable\s*\(\s*u"Sys(?:App|Kli|Usr)")re", "modules/", "", 2, true},
    {"test session (a test's session as the login leaves it)", "a set-up of a module test's own",
     R"re(\b(?:prepareSession|prepareDocumentSession|prepareDemoSession|openPlantSession|loginAs)\s*\()re",
     "modules/", "", 0, true},
    {"test session (a test's session as the login leaves it)",
     "a login by hand on the program's session in module tests",
     R"re(\blogIn\s*\(\s*\*\s*(?:zpv::)?(?:defaultConnection\(\)|m_db\.connection\(\)))re",
     "modules/", "", 0, true},
    {"place an icon", "`new TIcon` in `modules/` outside the codebook kit",
     R"(\bnew\s+(?:gui::)?TIcon\s*\()", "modules/", "modules/sifarnik/formkit.cpp", 1, false},
    // The script functions in a module's own C++, where `shownQuery` says the failure.
    {"run a statement whose failure the user sees", "a script function called by a module",
     R"(\bPG(?:EXEC|GET|USE)\s*\()", "modules/", "", 0, false},
    // A window's picture saved by a test itself, beside the one helper (which saves a pixmap it
    // has taken, so it is no match); a picture read for its pixels is no record and not counted.
    {"take a picture of a window in a test", "a picture saved by hand in a test",
     R"(\bgrab(?:Window)?\s*\((?:[^()]|\([^()]*\))*\)\s*\.\s*save\s*\()", "",
     "platform/tests/tst_oneway.cpp", 0, true},
    // The login's statement in a test: the login's own tests (the database layer's and
    // BEZBEDNOST's attacks on it) and two second workstations in a process of their own (psql,
    // waiting on a lock the test holds; a thread would wait on the process's busy lock too). A
    // session logs in through TestSession::as or TestDatabase, on the program's own steps
    // (db/login.h).
    {"test session (a test's session as the login leaves it)", "`login(` called by a test",
     R"((?i)\bfrom\s+(?:funkcije\.)?login\s*\()", "", "platform/tests/tst_oneway.cpp", 13, true},
    {"show an error", "an error shown as information (`inform` titled \"Greška\")",
     R"(\binform\s*\([^;]*"Gre[^"]ka")", "modules/", "", 0, false},
};

bool isTest(const QString &path)
{
    return path.contains(u"/tests/") || path.contains(u"testsupport/");
}

// The folders of code; build folders and the like lie beside them and are not read.
const char *const kCodeFolders[] = {"platform", "db",      "gui", "gui2",
                                    "report",   "modules", "app", "bench"};

// Each use of `way` in the code under `root`, as "path:line".
QStringList uses(const QDir &root, const OldWay &way)
{
    const QRegularExpression pattern(QString::fromLatin1(way.pattern));
    const QString under = QString::fromLatin1(way.under);
    const QString outside = QString::fromLatin1(way.outside);
    QStringList found;
    for (const char *folder : kCodeFolders) {
        QDirIterator files(root.filePath(QLatin1String(folder)),
                           {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = root.relativeFilePath(files.next());
            if (!path.startsWith(under) || (!outside.isEmpty() && path.startsWith(outside)) ||
                isTest(path) != way.inTests)
                continue;
            const QString text = readText(root.filePath(path));
            for (auto m = pattern.globalMatch(text); m.hasNext();) {
                const auto hit = m.next();
                found << QStringLiteral("%1:%2").arg(path).arg(
                    text.left(hit.capturedStart()).count(u'\n') + 1);
            }
        }
    }
    found.sort();
    return found;
}

// The last cell of the one-way table's row for `act`.
QString replacedCell(const QString &map, const QString &act)
{
    const QString head = QStringLiteral("| ") + act + QStringLiteral(" |");
    for (const QString &line : map.split(u'\n'))
        if (line.startsWith(head)) {
            const QStringList cells = line.split(u'|');
            return cells.size() > 2 ? cells.at(cells.size() - 2).trimmed() : QString();
        }
    return {};
}

// The status step's and the posting's places: the program's own code (not its tests, not the
// versioned history in db/server and db/demo) that does each act. A new place that moves a
// document's status by hand, or writes the ledger or the books by another body, fails; one
// fewer fails too, so the table is brought down with it.

// A status written by a statement of its own: the status step's one update, anywhere else a
// second way of stepping (a year's schema, an alias, any case, over lines).
const QRegularExpression &statusUpdate()
{
    static const QRegularExpression re(
        QStringLiteral(R"(\bupdate\s+(?:\w+\.)?dokument\s+(?:(?!set\b)\w+\s+)?set\s+stt\s*=)"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

// A body that writes PK-1 rows.
const QRegularExpression &pk1Insert()
{
    static const QRegularExpression re(QStringLiteral(R"(\binsert\s+into\s+(?:\w+\.)?pk1\s*\()"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// A body that matches amounts to the books' rules.
const QRegularExpression &bookRules()
{
    static const QRegularExpression re(QStringLiteral(R"(\bjoin\s+(?:root\.)?knjiga_pravilo\b)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// A body that writes ledger rows.
const QRegularExpression &ledgerInsert()
{
    static const QRegularExpression re(
        QStringLiteral(R"(\binsert\s+into\s+(?:\w+\.)?gknjiga\s*\()"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression &patternNamed(const QString &name)
{
    if (name == u"status")
        return statusUpdate();
    if (name == u"pk1")
        return pk1Insert();
    if (name == u"rules")
        return bookRules();
    return ledgerInsert();
}

// The program's own sources: C++ outside tests, benchmarks and test support, and the live
// server code.
QStringList ownFiles(const QDir &root)
{
    QStringList files;
    for (const char *folder : {"platform", "db", "report", "gui", "gui2", "modules", "app"}) {
        QDirIterator it(root.filePath(QLatin1String(folder)),
                        {QStringLiteral("*.h"), QStringLiteral("*.cpp"), QStringLiteral("*.sql")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = root.relativeFilePath(it.next());
            if (path.contains(u"/tests/") || path.contains(u"testsupport/"))
                continue;
            if (path.endsWith(u".sql") && !path.startsWith(u"db/code/"))
                continue;
            files << path;
        }
    }
    files.sort();
    return files;
}

// Each file with the number of its matches, "path: n".
QStringList places(const QDir &root, const QRegularExpression &re)
{
    QStringList found;
    for (const QString &path : ownFiles(root)) {
        QFile file(root.filePath(path));
        if (!file.open(QIODevice::ReadOnly))
            return {path + QStringLiteral(": not readable")};
        qsizetype n = 0;
        auto it = re.globalMatch(QString::fromUtf8(file.readAll()));
        while (it.hasNext()) {
            it.next();
            ++n;
        }
        if (n > 0)
            found << path + QStringLiteral(": ") + QString::number(n);
    }
    return found;
}

} // namespace

// One line of code in a file of a small tree, and what each old way finds there.
void tst_OneWay::counting_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("found"); // one count per old way, in kOldWays' order

    const auto counts = [](int tx, int button, int message, int script = 0, int code = 0,
                           int lines = 0) {
        QStringList all{QString::number(tx),     QString::number(button), QString::number(message),
                        QString::number(script), QString::number(code),   QString::number(lines)};
        while (all.size() < qsizetype(std::size(kOldWays)))
            all << QStringLiteral("0");
        return all;
    };
    // `n` uses of the old way `way` alone.
    const auto only = [&counts](int way, int n) {
        QStringList all = counts(0, 0, 0);
        all[way] = QString::number(n);
        return all;
    };
    QTest::newRow("a guard in a module")
        << "modules/alfa/a.cpp"
        << "Transaction tx;\nTransaction  tx(conn);" << counts(2, 0, 0);
    QTest::newRow("a guard in the database library") << "db/a.cpp"
                                                     << "Transaction tx;" << counts(0, 0, 0);
    QTest::newRow("a guard in a test") << "modules/alfa/tests/tst_a.cpp"
                                       << "Transaction tx;" << counts(0, 0, 0);
    QTest::newRow("other guards' names")
        << "app/a.cpp"
        << "Transaction txn; writeTogether(tx);" << counts(0, 0, 0);
    QTest::newRow("a button in a module") << "modules/alfa/a.cpp"
                                          << "auto *b = new QPushButton(this);" << counts(0, 1, 0);
    QTest::newRow("a button in the toolkit")
        << "gui/button.cpp"
        << "auto *b = new QPushButton(parent);" << counts(0, 0, 0);
    QTest::newRow("DOKUMENT's box")
        << "modules/dokument/a.cpp"
        << "message(this, title, text); message(&w, t, x);" << counts(0, 0, 2);
    QTest::newRow("an error's words")
        << "modules/dokument/a.cpp"
        << "gui::warning(r.error().message); e->message();" << counts(0, 0, 0);
    QTest::newRow("another module's box") << "modules/alfa/a.cpp"
                                          << "message(this, title, text);" << counts(0, 0, 1);
    QTest::newRow("the toolkit's box") << "gui/a.cpp"
                                       << "message(this, title, text);" << counts(0, 0, 0);
    QTest::newRow("script functions in a test")
        << "modules/alfa/tests/tst_a.cpp"
        << "PGEXEC(nullptr, Value(sql)); PGGET(pg.get(), s); PGUSE(c, s);" << counts(0, 0, 0, 3);
    QTest::newRow("script functions in test support")
        << "modules/alfa/testsupport/a.h"
        << "return PGEXEC(nullptr, Value(sql));" << counts(0, 0, 0, 1);
    QTest::newRow("a script's text in a test")
        << "modules/alfa/tests/tst_a.cpp"
        << "run(\"{|| PGEXEC(oPg, q), PGEXEC(, q), PGUSE( oPg, q)}\"); // PGGET reads"
        << counts(0, 0, 0, 0);
    QTest::newRow("script functions in a module") << "modules/alfa/a.cpp"
                                                  << "PGEXEC(nullptr, Value(sql));" << only(12, 1);
    QTest::newRow("a code worked out by a module")
        << "modules/alfa/a.cpp"
        << "q = \"select max(sifra) as sifra from t\"; r = \"select MAX( sifra ) from u\";"
        << counts(0, 0, 0, 0, 2, 0);
    QTest::newRow("the server's code") << "db/a.cpp"
                                       << "q = \"select max(sifra) from t\";" << counts(0, 0, 0);
    QTest::newRow("a query from lines of a module's own")
        << "modules/alfa/a.cpp"
        << "QString queryText(const QStringList &l); t = queryText (lines);"
        << counts(0, 0, 0, 0, 0, 2);
    QTest::newRow("a window placed by a module")
        << "modules/alfa/a.cpp"
        << "gui::moveOnScreen(w, at); moveOnScreen (w, {0, y});" << only(6, 2);
    QTest::newRow("a window placed by the toolkit") << "gui/openwindow.cpp"
                                                    << "moveOnScreen(window, at);" << only(6, 0);
    QTest::newRow("a key's picture in a module")
        << "modules/alfa/a.cpp"
        << "transformValue(v, QStringLiteral(\"@R XXX-XXX-XXXXXX\"));" << only(7, 1);
    QTest::newRow("the kit's own picture")
        << "modules/sifarnik/formkit.cpp"
        << "transformValue(v, QStringLiteral(\"@R XXX.XXX.XXXXXX\"));" << only(7, 0);
    QTest::newRow("a module test's globals")
        << "modules/alfa/tests/tst_a.cpp"
        << "setGlobalVariable(u\"SysKli\", k); setGlobalVariable( u\"SysUsr\", u);" << only(8, 2);
    QTest::newRow("the toolkit test's globals")
        << "gui/tests/tst_a.cpp"
        << "setGlobalVariable(u\"SysApp\", a);" << only(8, 0);
    QTest::newRow("another global") << "modules/alfa/tests/tst_a.cpp"
                                    << "setGlobalVariable(u\"lPgReady\", v);" << only(8, 0);
    QTest::newRow("a module test's own set-up")
        << "modules/alfa/testsupport/a.h"
        << "prepareSession(db); loginAs(u, p);" << only(9, 2);
    QTest::newRow("a login by hand")
        << "modules/alfa/tests/tst_a.cpp"
        << "logIn(*defaultConnection(), u); logIn(*m_db.connection(), u);" << only(10, 2);
    QTest::newRow("an icon placed by a module")
        << "modules/alfa/a.cpp"
        << "new gui::TIcon(this, at, size, 661); new TIcon (this, at, size, 1);" << only(11, 2);
    QTest::newRow("the kit's icon")
        << "modules/sifarnik/formkit.cpp"
        << "auto *icon = new gui::TIcon(parent, at, size, n);" << only(11, 0);
    QTest::newRow("script functions in the toolkit")
        << "gui/a.cpp"
        << "const ResultPtr r = PGUSE(nullptr, boundStatement(q));" << only(12, 0);
    QTest::newRow("an error as information")
        << "modules/alfa/a.cpp"
        << "gui::inform(QStringLiteral(\"Izveštaj ne postoji\"),\n QStringLiteral(\"Greška\"));"
        << only(15, 1);
    QTest::newRow("news as information")
        << "modules/alfa/a.cpp"
        << "gui::inform(u\"Gotovo\"_qs); gui::warning(t, QStringLiteral(\"Greska\"));"
        << only(15, 0);
    QTest::newRow("a login on another session") << "modules/alfa/tests/tst_a.cpp"
                                                << "logIn(*other, u);" << only(10, 0);
    QTest::newRow("pictures by hand in a test")
        << "modules/alfa/tests/tst_a.cpp"
        << "QVERIFY(w->grab().save(f)); s->grabWindow(w->winId()).save(f); w->grab(r) .save(f);"
        << only(13, 3);
    QTest::newRow("a picture read for its pixels")
        << "modules/alfa/tests/tst_a.cpp"
        << "const QImage i = w->grab().toImage(); saveScreenshot(w, name);" << counts(0, 0, 0);
    QTest::newRow("a picture in the code") << "gui/a.cpp"
                                           << "w->grab().save(f);" << counts(0, 0, 0);
    QTest::newRow("logins by hand in a test")
        << "db/testsupport/a.cpp"
        << "q = \"select * from login($1, $2)\"; r = \"select count(*) FROM funkcije.login('A')\";"
        << only(14, 2);
    QTest::newRow("the login's own steps")
        << "modules/alfa/tests/tst_a.cpp"
        << "login::checkPassword(pg, c, u, p, false); void login(); typeLogin(u, p);"
        << counts(0, 0, 0);
}

void tst_OneWay::counting()
{
    QFETCH(QString, path);
    QFETCH(QString, line);
    QFETCH(QStringList, found);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir root(dir.path());
    writeFile(root, path, QStringLiteral("void f()\n{\n    %1\n}\n").arg(line));
    // Beside the code, not in it.
    writeFile(root, QStringLiteral("build/modules/alfa/a.cpp"), QStringLiteral("Transaction tx;"));
    if (QTest::currentTestFailed())
        return;
    QStringList counts;
    for (const OldWay &way : kOldWays)
        counts << QString::number(uses(root, way).size());
    QCOMPARE(counts, found);
}

void tst_OneWay::oldWaysDoNotRise_data()
{
    QTest::addColumn<int>("way");
    for (int i = 0; i < int(std::size(kOldWays)); ++i)
        QTest::newRow(kOldWays[i].shown) << i;
}

// The tree holds no more of each old way than its ceiling, and the map shows the ceiling.
void tst_OneWay::oldWaysDoNotRise()
{
    QFETCH(int, way);
    const OldWay &w = kOldWays[way];
    const QDir root(QStringLiteral(ZPV_TEST_SOURCE_DIR "/../.."));
    QVERIFY(root.exists(QStringLiteral("docs/ARCHITECTURE.md")));
    const QStringList found = uses(root, w);
    QVERIFY2(found.size() <= w.ceiling,
             qPrintable(QStringLiteral("%1: %2 where at most %3 stand; use the table's helper "
                                       "for \"%4\" instead:\n%5")
                            .arg(QString::fromUtf8(w.shown))
                            .arg(found.size())
                            .arg(w.ceiling)
                            .arg(QString::fromUtf8(w.act), found.join(u'\n'))));
    if (found.size() < w.ceiling)
        qWarning("%s: %d left, lower the ceiling (and the map's count) from %d", w.shown,
                 int(found.size()), w.ceiling);
    const QString cell = replacedCell(
        readText(root.filePath(QStringLiteral("docs/ARCHITECTURE.md"))), QString::fromUtf8(w.act));
    const QString shown = QStringLiteral("%1 (%2)").arg(QString::fromUtf8(w.shown)).arg(w.ceiling);
    QVERIFY2(cell.contains(shown), qPrintable(QStringLiteral("docs/ARCHITECTURE.md, row \"%1\": "
                                                             "\"%2\" should name %3")
                                                  .arg(QString::fromUtf8(w.act), cell, shown)));
}

void tst_OneWay::placePatterns_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matches");
    QTest::newRow("bound step") << "status"
                                << "update dokument set stt=$1 where kid=$2" << true;
    QTest::newRow("alias") << "status"
                           << "update dokument d set stt = novi" << true;
    QTest::newRow("year schema") << "status"
                                 << "UPDATE posl2025.Dokument SET stt='N'" << true;
    QTest::newRow("over lines") << "status"
                                << "with p as (update dokument\n   set stt=$3" << true;
    QTest::newRow("another table") << "status"
                                   << "update dokument_info set stt='N'" << false;
    QTest::newRow("another column") << "status"
                                    << "update dokument set stt_stamp=now()" << false;
    QTest::newRow("lines' status") << "status"
                                   << "update rpromet set stt = $3" << false;
    QTest::newRow("the step's call") << "status"
                                     << "select * from funkcije.dokument_stt($1, $2, 'U')" << false;
    QTest::newRow("pk1 rows") << "pk1"
                              << "insert into pk1 (kid, datum)" << true;
    QTest::newRow("pk1 work table") << "pk1"
                                    << "insert into kn_pk1 (kid, datum)" << false;
    QTest::newRow("books' rules") << "rules"
                                  << "join root.knjiga_pravilo p\n  on p.izvor = k.izvor" << true;
    QTest::newRow("rules' accounts only") << "rules"
                                          << "exists (select 1 from root.knjiga_pravilo p" << false;
    QTest::newRow("ledger rows") << "gknjiga"
                                 << "INSERT INTO gknjiga\n(kid, dokid)" << true;
    QTest::newRow("ledger work table") << "gknjiga"
                                       << "insert into kv_gk (kid)" << false;
}

void tst_OneWay::placePatterns()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(bool, matches);
    QCOMPARE(patternNamed(pattern).match(text).hasMatch(), matches);
}

// The places each act may be done in; one more fails, naming every place.
void tst_OneWay::placesHold_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("allowed");
    // The status step: funkcije.dokument_stt, which every window, OTKUP and the bank statement's
    // posting call.
    QTest::newRow("status step")
        << "status"
        << QStringList{
               QStringLiteral("db/code/dokument/funkcije.dokument_stt.text_text[]_text.sql: 1")};
    // The books' rules: one body, which posting one document and the mass posting both call.
    QTest::newRow("books' rules") << "rules"
                                  << QStringList{QStringLiteral(
                                         "db/code/knjige/funkcije.knjige_redovi.sql: 1")};
    // The PK-1 rows written: from the lines, the ledger and the VAT rows, and from the mass
    // posting's work tables (where only the rows that differ are written again).
    QTest::newRow("PK-1 rebuild")
        << "pk1"
        << QStringList{QStringLiteral("db/code/knjige/funkcije.knjige_obnovi.sql: 1"),
                       QStringLiteral("db/code/knjige/funkcije.knjige_obnovi_vise.sql: 1")};
    // The ledger rows: the one posting body (one document or many), and the purchase's
    // compensation after it.
    QTest::newRow("posting bodies")
        << "gknjiga"
        << QStringList{QStringLiteral("db/code/knjizenje/zastita.kontiranje_vise_opste.sql: 1"),
                       QStringLiteral("db/code/otkup/zastita.otkup_nadoknada.sql: 1")};
}

void tst_OneWay::placesHold()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, allowed);
    const QDir root(QStringLiteral(ZPV_TEST_SOURCE_DIR "/../.."));
    QVERIFY(root.exists(QStringLiteral("db/code/dokument")));
    QVERIFY(ownFiles(root).size() > 500);
    QCOMPARE(places(root, patternNamed(pattern)).join(u'\n'), allowed.join(u'\n'));
}

QTEST_GUILESS_MAIN(tst_OneWay)
#include "tst_oneway.moc"
