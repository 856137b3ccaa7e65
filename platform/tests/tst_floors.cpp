#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

// The libraries stand in floors: each includes only its own headers and those of the floors
// below it, so none can reach up into what is built on it. Tests and the top floor (the
// program, the modules, the benchmarks) may include any library.
class tst_Floors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void includesRunDownward();
};

namespace {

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

} // namespace

void tst_Floors::includesRunDownward()
{
    const QDir root(QStringLiteral(ZPV_TEST_SOURCE_DIR "/../.."));
    QVERIFY(root.exists(QStringLiteral("platform/value.h")));
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
                                            QRegularExpression::MultilineOption);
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
