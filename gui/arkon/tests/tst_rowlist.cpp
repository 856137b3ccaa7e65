// The clipboard row list every screen writes and reads: what is written reads back with the
// same texts, both separators are read, and a broken list says what is wrong.
#include "gui/arkon/rowlist.h"

#include <QTest>

using namespace zpv;

class tst_RowList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textsComeBackUnchanged_data();
    void textsComeBackUnchanged();
    void valuesAsText();
    void blankLinesAreNoRows();
    void separators_data();
    void separators();
    void notARowList();
    void malformed_data();
    void malformed();
    void query();
};

void tst_RowList::textsComeBackUnchanged_data()
{
    QTest::addColumn<QString>("value");
    const char *values[] = {"", "O'Brien", "a\tb", "red 1\r\nred 2", "\"navodnik", "x\"y\"",
                            "\"\"", "; drop table rpromet; --", "a;\"b", "Čačak „x“ \\",
                            "  razmaci  ", "kraj\n"};
    for (const char *v : values)
        QTest::newRow(v) << QString::fromUtf8(v);
}

void tst_RowList::textsComeBackUnchanged()
{
    QFETCH(QString, value);
    for (int width : {1, 3}) {
        RowList list;
        list.header = {QStringLiteral("001"), QStringLiteral("001"), QStringLiteral("01"),
                       QStringLiteral("100"), QStringLiteral("2"), QStringLiteral("000001")};
        list.columns = width == 1 ? QStringList{"naziv"} : QStringList{"rbroj", "naziv", "kol"};
        list.rows = {width == 1 ? QStringList{value} : QStringList{"1", value, value},
                     width == 1 ? QStringList{"drugi"} : QStringList{"2", "drugi", "3"}};
        const RowListRead read = readRowList(rowListText(list));
        QCOMPARE(read.kind, RowListRead::Ok);
        QCOMPARE(read.list.header.vd, QStringLiteral("100"));
        QCOMPARE(read.list.header.broj, QStringLiteral("000001"));
        QCOMPARE(read.list.columns, list.columns);
        // An empty single value too: it is written quoted, not as an empty line.
        QCOMPARE(read.list.rows, list.rows);
    }
}

void tst_RowList::valuesAsText()
{
    const QString line = exportLine(Value::list("DATA", 12.5, QDate(2025, 1, 2), QDate(), true,
                                                Value(), "a\tb"));
    QCOMPARE(line, QStringLiteral("DATA\t12.5\t2025-01-02\t\ttrue\t\t\"a\tb\"\r\n"));
}

void tst_RowList::blankLinesAreNoRows()
{
    const QString text = QStringLiteral("DATA\t001\t001\t01\t100\t2\t000001\r\nnaziv\r\n"
                                        "prvi\r\n\r\n\"\"\r\n\ndrugi\r\n\r\n");
    const RowListRead read = readRowList(text);
    QCOMPARE(read.kind, RowListRead::Ok);
    QCOMPARE(read.list.rows, (QList<QStringList>{{"prvi"}, {""}, {"drugi"}}));
}

void tst_RowList::separators_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("tab") << QStringLiteral("DATA\t001\t01\tA\tRLI\t1\t000000\r\nID\tCena\r\n7\t1.5\r\n");
    QTest::newRow("semicolon") << QStringLiteral("DATA;001;01;A;RLI;1;000000\r\nid;cena\r\n7;1.5\r\n");
    QTest::newRow("mixed, LF only") << QStringLiteral("DATA;001;01;A;RLI;1;000000\nid\tcena\n7;1.5\n");
}

void tst_RowList::separators()
{
    QFETCH(QString, text);
    const RowListRead read = readRowList(text);
    QCOMPARE(read.kind, RowListRead::Ok);
    QCOMPARE(read.list.header.klijent, QStringLiteral("001"));
    QCOMPARE(read.list.header.vd, QStringLiteral("RLI"));
    QCOMPARE(read.list.columns, (QStringList{"id", "cena"}));
    QCOMPARE(read.list.rows, (QList<QStringList>{{"7", "1.5"}}));
}

void tst_RowList::notARowList()
{
    for (const char *text : {"", "obican tekst", "Naziv\tCena\r\nx\t1\r\n", "\"DATA"})
        QCOMPARE(readRowList(QString::fromUtf8(text)).kind, RowListRead::NotARowList);
}

void tst_RowList::malformed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("short header") << QStringLiteral("DATA\t001\r\nid\r\n") << QStringLiteral("zaglavlje ima 2 polja umesto 7.");
    QTest::newRow("no names") << QStringLiteral("DATA\t1\t2\t3\t4\t5\t6\r\n") << QStringLiteral("nedostaje red sa nazivima kolona.");
    QTest::newRow("empty name") << QStringLiteral("DATA\t1\t2\t3\t4\t5\t6\r\nid\t\r\n") << QStringLiteral("naziv kolone je prazan.");
    QTest::newRow("repeated name") << QStringLiteral("DATA\t1\t2\t3\t4\t5\t6\r\nid\tID\r\n") << QStringLiteral("kolona \"id\" se ponavlja.");
    QTest::newRow("long row") << QStringLiteral("DATA\t1\t2\t3\t4\t5\t6\r\nid\tkol\r\n1\t2\r\n1\t2\t3\r\n") << QStringLiteral("red 4 ima 3 polja, a kolona je 2.");
    QTest::newRow("open quote") << QStringLiteral("DATA\t1\t2\t3\t4\t5\t6\r\nid\tkol\r\n1\t\"2\r\n") << QStringLiteral("red 3 ima nezatvoren navodnik.");
}

void tst_RowList::malformed()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    const RowListRead read = readRowList(text);
    QCOMPARE(read.kind, RowListRead::Malformed);
    QCOMPARE(read.error, error);
}

void tst_RowList::query()
{
    RowList list;
    list.columns = {"id", "x\") ; drop table t; --"};
    QCOMPARE(rowListQuery(list), QStringLiteral("select * from (values (NULL::text,NULL::text))"
                                                " as t(\"id\",\"x\"\") ; drop table t; --\") where false"));
    list.rows = {{"1", "O'Brien"}};
    QCOMPARE(rowListQuery(list), QStringLiteral("select * from (values ('1'::text,'O''Brien'::text))"
                                                " as t(\"id\",\"x\"\") ; drop table t; --\")"));
}

QTEST_GUILESS_MAIN(tst_RowList)
#include "tst_rowlist.moc"
