// The owner-drawn panel button: how its caption breaks into lines, and its face as painted
// (frame outline, the picture's box, the caption's colour when pressed).
#include "modules/tavio/tpanelbutton.h"

#include "platform/gui/colors.h"

#include <QBuffer>
#include <QTest>

using namespace zpv::tavio;

namespace {

// Six pixels a character: widths are easy to follow in the rows.
int sixEach(const QString &s)
{
    return 6 * int(s.size());
}

int pixelsLike(const QImage &img, QRect area, QColor colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            n += qAbs(c.red() - colour.red()) < 40 && qAbs(c.green() - colour.green()) < 40
                 && qAbs(c.blue() - colour.blue()) < 40;
        }
    return n;
}

} // namespace

class tst_PanelButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lines_data();
    void lines();
    void face();
};

void tst_PanelButton::lines_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("off: separators become blanks") << "Kafa;espreso" << false << 84 << QStringList{"Kafa espreso"};
    QTest::newRow("off: CR LF too") << "Topla\r\nčokolada" << false << 84 << QStringList{"Topla čokolada"};
    QTest::newRow("on: the given parts, even too wide")
        << "Kafa\nespreso sa mlekom i šlagom" << true << 84 << QStringList{"Kafa", "espreso sa mlekom i šlagom"};
    QTest::newRow("on: greedy wrap at width - 4")
        << "Topla cokolada sa slagom" << true << 84 << QStringList{"Topla", "cokolada sa", "slagom"};
    QTest::newRow("on: a word exactly filling the line") << "abcdefghijklm x" << true << 88
                                                        << QStringList{"abcdefghijklm", "x"};
    QTest::newRow("on: a first word too wide gives an empty first line")
        << "Nezamislivodugacko x" << true << 40 << QStringList{"", "Nezamislivodugacko", "x"};
}

void tst_PanelButton::lines()
{
    QFETCH(QString, caption);
    QFETCH(bool, wrap);
    QFETCH(int, width);
    QFETCH(QStringList, lines);
    QCOMPARE(captionLines(caption, wrap, width, sixEach), lines);
}

void tst_PanelButton::face()
{
    QWidget host;
    host.resize(200, 100);
    auto *b = new TPanelButton(&host, {10, 10}, {84, 40});
    host.show();
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    red.save(&buf, "PNG");
    b->setImage(png);
    b->setCaption(u"Kafa;espreso"_qs);
    b->captionHAlign = 17;
    b->reDraw();
    QCOMPARE(b->lines(), QStringList({u"Kafa"_qs, u"espreso"_qs}));
    QCOMPARE(b->verticalOffset(), (40 - 2 * b->lineHeight()) / 2);

    QImage face = b->grab().toImage();
    // The 20 x 20 picture box, 4 pixels from the right and bottom edges.
    QCOMPARE(face.pixelColor(84 - 4 - 10, 40 - 4 - 10), QColor(Qt::red));
    QCOMPARE(face.pixelColor(84 - 4 - 21, 40 - 4 - 10) == QColor(Qt::red), false);
    // The rounded frame's outline at the middle of its left edge.
    QVERIFY(pixelsLike(face, QRect(0, 18, 2, 6), zpv::gui::platformColor(zpv::gui::makeRgbColor(0, 60, 116))) > 0);
    // The caption red while up, dark grey while pressed.
    const QRect text(4, 4, 52, 32);
    QVERIFY(pixelsLike(face, text, Qt::red) > 0);
    b->setDown(true);
    face = b->grab().toImage();
    QCOMPARE(pixelsLike(face, text, Qt::red), 0);
    QVERIFY(pixelsLike(face, text, zpv::gui::platformColor(8)) > 0);
}

QTEST_MAIN(tst_PanelButton)
#include "tst_panelbutton.moc"
