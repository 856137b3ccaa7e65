// The web view window over the real browser engine, offscreen.
#include "gui/thtml.h"
#include "gui/webview.h"
#include "platform/dyn.h"
#include "platform/errorhandler.h"
#include "platform/functionregistry.h"
#include "platform/modalservice.h"
#include "gui/testsupport/webenginetestenv.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

using namespace zpv::gui;
using zpv::NativeFunction;
using zpv::Value;

class tst_WebView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void localPageLoads_data();
    void localPageLoads();
    void byName();
    void printDialogGoesThroughTheModalService();
};

void tst_WebView::localPageLoads_data()
{
    QTest::addColumn<bool>("typed");
    QTest::newRow("SetUrl") << false;
    QTest::newRow("typed address and Enter") << true;
}

void tst_WebView::localPageLoads()
{
    QFETCH(bool, typed);
    if (!hasWebEngine())
        QSKIP("built without the browser engine");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("karta.html"));
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<html><head><meta charset=\"utf-8\"><title>Karta inkasanata</title></head>"
                "<body><p>Čačak – Šabac</p></body></html>");
    }
    THtml html;
    html.show();
    QVERIFY(QTest::qWaitForWindowExposed(&html));
    auto *engine = qobject_cast<QWebEngineView *>(html.view()->widget());
    QVERIFY(engine);
    QSignalSpy loaded(engine, &QWebEngineView::loadFinished);
    if (typed) {
        QTest::keyClicks(html.addressField(), QStringLiteral("  ") + file + QStringLiteral("  "));
        QCOMPARE(loaded.count(), 0); // typing alone does not navigate
        QTest::keyClick(html.addressField(), Qt::Key_Return);
    } else {
        html.setUrl(file);
    }
    QVERIFY(loaded.wait(60000));
    QVERIFY(loaded.first().first().toBool());
    QCOMPARE(html.view()->url(), QUrl::fromLocalFile(file));
    QCOMPARE(engine->title(), QStringLiteral("Karta inkasanata"));
    QString text;
    engine->page()->toPlainText([&](const QString &t) { text = t; });
    QTRY_COMPARE_WITH_TIMEOUT(text.trimmed(), QStringLiteral("Čačak – Šabac"), 30000);
}

// THtml by name: the platform's calling order, and a value that outlives the closed window.
void tst_WebView::byName()
{
    NativeFunction fn = zpv::FunctionRegistry::find(u"THTML");
    QVERIFY(fn);
    const Value cls = zpv::callNative(fn, std::span<const Value>());
    const Value html = zpv::callMethod(cls, u"New");
    const Value created = zpv::callMethod(html, u"Create");
    QVERIFY(created.identical(html));
    zpv::setMember(html, u"Title", Value("Banka"));
    zpv::callMethod(html, u"Show");
    zpv::callMethod(html, u"SetUrl", std::array<Value, 1>{Value("/tmp/nema.html")});
    THtml *window = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *h = qobject_cast<THtml *>(w); h && h->windowTitle() == u"Banka")
            window = h;
    QVERIFY(window);
    QCOMPARE(window->addressField()->text(), QStringLiteral("/tmp/nema.html"));
    QPointer<THtml> guard(window);
    window->close();
    QTRY_VERIFY(guard.isNull()); // closing destroys it
    zpv::ErrorTrap trap;
    zpv::callMethod(html, u"SetUrl", std::array<Value, 1>{Value("x")});
    QVERIFY(trap.failed());
    QCOMPARE(trap.info().genCode, zpv::ErrorCode::ObjectGone);
    zpv::clearBreakRequest();
}

void tst_WebView::printDialogGoesThroughTheModalService()
{
    if (!hasWebEngine())
        QSKIP("built without the browser engine");
    zpv::ScriptedModalService modal;
    zpv::ScopedModalService scope(&modal);
    modal.answer(0); // the user cancels the print dialog
    THtml html;
    html.view()->print();
    QCOMPARE(modal.seen().size(), 1);
    QCOMPARE(modal.seen().at(0).kind, zpv::ModalRequest::Kind::PrintDialog);
    QVERIFY(modal.failures().isEmpty());
}

ZPV_WEBENGINE_TEST_MAIN(tst_WebView)

#include "tst_webview.moc"
