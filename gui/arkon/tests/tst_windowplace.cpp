#include "gui/arkon/windowplace.h"

#include "gui/arkon/tests/callarkon.h"
#include "platform/dyn.h"
#include "platform/geometry.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

using namespace zpv;

namespace {
// A form or control as the toolkit makes them: a widget that answers by name.
class Form : public QWidget, public Dyn
{
public:
    Form(QString cls, QWidget *parent = nullptr, Qt::WindowFlags f = {})
        : QWidget(parent, f), m_cls(std::move(cls))
    {}
    QString className() const override { return m_cls; }

private:
    QString m_cls;
};

Value obj(Form *f)
{
    return objectValue(f);
}
} // namespace

class tst_WindowPlace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void centerPos();
    void centerOnParent();
    void anchors_data();
    void anchors();
    void findChild();
};

void tst_WindowPlace::centerPos()
{
    const Value p = callArkon("CENTERPOS", {Value::list(340, 140), Value::list(800, 600)});
    QCOMPARE(p.at(0).number(), 230.0);
    QCOMPARE(p.at(1).number(), 230.0);
    QCOMPARE(zpv::centerPos(QSize(100, 51), QSize(100, 100)), QPoint(0, 24));
}

void tst_WindowPlace::centerOnParent()
{
    Form owner(QStringLiteral("TMain"));
    owner.setGeometry(100, 100, 800, 600);
    owner.show();
    Form dlg(QStringLiteral("TDlg"), &owner, Qt::Dialog);
    dlg.resize(200, 100);
    callArkon("CENTERTOOWNER", {obj(&dlg)});
    const QSize outer = outerSizeFromClient(dlg.size());
    const QPoint ownerPos = owner.mapToGlobal(QPoint(0, 0));
    QCOMPARE(dlg.pos(), ownerPos + QPoint((800 - outer.width()) / 2, (600 - outer.height()) / 2));
    // A child control is centred inside its parent.
    Form ctl(QStringLiteral("TIcon"), &owner);
    ctl.resize(100, 50);
    callArkon("CENTERTOPARENT", {obj(&ctl)});
    QCOMPARE(ctl.pos(), QPoint(350, 275));
}

void tst_WindowPlace::anchors_data()
{
    QTest::addColumn<QString>("posX");
    QTest::addColumn<QString>("posY");
    QTest::addColumn<QString>("sizeX");
    QTest::addColumn<QString>("sizeY");
    QTest::addColumn<QRect>("expected"); // Qt geometry after the parent grew by 100 x 50
    // Laid out at platform (10, 20), 100 x 30 inside 400 x 300: Qt y = 300 - 20 - 30 = 250.
    QTest::newRow("fixed keeps distance to the bottom") << "XF" << "YF" << "XF" << "YF"
                                                        << QRect(10, 300, 100, 30);
    QTest::newRow("follows right and top edges") << "XR" << "YR" << "XF" << "YF"
                                                 << QRect(110, 250, 100, 30);
    QTest::newRow("grows with the parent") << "XF" << "YF" << "XR" << "YR"
                                           << QRect(10, 250, 200, 80);
    QTest::newRow("scales to share the width") << "XC" << "YF" << "XC" << "YF"
                                               << QRect(12, 300, 125, 30);
}

void tst_WindowPlace::anchors()
{
    QFETCH(QString, posX);
    QFETCH(QString, posY);
    QFETCH(QString, sizeX);
    QFETCH(QString, sizeY);
    QFETCH(QRect, expected);
    QWidget parent;
    parent.resize(400, 300);
    Form ctl(QStringLiteral("TEditString"), &parent);
    ctl.setGeometry(fromPlatformRect(QPoint(10, 20), QSize(100, 30), 300));
    const Value list = Value::list(Value::list(obj(&ctl), Value::list(posX, posY),
                                               Value::list(sizeX, sizeY)));
    callArkon("ANCHORING", {list});
    parent.resize(500, 350);
    callArkon("ONRESIZE", {list});
    QCOMPARE(ctl.geometry(), expected);
    // Back to the laid-out size gives the laid-out geometry again.
    parent.resize(400, 300);
    callArkon("ONRESIZE", {list});
    QCOMPARE(ctl.geometry(), QRect(10, 250, 100, 30));
}

void tst_WindowPlace::findChild()
{
    Form main(QStringLiteral("TMain"));
    Form a(QStringLiteral("TArtikli"), &main, Qt::Dialog);
    Form b(QStringLiteral("TPartneri"), &main, Qt::Dialog);
    const Value found = callArkon("APIFINDCHILD", {obj(&main), Value("tpartneri")});
    QVERIFY(dynOf(found) == static_cast<Dyn *>(&b));
    QVERIFY(callArkon("APIFINDCHILD", {obj(&main), Value("TNema")}).isNil());

    main.setWindowTitle(QStringLiteral("Glavni"));
    main.show();
    const Value handle = callArkon("APIFINDWINDOW", {Value("TMAIN"), Value("Glavni")});
    QVERIFY(handle.number() != 0);
    QCOMPARE(callArkon("APIFINDWINDOW", {Value("TMAIN"), Value("Drugi")}).number(), 0.0);
    QCOMPARE(callArkon("APISETFOREGROUNDWINDOW", {handle}).number(), 1.0);
    QCOMPARE(callArkon("APIGETWINDOWSIZE", {handle}).at(0).number(), double(main.frameGeometry().width()));
}

QTEST_MAIN(tst_WindowPlace)
#include "tst_windowplace.moc"
