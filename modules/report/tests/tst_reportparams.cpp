#include "../reportparams.h"

#include "gui/arkon/ttype.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace zpv;
using namespace zpv::reportdlg;

class TestReportParams : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void outputPathKeepsOneExtension_data();
    void outputPathKeepsOneExtension();
    void pdfFontsReplaceOnlyQuotedArial();
    void makeParamListsPairsButOk();
    void engineGetsFixedThenCallersPairs();
    void formatsByKey();
    void rawCallerValues_data();
    void rawCallerValues();
};

void TestReportParams::outputPathKeepsOneExtension_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("path");
    QTest::newRow("no extension") << "/home/u/izvestaj" << "pdf" << "/home/u/izvestaj.pdf";
    QTest::newRow("upper case") << "/home/u/Izvestaj.PDF" << "pdf" << "/home/u/Izvestaj.pdf";
    QTest::newRow("other extension") << "/home/u/a.txt" << "pdf" << "/home/u/a.txt.pdf";
    QTest::newRow("dot in a folder") << "/home/u.v/izvestaj" << "htm" << "/home/u.v/izvestaj.htm";
    QTest::newRow("excel") << "C:\\Izv\\lista.xls" << "xls" << "C:\\Izv\\lista.xls";
}

void TestReportParams::outputPathKeepsOneExtension()
{
    QFETCH(QString, typed);
    QFETCH(QString, extension);
    QFETCH(QString, path);
    QCOMPARE(outputPath(typed, extension), path);
}

void TestReportParams::pdfFontsReplaceOnlyQuotedArial()
{
    const QByteArray in = "{\"pdfFont\": \"poHelvetica\", \"a\": \"'Arial'\", \"b\": \"'Arial'\", \"c\": \"Arial\"}";
    QCOMPARE(pdfFontDefinition(in),
             QByteArray("{\"pdfFont\": \"poEmbedded\", \"a\": \"'Courier'\", \"b\": \"'Courier'\", \"c\": \"Arial\"}"));
}

void TestReportParams::makeParamListsPairsButOk()
{
    Session s{Value(QStringLiteral("001")), QStringLiteral("2024"), Value(QStringLiteral("01")), Value()};
    TType rec;
    rec.set(u"DatumOd", Value(QDate(2024, 3, 5)));
    rec.set(u"Ok", Value(true));
    rec.set(u"Naziv", Value(QStringLiteral("O'Brien")));
    QCOMPARE(makeParam(s, rec.getData()),
             QStringLiteral("KLIJENT='001'\r\nPOSLSHEMA='posl2024'\r\nKORISNIK='01'\r\n"
                            "DatumOd='2024-03-05'\r\nNaziv='O''Brien'\r\n"));
}

void TestReportParams::engineGetsFixedThenCallersPairs()
{
    Session s{Value(QStringLiteral("001")), QStringLiteral("2024"), Value(QStringLiteral("01")), Value()};
    TType rec;
    rec.set(u"Ok", Value(true));
    rec.set(u"Klijent", Value(QStringLiteral("002")));
    rec.set(u"DatumOd", Value(QDate(2024, 3, 5)));
    rec.set(u"DatumDo", Value(QDate()));
    rec.set(u"Iznos", Value(12.5));
    for (bool toggles : {false, true}) {
        report::ReportEngine engine;
        setEngineParams(engine, s, toggles, toggles, rec.getData());
        const TType &p = *TType::from(engine.params());
        QCOMPARE(p.get(u"KLIJENT").text(), QStringLiteral("002"));
        QCOMPARE(p.get(u"POSLSHEMA").text(), QStringLiteral("posl2024"));
        QCOMPARE(p.get(u"KORISNIK").text(), QStringLiteral("01"));
        QCOMPARE(p.get(u"DatumOd").text(), QStringLiteral("2024-03-05"));
        QCOMPARE(p.get(u"DatumDo").text(), QStringLiteral("    -  -  "));
        QCOMPARE(p.get(u"Iznos").number(), 12.5);
        QVERIFY(!p.exist(u"OK"));
        QCOMPARE(p.exist(u"PECAT"), toggles);
        QCOMPARE(p.exist(u"POTPIS"), toggles);
    }
}

void TestReportParams::formatsByKey()
{
    struct Row { const char *key, *ext; bool pdf; };
    const Row rows[] = {{"Save", "pdf", true}, {"PDF1", "pdf", true}, {"PDF2", "pdf", true},
                        {"SVG", "svg", false}, {"CSV", "csv", false}, {"TXT1", "txt", false},
                        {"TXT2", "txt", false}, {"HTML1", "htm", false}, {"HTML2", "htm", false},
                        {"XLS1", "xls", false}, {"XLS2", "xls", false}, {"WMF", "wmf", false}};
    for (const Row &r : rows) {
        const SaveFormat *f = saveFormat(QLatin1String(r.key));
        QVERIFY(f);
        QCOMPARE(QLatin1String(f->extension), QLatin1String(r.ext));
        QCOMPARE(f->pdfFonts, r.pdf);
    }
    QVERIFY(!saveFormat(QStringLiteral("XLS3")));
    QVERIFY(!saveFormat(QStringLiteral("pdf1")));
}

// Which of the caller's values a definition would put into its SQL as text: a list's
// condition and order are values too now; only the program's quoted number list may stand.
void TestReportParams::rawCallerValues_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("raw");
    QTest::newRow("condition text") << "select 1 from partneri where true @Filter" << QStringList{"Filter"};
    QTest::newRow("order text") << "select 1 from partneri order by @Sort" << QStringList{"Sort"};
    QTest::newRow("typed text, any case") << "select 1 where naziv=@search" << QStringList{"search"};
    QTest::newRow("bound values") << "select 1 where ($Search is null or sifra=$Search) order by case $Sort when 'a' then a end"
                                  << QStringList{};
    QTest::newRow("inside a literal") << "select 1 where naziv like '%@Search%'" << QStringList{};
    QTest::newRow("the program's number list") << "select 1 from dokument where broj in (@LISTA)" << QStringList{};
    QTest::newRow("a name the caller did not pass") << "select 1 from @Tabela" << QStringList{};
}

void TestReportParams::rawCallerValues()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, raw);
    const QJsonObject definition{{"datasets", QJsonArray{QJsonObject{{"name", "main"}, {"sql", sql}}}}};
    QCOMPARE(reportdlg::rawCallerValues(QJsonDocument(definition).toJson(), {"Filter", "Sort", "Search", "Lista"}), raw);
}

QTEST_MAIN(TestReportParams)
#include "tst_reportparams.moc"
