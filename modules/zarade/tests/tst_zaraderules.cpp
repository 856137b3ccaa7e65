// The payroll windows' arithmetic against the cases of docs/PAYROLL.md: the price rules, the
// proposed month, meal and holiday pay, the year that names a schema, the tree search's words,
// and the totals' format.
#include "modules/zarade/zaraderules.h"

#include <QtTest>

using namespace zpv::zarade;

class tst_ZaradeRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rules()
    {
        QCOMPARE(ruleBase(u" $CENA "_qs, 1, 2, 3), std::optional<double>(1));
        QCOMPARE(ruleBase(u"$PROSEK"_qs, 1, 2, 3), std::optional<double>(2));
        QCOMPARE(ruleBase(u"$PRSNTD"_qs, 1, 2, 3), std::optional<double>(3));
        QCOMPARE(ruleBase(u"$cena"_qs, 1, 2, 3), std::nullopt);
        QCOMPARE(ruleBase(u"100"_qs, 1, 2, 3), std::nullopt);
    }

    void months()
    {
        QCOMPARE(proposedMonth(QString()), 1);
        QCOMPARE(proposedMonth(u"05"_qs), 6);
        QCOMPARE(proposedMonth(u"12"_qs), 13);
        QCOMPARE(dailyMeal(4400, 22), 200.0);
        QCOMPARE(dailyMeal(4400, 0), 0.0);
        QCOMPARE(dailyMeal(1000, 3), 333.3333);
        QCOMPARE(holidayShare(100, 7, 30), 23.3333);
        QCOMPARE(holidayShare(100, 7, 0), 0.0);
    }

    void years_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("year");
        QTest::newRow("2025") << "2025" << true;
        QTest::newRow("three digits") << "202" << false;
        QTest::newRow("schema text") << "2025.x; drop" << false;
        QTest::newRow("blank around") << " 2025" << false;
        QTest::newRow("empty") << "" << false;
    }
    void years()
    {
        QFETCH(QString, text);
        QFETCH(bool, year);
        QCOMPARE(isYear(text), year);
    }

    void search_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("matches");
        QTest::newRow("two words, any order and case") << "  pet mar " << "00007 Marko (Jovan) Petrović" << true;
        QTest::newRow("one word missing") << "pet mar" << "00007 Marko Jović" << false;
        QTest::newRow("semicolon separates") << "mar;00007" << "00007 Marko" << true;
        QTest::newRow("code of the employee") << "00007" << "00007 Marko" << true;
        QTest::newRow("blanks between words") << "mar   pet" << "Petar Marić" << true;
        QTest::newRow("only blanks") << "   " << "Petar" << false;
    }
    void search()
    {
        QFETCH(QString, typed);
        QFETCH(QString, caption);
        QFETCH(bool, matches);
        QCOMPARE(captionMatches(caption, searchWords(typed)), matches);
    }

    void amounts()
    {
        QCOMPARE(amountText(0), u"0.00"_qs);
        QCOMPARE(amountText(1000.25), u"1,000.25"_qs);
        QCOMPARE(amountText(-1234.5), u"-1,234.50"_qs);
        QCOMPARE(amountText(900 + 150.5 - 50.25), u"1,000.25"_qs);
    }
};

QTEST_GUILESS_MAIN(tst_ZaradeRules)
#include "tst_zaraderules.moc"
