#include "gui/arkon/clipboard.h"
#include "gui/arkon/tests/callarkon.h"
#include "gui/arkon/ttype.h"
#include "platform/dyn.h"

#include <QApplication>
#include <QTest>

using namespace zpv;

class tst_Clipboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void putAndGet();
    void exportLine();
    void rowListReadsBack_data();
    void rowListReadsBack();
    void notARowList();
};

void tst_Clipboard::putAndGet()
{
    callArkon("CLIPBOARDPUT", {Value("Šifra\tNaziv\r\n")});
    QCOMPARE(callArkon("CLIPBOARDGET", {}).text(), QStringLiteral("Šifra\tNaziv\r\n"));
}

void tst_Clipboard::exportLine()
{
    const Value line = callArkon("EXPORTDATA", {Value::list("DATA", "001", 12.5, QDate(2025, 1, 2), true,
                                                       Value(), "a\tb"),
                                           Value("C")});
    // A TAB inside a value is kept: the field is quoted.
    QCOMPARE(line.text(), QStringLiteral("DATA\t001\t12.5\t2025-01-02\ttrue\t\t\"a\tb\"\r\n"));
}

void tst_Clipboard::rowListReadsBack_data()
{
    QTest::addColumn<QString>("text");
    const QString tab = QStringLiteral("DATA\t001\t01\tA\tRLI\t1\t000000\r\n"
                                       "ID\tNaziv\tCena\r\n"
                                       "000123\tO'Brien; \"x\"\t12.5\r\n"
                                       "000124\tČaj\t3\r\n");
    QTest::newRow("tab") << tab;
    QTest::newRow("semicolon") << QStringLiteral("DATA;001;01;A;RLI;1;000000\r\n"
                                                 "ID;Naziv;Cena\r\n"
                                                 "000123;O'Brien, \"x\";12.5\r\n"
                                                 "000124;Čaj;3\r\n");
}

void tst_Clipboard::rowListReadsBack()
{
    QFETCH(QString, text);
    callArkon("CLIPBOARDPUT", {Value(text)});
    const Value rec = callArkon("CLIP2VALUE", {});
    const Value def = member(rec, u"Def");
    QCOMPARE(member(def, u"Klijent").text(), QStringLiteral("001"));
    QCOMPARE(member(def, u"Objekat").text(), QStringLiteral("01"));
    QCOMPARE(member(def, u"Maska").text(), QStringLiteral("A"));
    QCOMPARE(member(def, u"Vd").text(), QStringLiteral("RLI"));
    QCOMPARE(member(def, u"Vid").text(), QStringLiteral("1"));
    QCOMPARE(member(def, u"Broj").text(), QStringLiteral("000000"));
    const QString ds = member(rec, u"Ds").text();
    QVERIFY(ds.startsWith(QStringLiteral("select * from (values ('000123'::text,'O''Brien")));
    QVERIFY(ds.contains(QStringLiteral("('000124'::text,'Čaj'::text,'3'::text)")));
    QVERIFY(ds.endsWith(QStringLiteral(" as t(\"id\",\"naziv\",\"cena\")")));
}

void tst_Clipboard::notARowList()
{
    for (const char *text : {"", "obican tekst", "DATA\t001\r\n"}) {
        const Value rec = callArkon("CLIP2VALUE", {Value(text)});
        QVERIFY2(member(rec, u"Ds").text().isEmpty(), text);
    }
    // Names and values are quoted: a hostile header cannot inject SQL.
    const Value rec = clipToValue(u"DATA\t1\t2\t3\t4\t5\t6\r\nx\") ; drop table t; --\r\n");
    QCOMPARE(member(rec, u"Ds").text(),
             QStringLiteral("select * from (values (NULL::text,NULL::text,NULL::text))"
                            " as t(\"x\"\")\",\"drop table t\",\"--\") where false"));
}

QTEST_MAIN(tst_Clipboard)
#include "tst_clipboard.moc"
