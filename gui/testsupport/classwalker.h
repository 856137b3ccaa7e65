#pragma once

// Walks the classes a module hands to stored scripts: each class is made by name as its
// openers make it, on a live object against the test database; every member is read (and
// assigned what it reads where scripts assign it) and every method is called with the
// arguments scripts pass. A name the object does not answer, or any run-time error, fails.
//
// A module's walker test is its table and one line (its CMake target lists this header too):
//
//     const zpv::test::WalkedClass kClasses[] = {
//         {"TFoo", "TFoo():New(SysApp:DeskTop, f):Create()", "InpParam EdtSifra Ds=",
//         "OnFormLoad();Kraj()"}};
//     ZPV_CLASS_WALK_MAIN("FOO", nullptr, kClasses)

#include "db/pgquery.h"
#include "db/pgwrite.h"
#include "db/testsupport/testdatabase.h"
#include "gui/arkon/ttype.h"
#include "gui/tdialog.h"
#include "gui/testsupport/testsession.h"
#include "gui/testsupport/webenginetestenv.h"
#include "platform/dyn.h"
#include "platform/errorhandler.h"
#include "platform/functionregistry.h"
#include "platform/globals.h"
#include "platform/modalservice.h"
#include "platform/script/script.h"
#include "platform/settingsstore.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <array>
#include <memory>
#include <span>
#include <vector>

namespace zpv::test {

struct WalkedClass
{
    // The name the live object answers to ClassName().
    const char *name;
    // The expressions that make it, as its opener does (f: a form standing for the owner; o, r,
    // d: variables to build in; a value the calls need too is kept as a member of f); the last
    // one gives the object.
    const char *make;
    // Members separated by blanks; a trailing "=" marks one that scripts assign.
    const char *members;
    // Calls separated by ";" with the arguments scripts pass (o: the object, f: the form).
    const char *methods;
};

class ClassWalker
{
public:
    // The session as after the administrator's login to the demo firm "001", year 2025; the main
    // window stands in for SysApp:App and SysApp:DeskTop. The deliverable is
    // loaded by name, as the program loads it, so its class functions are registered;
    // `fixture` is a statement run last (rows the windows need), its refusal failing the test.
    void start(const char *deliverable, const char *fixture = nullptr)
    {
        const Result<void> loaded = loadDeliverable(QString::fromLatin1(deliverable));
        QVERIFY2(loaded.ok(), qPrintable(loaded.error().message + u' ' + loaded.error().detail));
        QVERIFY2(m_db.open(), qPrintable(m_db.error()));
        setSettingsStore(m_settings.get());
        m_main = new gui::TDialog(nullptr, {0, 0}, {1024, 740});
        m_main->setClassName(QStringLiteral("TMain"));
        QCOMPARE(TestSession::as(QStringLiteral("ADMIN"), TestSession().desktop(m_main.data())),
                 QString());
        setModalService(&m_modal);
        if (fixture)
            QVERIFY(exec(QString::fromUtf8(fixture)));
    }

    void walkOne(const WalkedClass &c)
    {
        const Value form = objectValue(m_main.data());
        auto make = script::compileBlock(
            QStringLiteral("{|f, o, r, d| %1}").arg(QString::fromUtf8(c.make)));
        QVERIFY2(make, c.make);
        Value object;
        {
            ErrorTrap trap;
            auto made = script::run(*make, std::array{form, Value(), Value(), Value()});
            clearBreakRequest();
            // An error a trap inside the script caught reaches here only as the run's own error.
            const QString why = trap.failed() ? trap.info().description
                                : made        ? QString()
                                              : made.error().message + u' ' + made.error().detail;
            QVERIFY2(made && !trap.failed(), qPrintable(why));
            object = *made;
        }
        QVERIFY2(object.isObject(), "the class made no object");
        QVERIFY(dynOf(object));
        QCOMPARE(dynOf(object)->className().toUpper(), QString::fromLatin1(c.name).toUpper());
        const QPointer<QObject> made = dynamic_cast<QObject *>(dynOf(object));

        QStringList touches;
        for (QString m : QString::fromUtf8(c.members).split(u' ', Qt::SkipEmptyParts)) {
            const bool writable = m.endsWith(u'=');
            m.remove(u'=');
            touches << QStringLiteral("o:%1").arg(m);
            if (writable)
                touches << QStringLiteral("o:%1 := o:%1").arg(m);
        }
        for (const QString &m : QString::fromUtf8(c.methods).split(u';', Qt::SkipEmptyParts))
            touches << QStringLiteral("o:%1").arg(m.trimmed());

        QStringList failures;
        for (const QString &t : touches) {
            auto block = script::compileBlock(QStringLiteral("{|o, f| %1}").arg(t));
            if (!block) {
                failures << t + QStringLiteral(": does not compile");
                continue;
            }
            ErrorTrap trap;
            (void)script::run(*block, std::array{object, form});
            clearBreakRequest();
            if (trap.failed())
                failures << t + QStringLiteral(": ") + trap.info().description;
        }
        // The windows the calls opened go with the object.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != m_main.data())
                w->close();
        if (made)
            made->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QVERIFY2(failures.isEmpty(), qPrintable(u'\n' + failures.join(u'\n')));
    }

    ~ClassWalker()
    {
        setModalService(nullptr);
        setSettingsStore(nullptr);
        delete m_main.data();
    }

private:
    // Every modal run (boxes, questions, record dialogs, file and print dialogs) ends at once
    // with its default answer.
    class Answering final : public ScriptedModalService
    {
    protected:
        int runOnGuiThread(ModalRequest &request, const std::function<int()> &) override
        {
            return request.defaultResult;
        }
    };

    TestDatabase m_db;
    Answering m_modal;
    std::unique_ptr<SettingsStore> m_settings = makeMemorySettingsStore();
    QPointer<gui::TDialog> m_main;
};

// The test of one module's table: a row per class.
class ClassWalkTest : public QObject
{
    Q_OBJECT

public:
    ClassWalkTest(const char *deliverable, const char *fixture, std::span<const WalkedClass> table)
        : m_deliverable(deliverable)
        , m_fixture(fixture)
        , m_table(table.begin(), table.end())
    {}

private Q_SLOTS:
    void initTestCase() { m_walker.start(m_deliverable, m_fixture); }
    void walk_data()
    {
        QTest::addColumn<int>("row");
        for (size_t i = 0; i < m_table.size(); ++i)
            QTest::newRow(m_table[i].name) << int(i);
    }
    void walk()
    {
        QFETCH(int, row);
        m_walker.walkOne(m_table[size_t(row)]);
    }

private:
    const char *m_deliverable;
    const char *m_fixture;
    std::vector<WalkedClass> m_table;
    ClassWalker m_walker;
};

} // namespace zpv::test

// The main of a module's walker test: the deliverable loaded by name, `fixture` (a statement,
// or nullptr) run after the session is prepared, every row of `table` walked.
#define ZPV_CLASS_WALK_MAIN(deliverable, fixture, table)                                           \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        prepareWebEngineForTests();                                                                \
        QApplication app(argc, argv);                                                              \
        zpv::test::ClassWalkTest test(deliverable, fixture, table);                                \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
