// The date field of the edit dialog driven by keys pressed on a virtual X display, as a keyboard
// sends them: typed digits and separators, the arrow keys on each part, Tab between parts.

#include "gui2/tdialogedit.h"

#include "gui/tdate.h"
#include "platform/dyn.h"
#include "platform/modalservice.h"
#include "platform/testsupport/xkeyboard.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using namespace zpv;
using namespace zpv::modina2;

class tst_DateKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void keys_data();
    void keys();

private:
    test::XKeyboard m_keys;
};

void tst_DateKeys::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == u"xcb", "runs on an X display (xvfb-run)");
    QVERIFY2(m_keys.ok(), qPrintable(m_keys.error()));
}

void tst_DateKeys::keys_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QStringList>("pressed"); // X key names, one key each
    QTest::addColumn<QDate>("result");
    const QDate start(2025, 5, 10);
    const QStringList typed = {"1", "5", "period", "0", "3", "period", "2", "0", "2", "5"};
    QTest::newRow("typed date") << start << typed << QDate(2025, 3, 15);
    QTest::newRow("typed into an empty field") << QDate() << typed << QDate(2025, 3, 15);
    QTest::newRow("short parts and a two-digit year")
        << start << QStringList{"1", "period", "2", "period", "2", "4"} << QDate(2024, 2, 1);
    QTest::newRow("up on the day") << start << QStringList{"Up", "Up"} << QDate(2025, 5, 12);
    QTest::newRow("down on the day") << start << QStringList{"Down"} << QDate(2025, 5, 9);
    QTest::newRow("separator, then up on the month") << start << QStringList{"period", "Up"}
                                                     << QDate(2025, 6, 10);
    QTest::newRow("tab to the year, then down") << start << QStringList{"Tab", "Tab", "Down"}
                                                << QDate(2024, 5, 10);
    QTest::newRow("digits after an arrow") << start << QStringList{"Up", "2", "8"} << QDate(2025, 5, 28);
}

// The field starts with the focus on its day, as a dialog opens; "Ok" takes what the keys made.
void tst_DateKeys::keys()
{
    QFETCH(QDate, start);
    QFETCH(QStringList, pressed);
    QFETCH(QDate, result);
    TDialogEdit d;
    const Value field = Value::list("datDatum", start.isValid() ? Value(start) : Value(QDate()));
    d.addCtrl(std::span<const Value>(field.arrayPtr()->data(), size_t(field.size())));
    d.create();
    ScriptedModalService modal;
    ScopedModalService scope(&modal);
    QString failure;
    modal.act([&](ModalRequest &r) {
        auto *dlg = qobject_cast<TDialogEdit *>(r.dialog.data());
        if (!dlg || !QTest::qWaitForWindowActive(dlg)) {
            failure = QStringLiteral("the dialog never became the active window");
        } else {
            for (const QString &key : pressed) {
                if (!m_keys.press(key)) {
                    failure = m_keys.error();
                    break;
                }
            }
        }
        if (dlg)
            dlg->okButton()->click();
    });
    QVERIFY(d.showModal());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(member(d.getData(), u"datDatum").date(), result);
}

QTEST_MAIN(tst_DateKeys)
#include "tst_datekeys.moc"
