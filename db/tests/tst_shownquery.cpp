// The shown statement road: one value read as the script function PGGET reads it, a refusal
// shown with the server's words, and values bound whatever the session's DateStyle.
#include "db/shownquery.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"

#include "platform/testsupport/modaltest.h"

#include <QDate>
#include <QtTest>

using namespace zpv;

class tst_ShownQuery : public QObject
{
    Q_OBJECT

    test::TestDatabase m_db;
    test::BoxRecorder m_modal;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_db.open(), qPrintable(m_db.error()));
        setModalService(&m_modal);
    }
    void cleanupTestCase() { setModalService(nullptr); }
    void init() { m_modal.take(); }

    void valueReads_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<Value>("value");
        QTest::newRow("a text") << "select 'ab'::text" << Value(QStringLiteral("ab"));
        QTest::newRow("a number") << "select 1500.50::numeric(12,2)" << Value(1500.5);
        QTest::newRow("a day") << "select date '2024-12-31'" << Value(QDate(2024, 12, 31));
        QTest::newRow("the first row of several")
            << "select x from (values (2), (1)) v(x)" << Value(2);
        QTest::newRow("no row of a text") << "select 'a'::text where false" << Value(QString());
        QTest::newRow("no row of a number") << "select 1 where false" << Value(0);
        QTest::newRow("no row of a timestamp") << "select now()::timestamp where false" << Value();
    }
    void valueReads()
    {
        QFETCH(QString, sql);
        QFETCH(Value, value);
        const Result<Value> read = shownValue(m_db.connection().get(), sql);
        QVERIFY(read);
        QCOMPARE(read.value().kind(), value.kind());
        QCOMPARE(read.value().toDisplayString(), value.toDisplayString());
        QVERIFY(m_modal.take().isEmpty());
    }

    // A refused read is no empty answer: no value, and the box with the server's words.
    void refusedReadIsShown()
    {
        const Result<Value> read =
            shownValue(m_db.connection().get(), QStringLiteral("select x from nema_te_tabele"), {},
                       QStringLiteral("Podatak nije pročitan."));
        QVERIFY(!read);
        const QStringList boxes = m_modal.take();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].contains(u"Podatak nije pročitan.") &&
                     boxes[0].contains(u"nema_te_tabele"),
                 qPrintable(boxes[0]));
    }

    // Each value goes in as a parameter and the server, not the text, gives it its type; the
    // session writes days as dd/mm/yyyy, so a day in that form would be read month first.
    void boundValues_data()
    {
        QTest::addColumn<Value>("value");
        QTest::addColumn<QString>("sql");
        QTest::newRow("a day after the twelfth")
            << Value(QDate(2024, 12, 31)) << "select $1::date = date '2024-12-31'";
        QTest::newRow("a day whose day could be a month")
            << Value(QDate(2024, 3, 4)) << "select $1::date = date '2024-03-04'";
        QTest::newRow("a negative fraction") << Value(-0.25) << "select $1::numeric = -0.25";
        QTest::newRow("a large amount") << Value(12345678.9) << "select $1::numeric = 12345678.9";
        QTest::newRow("true") << Value(true) << "select $1::boolean";
        QTest::newRow("false") << Value(false) << "select not $1::boolean";
        QTest::newRow("quotes and a backslash")
            << Value(QStringLiteral("O'Brien \\ \"x\"")) << "select $1 = 'O''Brien \\ \"x\"'";
        QTest::newRow("NIL as the empty text") << Value() << "select nullif($1, '') is null";
        QTest::newRow("the empty day as the empty text")
            << Value(QDate()) << "select nullif($1, '')::date is null";
    }
    void boundValues()
    {
        QFETCH(Value, value);
        QFETCH(QString, sql);
        const Result<Value> same = shownValue(m_db.connection().get(), sql, {boundText(value)});
        QVERIFY(same);
        QVERIFY2(same.value().logical(), qPrintable(boundText(value)));
    }

    // Every element comes back as it went, however it is written.
    void boundArrays_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::newRow("codes") << QStringList{QStringLiteral("001301000077"),
                                              QStringLiteral("001")};
        QTest::newRow("separators and quotes")
            << QStringList{QStringLiteral("a,b"), QStringLiteral("c\"d"), QStringLiteral("{e}")};
        QTest::newRow("backslashes and blanks") << QStringList{
            QStringLiteral("\\"), QStringLiteral(" x "), QStringLiteral("NULL"), QString()};
        QTest::newRow("none") << QStringList{};
    }
    void boundArrays()
    {
        QFETCH(QStringList, items);
        const Result<ResultPtr> read = shownQuery(
            m_db.connection().get(),
            QStringLiteral("select e from unnest($1::text[]) with ordinality u(e, n) order by n"),
            {boundArray(items)});
        QVERIFY(read);
        QStringList back;
        for (int row = 0; row < read.value()->rows(); ++row) {
            QVERIFY(!read.value()->isNull(row, 0));
            back << read.value()->rawText(row, 0);
        }
        QCOMPARE(back, items);
    }
};

QTEST_GUILESS_MAIN(tst_ShownQuery)
#include "tst_shownquery.moc"
