// The stock windows' rules without a window: the card's conditions (run on a database of their
// own), its periods, the register day's hourly bars and the last movements of a card.
#include "modules/robno/robnorules.h"

#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "gui/arkon/tquery.h"

#include <QTest>

using namespace zpv::robno;

class tst_RobnoRules : public QObject
{
    Q_OBJECT

    zpv::test::TestDatabase m_db;

    // The statuses of the card's rows a condition keeps, in the order U, N, K.
    QString kept(const QString &condition)
    {
        return m_db.scalar(
            u"select coalesce(string_agg(s, ',' order by n), '') from (values ('U', 1), "_qs
            u"('N', 2), ('K', 3)) r(s, n) where "_qs +
            condition);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_db.open(), qPrintable(m_db.error())); }

    // The card's condition and its print's list keep the same statuses.
    void statuses_data()
    {
        QTest::addColumn<bool>("u");
        QTest::addColumn<bool>("n");
        QTest::addColumn<bool>("k");
        QTest::addColumn<QString>("statuses");
        QTest::newRow("none: every status") << false << false << false << "U,N,K";
        QTest::newRow("U and K") << true << false << true << "U,K";
        QTest::newRow("K") << false << false << true << "K";
        QTest::newRow("all") << true << true << true << "U,N,K";
    }
    void statuses()
    {
        QFETCH(bool, u);
        QFETCH(bool, n);
        QFETCH(bool, k);
        QTEST(kept(statusCondition(u, n, k)), "statuses");
        QTEST(kept(u"s in ("_qs + reportStatuses(u, n, k) + u')'), "statuses");
    }

    // The kinds of documents a condition keeps; a code with quotes matches only itself.
    void kinds_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("kinds");
        const QString every = u"100|200|1|1' or '1'='1"_qs;
        QTest::newRow("not ticked") << false << "100" << every;
        QTest::newRow("ticked") << true << "100"
                                << "100";
        QTest::newRow("ticked over an empty list") << true << "" << every;
        QTest::newRow("quote stays a literal") << true << "1' or '1'='1"
                                               << "1' or '1'='1";
    }
    void kinds()
    {
        QFETCH(bool, ticked);
        QFETCH(QString, code);
        // As the card runs it: the condition in @VD, its code a bound value.
        zpv::TQuery q(u"select coalesce(string_agg(vd, '|' order by n), '') from (values "_qs
                      u"('100', 1), ('200', 2), ('1', 3), ('1'' or ''1''=''1', 4)) r(vd, n) "_qs
                      u"where @VD"_qs);
        q.setParam(u"Vd", kindCondition(ticked, code));
        const zpv::TQuery::Bound b = q.bound();
        QCOMPARE(b.values, ticked && !code.isEmpty() ? QStringList{code} : QStringList{});
        const auto rows = m_db.connection()->query(b.text, b.values);
        QVERIFY2(rows, qPrintable(rows ? QString() : rows.error().message));
        QTEST((*rows)->cell(0, 0).text(), "kinds");
    }

    void periods()
    {
        const QDate od(2025, 3, 1), doo(2025, 3, 31), today(2025, 6, 10);
        QCOMPARE(rowsPeriod(true, od, doo, 2025).od, od);
        QCOMPARE(rowsPeriod(false, od, doo, 2025).od, QDate(2025, 1, 1));
        QCOMPARE(rowsPeriod(false, od, doo, 2025).doo, QDate(2025, 12, 31));
        // Unticked, the sums and the print run to today, not to the year's end.
        QCOMPARE(sumsPeriod(false, od, doo, 2025, today).doo, today);
        QCOMPARE(sumsPeriod(true, od, doo, 2025, today).doo, doo);
    }

    void hours_data()
    {
        QTest::addColumn<QStringList>("times");
        QTest::addColumn<QList<double>>("kol");
        QTest::addColumn<QString>("bars");
        QTest::newRow("midnight and late evening")
            << QStringList{"01/03/2025 00:15:00", "01/03/2025 23:40:10"} << QList<double>{2, 3}
            << "1:2,24:3";
        QTest::newRow("parts of pieces cut before they are added")
            << QStringList{"01/03/2025 10:05:00", "01/03/2025 10:50:00"} << QList<double>{0.5, 0.7}
            << "11:0";
        QTest::newRow("a returned quantity")
            << QStringList{"01/03/2025 09:00:00"} << QList<double>{-1.5} << "10:-1";
        QTest::newRow("late rows placed in hour order")
            << QStringList{"2025-03-01 15:00:00", "2025-03-01 08:30:00", "2025-03-01 15:20:00"}
            << QList<double>{1, 2, 1} << "9:2,16:2";
    }
    void hours()
    {
        QFETCH(QStringList, times);
        QFETCH(QList<double>, kol);
        QList<HourBar> bars;
        for (int i = 0; i < times.size(); ++i)
            addToHours(bars, receiptHour(times[i]) + 1, kol[i], 10);
        QStringList shown;
        for (const HourBar &b : bars)
            shown << QStringLiteral("%1:%2").arg(b.hour).arg(b.kol);
        QTEST(shown.join(u','), "bars");
    }

    void lastMovement()
    {
        // From the card's end back: a later row of another kind, then two of the latest date.
        const QDate jan1(2025, 1, 1);
        const QDate feb1(2025, 2, 1);
        Movement last{QString(), jan1};
        QVERIFY(keepLatest(last, {QStringLiteral("001200000009"), QDate(2025, 3, 1), 7, 1, 2}, false));
        QVERIFY(last.dokid.isEmpty());
        QVERIFY(keepLatest(last, {QStringLiteral("001100000003"), feb1, 2, 1, 2}, true));
        QVERIFY(keepLatest(last, {QStringLiteral("001200000004"), feb1, 3, 1, 2}, false));
        QVERIFY(keepLatest(last, {QStringLiteral("001100000002"), feb1, 1, 1, 2}, true));
        QCOMPARE(last.dokid, QStringLiteral("001100000002")); // the first of the latest date
        QVERIFY(!keepLatest(last, {QStringLiteral("001100000001"), QDate(2025, 1, 20), 5, 1, 2}, true));
        QCOMPARE(last.dokid, QStringLiteral("001100000002")); // an earlier day ends the search
        Movement none{QString(), jan1};
        QVERIFY(!keepLatest(none, {QStringLiteral("001100000001"), jan1, 5, 1, 2}, true));
        QVERIFY(none.dokid.isEmpty()); // a movement on 1 January never counts
        QCOMPARE(movementLine(last).simplified(),
                 QStringLiteral("01.02.2025 001.100.000002 1.000 1.00 2.00"));
        QCOMPARE(movementLine({QString(), jan1}).simplified(),
                 QStringLiteral("01.01.2025 . . 0.000 0.00 0.00"));
    }
};

QTEST_GUILESS_MAIN(tst_RobnoRules)
#include "tst_robnorules.moc"
