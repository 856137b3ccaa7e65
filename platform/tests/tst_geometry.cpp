#include "platform/geometry.h"

#include <QTest>

using namespace zpv;

class tst_Geometry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void outerAndClient();
};

void tst_Geometry::roundTrip_data()
{
    QTest::addColumn<QPoint>("lowerLeft");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("parentHeight");
    QTest::addColumn<QRect>("qt");
    QTest::newRow("bottom left corner") << QPoint(0, 0) << QSize(84, 32) << 400 << QRect(0, 368, 84, 32);
    QTest::newRow("top edge") << QPoint(10, 368) << QSize(84, 32) << 400 << QRect(10, 0, 84, 32);
    QTest::newRow("middle") << QPoint(100, 200) << QSize(50, 20) << 400 << QRect(100, 180, 50, 20);
}

void tst_Geometry::roundTrip()
{
    QFETCH(QPoint, lowerLeft);
    QFETCH(QSize, size);
    QFETCH(int, parentHeight);
    QFETCH(QRect, qt);
    QCOMPARE(fromPlatformRect(lowerLeft, size, parentHeight), qt);
    QCOMPARE(toPlatformPos(qt, parentHeight), lowerLeft);
}

void tst_Geometry::outerAndClient()
{
    const QSize outer(800, 420);
    QCOMPARE(outerSizeFromClient(clientSizeFromOuter(outer)), outer);
    QVERIFY(clientSizeFromOuter(outer).width() < 800);
    // Dragging up increases y.
    QVERIFY(toPlatformPoint(QPoint(5, 10), 100).y() > toPlatformPoint(QPoint(5, 20), 100).y());
}

QTEST_GUILESS_MAIN(tst_Geometry)
#include "tst_geometry.moc"
