#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

// The one-way table's counts for the status step and the posting: the places in the program's
// own code (not its tests, not the versioned history in db/server and db/demo) that do each
// act. A new place that moves a document's status by hand, or writes the ledger or the books
// by another body, fails here; one fewer fails too, so the table is brought down with it.
class tst_OneWay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void patterns_data();
    void patterns();
    void countsHold_data();
    void countsHold();
};

namespace {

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

void tst_OneWay::patterns_data()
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
    QTest::newRow("ledger rows") << "gknjiga"
                                 << "INSERT INTO gknjiga\n(kid, dokid)" << true;
    QTest::newRow("ledger work table") << "gknjiga"
                                       << "insert into kv_gk (kid)" << false;
}

void tst_OneWay::patterns()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(bool, matches);
    QCOMPARE(patternNamed(pattern).match(text).hasMatch(), matches);
}

// The places each act may be done in; one more fails, naming every place.
void tst_OneWay::countsHold_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("allowed");
    // The status step: funkcije.dokument_stt, which every window, OTKUP and the bank statement's
    // posting call.
    QTest::newRow("status step")
        << "status"
        << QStringList{
               QStringLiteral("db/code/dokument/funkcije.dokument_stt.text_text[]_text.sql: 1")};
    // The PK-1 rebuild: from the lines, the ledger and the VAT rows, and from the mass
    // posting's work tables.
    QTest::newRow("PK-1 rebuild")
        << "pk1"
        << QStringList{QStringLiteral("db/code/knjige/funkcije.knjige_obnovi.sql: 1"),
                       QStringLiteral("db/code/knjige/funkcije.knjige_obnovi_vise.sql: 1")};
    // The ledger rows: the general posting of one document and of many, and the purchase's
    // compensation after either.
    QTest::newRow("posting bodies")
        << "gknjiga"
        << QStringList{QStringLiteral("db/code/knjizenje/zastita.kontiranje_opste.sql: 1"),
                       QStringLiteral("db/code/knjizenje/zastita.kontiranje_vise_opste.sql: 1"),
                       QStringLiteral("db/code/otkup/zastita.otkup_nadoknada.sql: 1")};
}

void tst_OneWay::countsHold()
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
