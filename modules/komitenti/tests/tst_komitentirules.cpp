// What leaving the place field of an address does, without a window.
#include "modules/komitenti/komitentirules.h"

#include <QtTest>

using namespace zpv::komitenti;

class tst_KomitentiRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placeLeft_data();
    void placeLeft();
};

void tst_KomitentiRules::placeLeft_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("lastPlace");
    QTest::addColumn<bool>("stored"); // a correction of a row stored at 32000, street 00002, post 32102
    QTest::addColumn<bool>("changes");
    QTest::addColumn<QString>("street");
    QTest::addColumn<QString>("postal");

    QTest::newRow("new: nothing chosen, passed through") << "" << "" << false << false << "" << "";
    QTest::newRow("new: a place proposes its post") << "32000" << "" << false << true << "" << "32000";
    QTest::newRow("new: passed through again") << "32000" << "32000" << false << false << "" << "";
    QTest::newRow("new: another place") << "11000" << "32000" << false << true << "" << "11000";
    QTest::newRow("stored: passed through keeps street and post")
        << "32000" << "32000" << true << false << "" << "";
    QTest::newRow("stored: another place clears the street") << "11000" << "32000" << true << true << ""
                                                            << "11000";
    QTest::newRow("stored: back to the stored place") << "32000" << "11000" << true << true << "00002"
                                                     << "32102";
    QTest::newRow("stored: place cleared") << "" << "32000" << true << true << "" << "";
}

void tst_KomitentiRules::placeLeft()
{
    QFETCH(QString, chosen);
    QFETCH(QString, lastPlace);
    QFETCH(bool, stored);
    QFETCH(bool, changes);
    QFETCH(QString, street);
    QFETCH(QString, postal);
    const StoredAddress address = stored ? StoredAddress{"32000", "00002", "32102"} : StoredAddress{};
    // The place's own post is its code in these rows; an empty choice has none.
    const std::optional<PlaceProposal> p = zpv::komitenti::placeLeft(chosen, chosen, lastPlace, address);
    QCOMPARE(p.has_value(), changes);
    if (!p)
        return;
    QCOMPARE(p->place, chosen);
    QCOMPARE(p->street, street);
    QCOMPARE(p->postal, postal);
}

QTEST_GUILESS_MAIN(tst_KomitentiRules)
#include "tst_komitentirules.moc"
