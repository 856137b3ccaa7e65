// The register's rules without a window: the personal-data lines and the selection keys.
#include "modules/radnici/radnicirules.h"

#include <QDate>
#include <QTest>

using namespace zpv;
using namespace zpv::radnici;


class tst_RadniciRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void detailPair_data();
    void detailPair();
    void otherKindsGiveNoLine();
    void keys_data();
    void keys();
};

void tst_RadniciRules::detailPair_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<Value>("value");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::newRow("short text padded") << "ime" << Value(u"Milan"_qs) << "Ime       " << "Milan               ";
    QTest::newRow("long label cut") << "drzavljanstvo" << Value(u"688 Srbija"_qs) << "Drzavljans"
                                    << "688 Srbija          ";
    QTest::newRow("long value cut") << "preb_adresa" << Value(u"Bulevar oslobođenja 101 b"_qs)
                                    << "Preb_adres" << "Bulevar oslobođenja ";
    QTest::newRow("null reads NIL") << "roditelj" << Value() << "Roditelj  " << "NIL                 ";
    QTest::newRow("text NIL in any case") << "nacionalnost" << Value(u"nil"_qs) << "Nacionalno"
                                          << "NIL                 ";
    QTest::newRow("blank text of no row") << "jmbg" << Value(u""_qs) << "Jmbg      " << QString(20, u' ');
    QTest::newRow("date") << "rodjen" << Value(QDate(1985, 2, 2)) << "Rodjen    " << "02.02.1985          ";
    QTest::newRow("empty date") << "lk_vazido" << Value::emptyDate() << "Lk_vazido "
                                << "  .  .              ";
    QTest::newRow("logical true") << "status" << Value(true) << "Status    " << "Tacno               ";
    QTest::newRow("logical false") << "status" << Value(false) << "Status    " << "Netacno             ";
    QTest::newRow("number") << "sifra" << Value(12.0) << "Sifra     " << "12                  ";
}

void tst_RadniciRules::detailPair()
{
    QFETCH(QString, column);
    QFETCH(Value, value);
    QFETCH(QString, label);
    QFETCH(QString, text);
    const auto pair = zpv::radnici::detailPair(column, value);
    QVERIFY(pair);
    QCOMPARE(pair->first, label);
    QCOMPARE(pair->second, text);
}

void tst_RadniciRules::otherKindsGiveNoLine()
{
    QVERIFY(!zpv::radnici::detailPair(u"x"_qs, Value::array({Value(1.0)})));
    QCOMPARE(detailColumns().size(), 20);
}

void tst_RadniciRules::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<bool>>("before");
    QTest::addColumn<int>("current");
    QTest::addColumn<QList<bool>>("after");
    const QList<bool> mixed = {true, false, false};
    QTest::newRow("space marks the current row") << 32 << mixed << 1 << QList<bool>{true, true, false};
    QTest::newRow("space unmarks a marked row") << 32 << mixed << 0 << QList<bool>{false, false, false};
    QTest::newRow("ctrl+a marks all") << 1 << mixed << 2 << QList<bool>{true, true, true};
    QTest::newRow("ctrl+d clears all") << 4 << mixed << 2 << QList<bool>{false, false, false};
    QTest::newRow("tab inverts all") << 9 << mixed << 0 << QList<bool>{false, true, true};
    QTest::newRow("other key changes nothing") << 65 << mixed << 0 << mixed;
    QTest::newRow("space without rows") << 32 << QList<bool>{} << 0 << QList<bool>{};
}

void tst_RadniciRules::keys()
{
    QFETCH(int, key);
    QFETCH(QList<bool>, before);
    QFETCH(int, current);
    QFETCH(QList<bool>, after);
    QCOMPARE(keyMarks(key, before, current), after);
}

QTEST_GUILESS_MAIN(tst_RadniciRules)
#include "tst_radnicirules.moc"
