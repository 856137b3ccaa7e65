// What every database test reads and writes through: a value read as the program reads it, and
// a refused statement that never passes for an empty answer.
#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"

#include <QTest>

using namespace zpv;

class tst_TestDatabase : public QObject
{
    Q_OBJECT

    test::TestDatabase m_db;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_db.open(), qPrintable(m_db.error()));
        QVERIFY2(m_db.allowScratchTables(), qPrintable(m_db.error()));
    }

    void scalarReads_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("value");
        QTest::newRow("money in its shortest form") << "select 1500.50::numeric(12,2)"
                                                    << "1500.5";
        QTest::newRow("a count") << "select count(*) from (values (1), (2)) v(x)"
                                 << "2";
        QTest::newRow("a code without its padding") << "select 'ab'::char(4)"
                                                    << "ab";
        QTest::newRow("a truth value as the server writes it") << "select 1 < 2"
                                                               << "t";
        QTest::newRow("a date as the server writes it") << "select date '2024-12-31'"
                                                        << "31/12/2024";
        QTest::newRow("NULL") << "select null::text"
                              << "";
        QTest::newRow("a number column without a row") << "select 1 where false"
                                                       << "0";
        QTest::newRow("a text column without a row") << "select 'a'::text where false"
                                                     << "";
        QTest::newRow("the first row of several") << "select x from (values ('b'), ('a')) v(x)"
                                                  << "b";
    }
    void scalarReads()
    {
        QFETCH(QString, sql);
        QTEST(m_db.scalar(sql), "value");
        // The program's session reads the same.
        QTEST(test::scalar(sql), "value");
    }

    // A refused statement fails the case with the server's words; the case that expects the
    // refusal asks for it.
    void refusalFailsTheCase()
    {
        const QString bad = QStringLiteral("select * from nema_te_tabele");
        QEXPECT_FAIL("", "the server refuses the statement", Continue);
        const QString read = m_db.scalar(bad);
        QVERIFY(read.startsWith(QLatin1String("<refused")));
        QEXPECT_FAIL("", "the server refuses the statement", Continue);
        QVERIFY(!m_db.exec(bad));
        QEXPECT_FAIL("", "the server refuses the statement", Continue);
        QVERIFY(test::scalar(bad).startsWith(QLatin1String("<refused")));
        QVERIFY(m_db.refused(bad).contains(u"nema_te_tabele"));
        QCOMPARE(m_db.refused(QStringLiteral("select 1")), QString());
        // The server's own words, as a function's handler reads them; inside a transaction the
        // refusal is taken back alone and what the case wrote before it stays.
        QVERIFY(m_db.exec(QStringLiteral("begin; create temporary table t_refused (a int)")));
        QCOMPARE(test::refused(QStringLiteral("do $$ begin raise exception 'Ne može.'; end $$")),
                 QStringLiteral("Ne može."));
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from t_refused")),
                 QStringLiteral("0"));
        QVERIFY(m_db.exec(QStringLiteral("rollback")));
        QCOMPARE(test::refused(QStringLiteral("do $$ begin raise exception 'Ne može.'; end $$")),
                 QStringLiteral("Ne može."));
    }

    // rows: the columns of each row joined with "|", NULL as "", the rows with ";" in order.
    void rowsInTheirOrder()
    {
        QCOMPARE(test::rows(QStringLiteral("select * from (values (2, 'b', null), (1, 'a', 1.50)) "
                                           "v(n, t, x) order by n")),
                 QStringLiteral("1|a|1.50;2|b|"));
        QCOMPARE(test::rows(QStringLiteral("select 1 where false")), QString());
    }

    // The digest stays while no row changes and moves when one does; `where` keeps it to the
    // rows it names.
    void rowsDigestFollowsTheRows()
    {
        QVERIFY(m_db.exec(QStringLiteral("create table public.t_digest (a int, b text);"
                                         "insert into public.t_digest values (1, 'x'), (2, 'y')")));
        const QString all = test::rowsDigest(QStringLiteral("public.t_digest"));
        const QString first =
            test::rowsDigest(QStringLiteral("public.t_digest"), QStringLiteral("a = 1"));
        const QString before = m_db.scalar(all), firstBefore = m_db.scalar(first);
        QCOMPARE(before.size(), 32);
        QVERIFY(before != firstBefore);
        QVERIFY(m_db.exec(QStringLiteral("update public.t_digest set b = b where a = 2")));
        QCOMPARE(m_db.scalar(all), before);
        QVERIFY(m_db.exec(QStringLiteral("update public.t_digest set b = 'z' where a = 2")));
        QVERIFY(m_db.scalar(all) != before);
        QCOMPARE(m_db.scalar(first), firstBefore);
        QVERIFY(m_db.exec(QStringLiteral("delete from public.t_digest")));
        QCOMPARE(m_db.scalar(all), m_db.scalar(first)); // no rows: the digest of nothing
    }
};

QTEST_GUILESS_MAIN(tst_TestDatabase)
#include "tst_testdatabase.moc"
