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
// count with it. Only the code counts, not its tests.
class tst_OneWay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void counting_data();
    void counting();
    void oldWaysDoNotRise_data();
    void oldWaysDoNotRise();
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
};

constexpr OldWay kOldWays[] = {
    {"write several rows together", "`Transaction tx` guards outside `db/`",
     R"(\bTransaction\s+tx\b)", "", "db/", 2},
    {"place a button", "`new QPushButton` in `modules/`", R"(\bnew\s+QPushButton\b)", "modules/",
     "", 3},
    {"show a warning", "DOKUMENT's own `message(`", R"((?<![\w.>])message\()", "modules/dokument/",
     "", 0},
};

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
                path.contains(u"/tests/"))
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

} // namespace

// One line of code in a file of a small tree, and what each old way finds there.
void tst_OneWay::counting_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("found"); // one count per old way, in kOldWays' order

    const auto counts = [](int tx, int button, int message) {
        return QStringList{QString::number(tx), QString::number(button), QString::number(message)};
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
                                          << "message(this, title, text);" << counts(0, 0, 0);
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
                            .arg(QLatin1String(w.shown))
                            .arg(found.size())
                            .arg(w.ceiling)
                            .arg(QLatin1String(w.act), found.join(u'\n'))));
    if (found.size() < w.ceiling)
        qWarning("%s: %d left, lower the ceiling (and the map's count) from %d", w.shown,
                 int(found.size()), w.ceiling);
    const QString cell = replacedCell(
        readText(root.filePath(QStringLiteral("docs/ARCHITECTURE.md"))), QLatin1String(w.act));
    const QString shown = QStringLiteral("%1 (%2)").arg(QLatin1String(w.shown)).arg(w.ceiling);
    QVERIFY2(cell.contains(shown), qPrintable(QStringLiteral("docs/ARCHITECTURE.md, row \"%1\": "
                                                             "\"%2\" should name %3")
                                                  .arg(QLatin1String(w.act), cell, shown)));
}

QTEST_GUILESS_MAIN(tst_OneWay)
#include "tst_oneway.moc"
