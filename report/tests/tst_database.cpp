#include "outputcheck.h"
#include "report/testsupport/stampfixture.h"

#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "report/reportengine.h"
#include "report/reporterror.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>

using namespace zpv;
using namespace zpv::report;

namespace {

QByteArray testDefinition(const char *name)
{
    QFile f(QStringLiteral(ZPV_TEST_SOURCE_DIR "/") + QLatin1String(name) + QStringLiteral(".json"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestReportDatabase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void seedDefinitionsInEveryFormat_data();
    void seedDefinitionsInEveryFormat();
    void documentTotalsStampAndSignature();
    void textParametersSelectOnlyTheirRows_data();
    void textParametersSelectOnlyTheirRows();
    void valuesReachTheServerBound();
    void longResultIsReadInSlices();
    void failingStatementLeavesConnectionUsable();
    void callersTransactionIsLeftAlone();

private:
    QByteArray definition(const QString &sifra);
    std::unique_ptr<ReportEngine> engine(const QByteArray &def);
    QString query(const QString &sql);

    zpv::test::TestDatabase m_db;
    QTemporaryDir m_dir;
};

void TestReportDatabase::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QVERIFY2(m_db.allowScratchTables(), qPrintable(m_db.error())); // scratch tables, injected faults
}

QString TestReportDatabase::query(const QString &sql)
{
    const ExecOutcome out = m_db.connection()->exec(sql, false);
    if (!out.ok)
        qWarning("%s", qPrintable(out.message));
    return out.ok && out.result && out.result->rows() > 0 ? out.result->cell(0, 0).toDisplayString() : QString();
}

QByteArray TestReportDatabase::definition(const QString &sifra)
{
    return query(QStringLiteral("select sadrzaj from vd_report where sifra='%1';").arg(sifra)).toUtf8();
}

std::unique_ptr<ReportEngine> TestReportDatabase::engine(const QByteArray &def)
{
    auto e = std::make_unique<ReportEngine>();
    e->setConnection(m_db.connection());
    if (auto r = e->loadDefinition(def); !r)
        qWarning("%s", qPrintable(r.error().message));
    e->setParamValue(QStringLiteral("KLIJENT"), QStringLiteral("001"));
    e->setParamValue(QStringLiteral("POSLSHEMA"), QStringLiteral("posl2026"));
    e->setParamValue(QStringLiteral("KORISNIK"), QStringLiteral("01"));
    return e;
}

void TestReportDatabase::seedDefinitionsInEveryFormat_data()
{
    QTest::addColumn<QString>("sifra");
    QTest::addColumn<QString>("expected");
    QTest::newRow("codebook list") << "PRIMER_SIFARNIK" << "Čačanska pekara";
    QTest::newRow("document") << "PRIMER_DOKUMENT" << "Usluga održavanja";
}

void TestReportDatabase::seedDefinitionsInEveryFormat()
{
    QFETCH(QString, sifra);
    QFETCH(QString, expected);
    const QByteArray def = definition(sifra);
    QVERIFY(!def.isEmpty());
    auto e = engine(def);
    const QString base = m_dir.filePath(sifra);
    using Save = std::function<Result<void>(const QString &)>;
    const QList<std::pair<QString, Save>> saves = {
        {".pdf", [&](const QString &p) { return e->saveToPdf(p, false); }},
        {".svg", [&](const QString &p) { return e->saveToSvg(p); }},
        {".csv", [&](const QString &p) { return e->saveToCsv(p); }},
        {".txt", [&](const QString &p) { return e->saveToText(p, QStringLiteral("EPSON")); }},
        {".p.txt", [&](const QString &p) { return e->saveToCustomText(p); }},
        {".htm", [&](const QString &p) { return e->saveToHtml(p); }},
        {".s.htm", [&](const QString &p) { return e->saveToHtmlSingle(p); }},
        {".xls", [&](const QString &p) { return e->saveToExcel(p); }},
        {".s.xls", [&](const QString &p) { return e->saveToExcel2(p); }},
        {".wmf", [&](const QString &p) { return e->saveToMetaFile(p); }},
    };
    for (const auto &[ext, save] : saves) {
        auto r = save(base + ext);
        QVERIFY2(r, qPrintable(ext + QStringLiteral(": ") + operationOf(r.error()) + QStringLiteral(" ") + r.error().message));
    }
    QVERIFY(reportcheck::pdfText(base + ".pdf").contains(expected));
    QCOMPARE(reportcheck::pdfPages(base + ".pdf"), e->pageCount());
    QString error;
    for (const QString ext : {".svg", ".htm", ".s.htm"}) {
        QFile f(base + ext);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QStringList texts;
        QVERIFY2(reportcheck::xmlTexts(f.readAll(), &texts, &error), qPrintable(ext + error));
        QVERIFY2(texts.join(QLatin1Char('|')).contains(expected), qPrintable(ext));
    }
    for (const QString ext : {".csv", ".txt", ".p.txt"}) {
        QFile f(base + ext);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY2(QString::fromUtf8(f.readAll()).contains(expected), qPrintable(ext));
    }
    QVERIFY(reportcheck::xlsxCells(base + ".s.xls", 1, &error).contains(expected));
    QCOMPARE(reportcheck::xlsxSheetCount(base + ".xls"), e->pageCount());
    QVERIFY2(reportcheck::wmfAsSvg(base + ".wmf", &error).contains(QStringLiteral("<svg")), qPrintable(error));
}

void TestReportDatabase::documentTotalsStampAndSignature()
{
    QVERIFY(reportcheck::addStampAndSignature(m_db.connectAsSuperuser()));

    for (bool toggles : {false, true}) {
        auto e = engine(definition(QStringLiteral("PRIMER_DOKUMENT")));
        if (toggles) {
            e->setParamValue(QStringLiteral("PECAT"), true);
            e->setParamValue(QStringLiteral("POTPIS"), true);
        }
        const QString pdf = m_dir.filePath(QStringLiteral("dok%1.pdf").arg(toggles));
        auto r = e->saveToPdf(pdf, true);
        QVERIFY2(r, qPrintable(r.error().message));
        const QString text = reportcheck::pdfText(pdf);
        QVERIFY(text.contains(QStringLiteral("Prva firma d.o.o. za trgovinu i usluge")));
        QVERIFY(text.contains(QStringLiteral("Alfa d.o.o.")));
        // 30000 + 5499.99 + 4950 + 3822 and the tax on each line, rounded per line.
        QVERIFY2(text.contains(QStringLiteral("44,271.99")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("8,359.40")));
        QVERIFY(text.contains(QStringLiteral("52,631.39")));
        const QString images = reportcheck::runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        // One picture each for the stamp and the signature (their transparency comes as masks).
        const QRegularExpression imageRow(QStringLiteral("^\\s*\\d+\\s+\\d+\\s+image\\b"),
                                          QRegularExpression::MultilineOption);
        QVERIFY2(int(images.count(imageRow)) == (toggles ? 2 : 0), qPrintable(images));
    }
}

void TestReportDatabase::textParametersSelectOnlyTheirRows_data()
{
    QTest::addColumn<QString>("naziv");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("quote in a name") << "O'Brien trade" << QStringList{"00013"};
    QTest::newRow("closing the literal") << "x' or '1'='1" << QStringList{};
    QTest::newRow("comment") << "Alfa d.o.o.'--" << QStringList{};
    QTest::newRow("second statement") << "x'; delete from partneri; --" << QStringList{};
    QTest::newRow("backslash") << "Alfa d.o.o.\\" << QStringList{};
    QTest::newRow("plain") << "Alfa d.o.o." << QStringList{"00001"};
}

void TestReportDatabase::textParametersSelectOnlyTheirRows()
{
    QFETCH(QString, naziv);
    QFETCH(QStringList, found);
    const QString partners = query(QStringLiteral("select count(*) from partneri;"));
    const QByteArray def = testDefinition("hostile");
    auto e = engine(def);
    e->setParamValue(QStringLiteral("Naziv"), naziv);
    const QString csv = m_dir.filePath(QStringLiteral("h.csv"));
    auto r = e->saveToCsv(csv);
    QVERIFY2(r, qPrintable(r.error().message));
    QFile f(csv);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(f.readAll()).remove(QChar(0xFEFF)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines, found);
    QCOMPARE(query(QStringLiteral("select count(*) from partneri;")), partners); // nothing ran besides
}

// The server's own record of the data set's statement does not hold the value: it came as a
// parameter. The rows are still the ones the value selects.
void TestReportDatabase::valuesReachTheServerBound()
{
    const QByteArray def = R"({"datasets": [{"name": "main",
        "sql": "select case when (select strpos(query, 'Alfa' || ' d.o.o.') from pg_stat_activity where pid = pg_backend_pid()) = 0 then 'vezano' else 'u tekstu' end || ':' || sifra as x from partneri where naziv=$NAZIV and $DANA > 0"}],
        "bands": [{"type": "detail", "items": [{"type": "text", "x": 0, "y": 0, "w": 100, "h": 14, "expr": "Row:x"}]}]})";
    auto e = engine(def);
    e->setParamValue(QStringLiteral("Naziv"), QStringLiteral("Alfa d.o.o."));
    e->setParamValue(QStringLiteral("Dana"), 3);
    const QString csv = m_dir.filePath(QStringLiteral("b.csv"));
    auto r = e->saveToCsv(csv);
    QVERIFY2(r, qPrintable(r.error().message));
    QFile f(csv);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll()).remove(QChar(0xFEFF));
    QCOMPARE(text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts),
             QStringList{QStringLiteral("vezano:00001")});
}

void TestReportDatabase::longResultIsReadInSlices()
{
    const QByteArray def = testDefinition("long");
    auto e = engine(def);
    const QString txt = m_dir.filePath(QStringLiteral("long.txt"));
    auto r = e->saveToText(txt);
    QVERIFY2(r, qPrintable(r.error().message));
    QFile f(txt);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    QVERIFY(text.contains(QStringLiteral("001      4500")));
    QVERIFY(text.contains(QStringLiteral("4500  10127250")));
    QCOMPARE(e->pageCount(), int(std::ceil(4501 / 64.0)));
}

void TestReportDatabase::failingStatementLeavesConnectionUsable()
{
    const QByteArray def = testDefinition("broken");
    auto e = engine(def);
    auto r = e->saveToCsv(m_dir.filePath(QStringLiteral("f.csv")));
    QVERIFY(!r);
    QCOMPARE(operationOf(r.error()), QStringLiteral("SQL main"));
    QVERIFY2(descriptionOf(r.error()).contains(QStringLiteral("nema_tabele")), qPrintable(descriptionOf(r.error())));
    // No transaction is left open and no cursor stays behind.
    QCOMPARE(query(QStringLiteral("select 1;")), QStringLiteral("1"));
    QCOMPARE(query(QStringLiteral("select count(*) from pg_stat_activity where pid=pg_backend_pid() and state like 'idle in%';")),
             QStringLiteral("0"));
    QCOMPARE(query(QStringLiteral("select count(*) from pg_cursors;")), QStringLiteral("0"));
}

void TestReportDatabase::callersTransactionIsLeftAlone()
{
    query(QStringLiteral("begin;"));
    query(QStringLiteral("insert into vd_report (sifra, naziv) values ('PRIVREMENI', 'x');"));
    auto e = engine(testDefinition("long"));
    auto r = e->saveToCsv(m_dir.filePath(QStringLiteral("t.csv")));
    QVERIFY2(r, qPrintable(r.error().message));
    // The caller's transaction is still open: its rollback takes its row away.
    query(QStringLiteral("rollback;"));
    QCOMPARE(query(QStringLiteral("select count(*) from vd_report where sifra='PRIVREMENI';")), QStringLiteral("0"));
}

QTEST_MAIN(TestReportDatabase)
#include "tst_database.moc"
