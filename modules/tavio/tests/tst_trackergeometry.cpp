// The frame arithmetic of the move-and-resize tracker, in the platform's geometry (lower-left
// corners, y upward): steps, handle places, dragging each handle, the minimum, keeping inside.
#include "modules/tavio/trackergeometry.h"

#include <QTest>

using namespace zpv::tavio;

class tst_TrackerGeometry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void steps_data();
    void steps();
    void handles();
    void drag_data();
    void drag();
    void keptInside_data();
    void keptInside();
};

void tst_TrackerGeometry::steps_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("step");
    QTest::newRow("nothing") << 0 << 0;
    QTest::newRow("7 gives nothing") << 7 << 0;
    QTest::newRow("-7 gives nothing") << -7 << 0;
    QTest::newRow("8 gives 8") << 8 << 8;
    QTest::newRow("15 gives 8") << 15 << 8;
    QTest::newRow("-8 gives -8") << -8 << -8;
    QTest::newRow("-15 toward zero") << -15 << -8;
    QTest::newRow("20 gives 16") << 20 << 16;
}

void tst_TrackerGeometry::steps()
{
    QFETCH(int, offset);
    QFETCH(int, step);
    QCOMPARE(snapped(offset), step);
}

void tst_TrackerGeometry::handles()
{
    // A frame at {100, 100} of {96, 40}.
    const QPoint expected[8] = {{100, 132}, {144, 132}, {188, 132}, {100, 116},
                                {188, 116}, {100, 100}, {144, 100}, {188, 100}};
    for (int i = 0; i < 8; ++i)
        QCOMPARE(handlePos(i, {100, 100}, {96, 40}), expected[i]);
}

void tst_TrackerGeometry::drag_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QRect>("result"); // x, y of the lower-left corner, width, height

    const QRect f(100, 100, 96, 40);
    QTest::newRow("BR right and down: bottom edge lowered, top stays")
        << "BR" << f << QPoint(13, -20) << QRect(100, 84, 104, 56);
    QTest::newRow("TL left and up: bottom and right stay")
        << "TL" << f << QPoint(-16, 8) << QRect(84, 100, 112, 48);
    QTest::newRow("TM sideways only changes nothing") << "TM" << f << QPoint(40, 3) << f;
    QTest::newRow("TM up raises the top") << "TM" << f << QPoint(0, 9) << QRect(100, 100, 96, 48);
    QTest::newRow("ML right narrows from the left") << "ML" << f << QPoint(16, 0) << QRect(116, 100, 80, 40);
    QTest::newRow("MR left narrows from the right") << "MR" << f << QPoint(-16, 0) << QRect(100, 100, 80, 40);
    QTest::newRow("BM up raises the bottom") << "BM" << f << QPoint(0, 8) << QRect(100, 108, 96, 32);
    QTest::newRow("7 pixels move nothing") << "BR" << f << QPoint(7, -7) << f;
    QTest::newRow("BL: width below minimum stays, height changes")
        << "BL" << QRect(100, 100, 40, 40) << QPoint(16, -8) << QRect(100, 92, 40, 48);
    QTest::newRow("32 wide cannot be narrowed")
        << "MR" << QRect(0, 0, 32, 40) << QPoint(-8, 0) << QRect(0, 0, 32, 40);
    QTest::newRow("40 wide narrowed once to 32")
        << "MR" << QRect(0, 0, 40, 40) << QPoint(-16, 0) << QRect(0, 0, 40, 40);
    QTest::newRow("40 wide narrowed by one step")
        << "MR" << QRect(0, 0, 40, 40) << QPoint(-8, 0) << QRect(0, 0, 32, 40);
    QTest::newRow("unknown code changes nothing") << "XX" << f << QPoint(32, 32) << f;
    QTest::newRow("no maximum, may go negative")
        << "BL" << QRect(0, 0, 40, 40) << QPoint(-24, -24) << QRect(-24, -24, 64, 64);
}

void tst_TrackerGeometry::drag()
{
    QFETCH(QString, code);
    QFETCH(QRect, frame);
    QFETCH(QPoint, offset);
    QFETCH(QRect, result);
    QCOMPARE(draggedFrame(code, frame, offset), result);
}

void tst_TrackerGeometry::keptInside_data()
{
    QTest::addColumn<QRect>("table");
    QTest::addColumn<QRect>("result");
    QTest::newRow("inside stays") << QRect(4, 4, 80, 24) << QRect(4, 4, 80, 24);
    QTest::newRow("negative comes back to the edge") << QRect(-16, -8, 80, 24) << QRect(0, 0, 80, 24);
    QTest::newRow("beyond the right and top") << QRect(500, 380, 80, 24) << QRect(432, 360, 80, 24);
    QTest::newRow("wider than the area is cut") << QRect(-40, 10, 600, 24) << QRect(0, 10, 512, 24);
    QTest::newRow("exactly at the corner") << QRect(432, 360, 80, 24) << QRect(432, 360, 80, 24);
}

void tst_TrackerGeometry::keptInside()
{
    QFETCH(QRect, table);
    QFETCH(QRect, result);
    QCOMPARE(zpv::tavio::keptInside(table, {512, 384}), result);
}

QTEST_GUILESS_MAIN(tst_TrackerGeometry)
#include "tst_trackergeometry.moc"
