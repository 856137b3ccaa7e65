#include "gui/controlsupport.h"
#include "gui/icons.h"
#include "gui/timagemenu.h"
#include "platform/codeblock.h"
#include "platform/functionregistry.h"
#include "platform/gui/colors.h"

#include <QTest>

using namespace zpv;
using namespace zpv::gui;

namespace {

constexpr int OD = TImageMenu::kOwnerDrawn;

struct Picks
{
    std::vector<std::vector<Value>> calls;
    Value block()
    {
        return makeBlock([this](std::span<const Value> a) {
            calls.emplace_back(a.begin(), a.end());
            return Value();
        });
    }
};

Value item(const Value &caption, const Value &action = {}, const Value &style = {}, int attribute = OD)
{
    return Value::list(caption, action, style, attribute);
}

Value separator()
{
    return item(Value(), Value(), TImageMenu::kSeparatorStyle);
}

int textWidth(const TImageMenu &m, const QString &s)
{
    return QFontMetrics(m.font()).horizontalAdvance(s);
}

// Opens the menu as the user sees it and waits until it can take keys and clicks.
void open(TImageMenu &m)
{
    m.popup(QPoint(40, 40));
    QVERIFY(QTest::qWaitForWindowExposed(&m));
}

QImage shot(TImageMenu &m)
{
    return m.grab().toImage();
}

QColor rgb(int colour)
{
    return platformColor(colour);
}

} // namespace

class tst_ImageMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void createMeasuresFontAndBar()
    {
        TImageMenu plain;
        plain.create();
        QVERIFY(!plain.hasBarFont());
        QCOMPARE(plain.barWidth(), 0);
        QCOMPARE(plain.itemWidth(), 0);
        QVERIFY(plain.fontHeight() > 0);
        QVERIFY(plain.fontWidth() > 0);

        TImageMenu barred;
        barred.barText = QStringLiteral("Dokument");
        barred.create();
        QVERIFY(barred.hasBarFont());
        QVERIFY(barred.barWidth() > barred.fontHeight()); // a 12-point bold face
        QCOMPARE(barred.itemWidth(), barred.barWidth() + textWidth(barred, barred.barText)
                                         + 8 * barred.fontWidth() + 3 * 5);
    }

    // The popup lays items out with the measured sizes, and ItemWidth grows in item order.
    void layoutFollowsMeasurement()
    {
        TImageMenu sub;
        sub.setTitleText(QStringLiteral("~Podmeni"));
        TImageMenu m;
        m.create();
        m.addItem(item("A"));
        m.addItem(separator());
        m.addItem(item("~Otvori dokument\tCtrl+O"));
        m.addItem(separator());
        m.addItem(item(Value(objectValue(&sub))));
        m.addItem(item(Value()));
        open(m);

        const QList<QAction *> acts = m.actions();
        const int itemHeight = m.fontHeight() + 10;
        const int fixed = 8 * m.fontWidth() + 4 * 5;
        const int wideWidth = textWidth(m, "Otvori dokumentCtrl+O") + fixed;
        QCOMPARE(m.measureItem(1), QSize(textWidth(m, "A") + fixed, itemHeight));
        QCOMPARE(m.measureItem(3), QSize(wideWidth, itemHeight));
        QCOMPARE(m.measureItem(5), QSize(textWidth(m, "Podmeni") + fixed, itemHeight));
        QCOMPARE(m.captionOf(5), std::optional<QString>(QStringLiteral("~Podmeni")));
        QCOMPARE(m.measureItem(6), QSize(m.itemWidth() + fixed, itemHeight));
        // The first separator was measured when only "A" was: it is as wide as "A".
        QCOMPARE(acts[1]->isSeparator(), true);
        QCOMPARE(m.actionGeometry(acts[1]).height(), 5);
        QCOMPARE(m.actionGeometry(acts[0]).height(), itemHeight);
        QCOMPARE(m.actionGeometry(acts[0]).left(), 0);
        QCOMPARE(m.actionGeometry(acts[2]).width(), m.width());
        QVERIFY(m.width() >= wideWidth);
        QCOMPARE(m.height(), 4 * itemHeight + 2 * 5);
    }

    void pictures_data()
    {
        QTest::addColumn<Value>("picture");
        QTest::addColumn<bool>("shown");
        QTest::newRow("none given") << Value() << false;
        QTest::newRow("a picture of the program") << Value(611) << true;
        QTest::newRow("a number without picture") << Value(9999) << false;
        QTest::newRow("text is no number") << Value("611") << false;
    }
    void pictures()
    {
        QFETCH(Value, picture);
        QFETCH(bool, shown);
        TImageMenu m;
        m.create();
        m.addItem(item("Prva"), Value(612));
        m.addItem(item("Druga"), picture);
        m.addItem(separator());
        QCOMPARE(m.itemImages().size(), 3);
        QVERIFY(!m.itemImages()[0].isNull());
        QCOMPARE(!m.itemImages()[1].isNull(), shown);
        QVERIFY(m.itemImages()[2].isNull());

        m.destroy();
        QVERIFY(m.itemImages().isEmpty());
        QVERIFY(m.actions().isEmpty());
    }

    void keysPickItems()
    {
        Picks picks;
        TImageMenu m;
        m.barText = QStringLiteral("Meni");
        m.create();
        m.addItem(item("~Otvori", picks.block()));
        m.addItem(separator());
        m.addItem(item("~Zatvori\tAlt+F4", picks.block()));
        open(m);

        QTest::keyClick(&m, Qt::Key_Down);
        QTest::keyClick(&m, Qt::Key_Down); // over the separator
        QCOMPARE(m.activeAction(), m.actions()[2]);
        QTest::keyClick(&m, Qt::Key_Return);
        QCOMPARE(picks.calls.size(), size_t(1));
        QCOMPARE(picks.calls[0].size(), size_t(3));
        QCOMPARE(picks.calls[0][0].toInt(), 3);
        QVERIFY(picks.calls[0][1].isNil());
        QCOMPARE(dynOf(picks.calls[0][2]), static_cast<Dyn *>(&m));

        open(m);
        QTest::keyClick(&m, Qt::Key_O); // the mnemonic marked with "~"
        QCOMPARE(picks.calls.size(), size_t(2));
        QCOMPARE(picks.calls[1][0].toInt(), 1);

        open(m);
        QTest::keyClick(&m, Qt::Key_Escape);
        QVERIFY(!m.isVisible());
        QCOMPARE(picks.calls.size(), size_t(2));
    }

    void mousePicksItems()
    {
        Picks picks;
        TImageMenu m;
        m.create();
        m.addItem(item("Prva", picks.block()));
        m.addItem(separator());
        m.addItem(item("Treća", picks.block()));
        m.addItem(item("Bez akcije"));
        open(m);
        const QList<QAction *> acts = m.actions();

        QTest::mouseClick(&m, Qt::LeftButton, {}, m.actionGeometry(acts[1]).center());
        QTest::mouseClick(&m, Qt::LeftButton, {}, m.actionGeometry(acts[3]).center());
        QVERIFY(picks.calls.empty());
        open(m);
        QTest::mouseMove(&m, m.actionGeometry(acts[2]).center());
        QTest::mouseClick(&m, Qt::LeftButton, {}, m.actionGeometry(acts[2]).center());
        QCOMPARE(picks.calls.size(), size_t(1));
        QCOMPARE(picks.calls[0][0].toInt(), 3);
    }

    void drawsBarBackgroundAndSelection_data()
    {
        QTest::addColumn<QString>("barText");
        QTest::newRow("side bar") << QStringLiteral("Finansije");
        QTest::newRow("no side bar") << QString();
    }
    void drawsBarBackgroundAndSelection()
    {
        QFETCH(QString, barText);
        TImageMenu m;
        m.barText = barText;
        m.create();
        m.addItem(item("Prva"));
        m.addItem(separator());
        m.addItem(item("Druga"));
        m.actions()[2]->setEnabled(false); // drawn and selected like any other item
        open(m);
        const QList<QAction *> acts = m.actions();
        const QRect second = m.actionGeometry(acts[2]);
        const int bar = m.barWidth();
        const QPoint inBox(second.right() - 12, second.center().y());

        QImage img = shot(m);
        QCOMPARE(img.pixelColor(m.width() - 2, m.height() - 2), rgb(m.bgColor));
        QCOMPARE(img.pixelColor(bar + 1, 1), rgb(m.bgColor)); // item 1 painted the whole popup
        QCOMPARE(img.pixelColor(inBox), rgb(m.bgColor));
        if (bar > 0) {
            QCOMPARE(img.pixelColor(0, 1), rgb(m.barBgColor));
            int lit = 0; // the title's letters inside the bar
            for (int y = 0; y < m.height(); ++y)
                lit += img.pixelColor(bar / 2, y) == rgb(m.barFgColor) ? 1 : 0;
            QVERIFY(lit > 0);
        }
        // The separator line, in its own colour, between the bar and the right margin.
        const QRect sep = m.actionGeometry(acts[1]);
        QCOMPARE(img.pixelColor(bar + 5 + 5 + 2, sep.top() + 2), rgb(m.fsColor));
        QCOMPARE(img.pixelColor(sep.right() - 2, sep.top() + 2), rgb(m.bgColor));

        m.setActiveAction(acts[2]);
        img = shot(m);
        QCOMPARE(img.pixelColor(inBox), rgb(m.sbbfColor));
        QCOMPARE(img.pixelColor(bar + 2, second.center().y()), rgb(m.bgColor)); // left of the box

        m.sbbfColor = makeRgbColor(0, 0, 160);
        m.update();
        QCOMPARE(shot(m).pixelColor(inBox), QColor(0, 0, 160));
        m.setActiveAction(acts[0]);
        QCOMPARE(shot(m).pixelColor(inBox), rgb(m.bgColor));
    }

    void selectedPictureSitsInItsFrame()
    {
        TImageMenu m;
        m.create();
        m.addItem(item("Kopiraj"), Value(611));
        m.addItem(item("Zalepi"));
        open(m);
        QAction *first = m.actions()[0];
        const QRect r = m.actionGeometry(first);
        const QPixmap picture = m.itemImages()[0];
        QVERIFY(m.imageBox >= picture.width());
        const int frameRight = 5 + m.imageBox + 2 * 5;

        m.setActiveAction(m.actions()[1]);
        const QImage unselected = shot(m);
        m.setActiveAction(m.actions()[0]);
        const QImage selected = shot(m);
        // The picture is not covered by the box; frame and box stand right of it.
        for (int x = 5 + 5; x < 5 + 5 + picture.width(); x += 3)
            QCOMPARE(selected.pixelColor(x, r.center().y()), unselected.pixelColor(x, r.center().y()));
        QCOMPARE(selected.pixelColor(5, r.center().y()), rgb(m.sbblColor));
        QCOMPARE(selected.pixelColor(frameRight, r.center().y()), rgb(m.sbblColor));
        QCOMPARE(selected.pixelColor(r.right() - 12, r.center().y()), rgb(m.sbbfColor));
        QCOMPARE(unselected.pixelColor(5, r.center().y()), rgb(m.bgColor));
    }

    void answersByName()
    {
        const NativeFunction fn = FunctionRegistry::find(u"MODINA", u"TIMAGEMENU");
        QVERIFY(fn);
        const Value cls = callNative(fn, {});
        const Value sub = callMethod(cls, u"New");
        setMember(sub, u"BarText", Value(""));
        setMember(sub, u"Title", Value("Uvoz"));
        callMethod(sub, u"Create");
        const Value menu = callMethod(cls, u"New");
        setMember(menu, u"bartext", Value("Akcije"));
        QCOMPARE(callMethod(menu, u"Create").object(), menu.object());
        QCOMPARE(callMethod(menu, u"AddItem", std::array{item("Stavka"), Value(611)}).toInt(), 1);
        QCOMPARE(callMethod(menu, u"AddItem", std::array{item(sub)}).toInt(), 2);

        auto *m = objectOf<TImageMenu>(menu);
        QVERIFY(m);
        QCOMPARE(m->actions()[1]->menu(), widgetOf(sub));
        QCOMPARE(m->captionOf(2), std::optional<QString>(QStringLiteral("Uvoz")));
        const Value size = Value::list(0, 0);
        callMethod(menu, u"MeasureItem", std::array{Value(1), size});
        QCOMPARE(size.at(0).toInt(), m->measureItem(1).width());
        QCOMPARE(size.at(1).toInt(), m->fontHeight() + 10);
        QCOMPARE(member(menu, u"BgColor").toInt(), makeRgbColor(94, 94, 94));
        QCOMPARE(member(menu, u"ItemWidth").toInt(), m->itemWidth());
    }
};

QTEST_MAIN(tst_ImageMenu)
#include "tst_imagemenu.moc"
