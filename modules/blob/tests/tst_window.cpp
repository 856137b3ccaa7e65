// The attachment window against the server: adding, viewing, correcting, deleting and saving,
// the size limit, a failure between an object and its row, and two windows at once.
#include "blobtestsupport.h"

#include "modules/blob/blobnames.h"
#include "modules/blob/blobstore.h"
#include "modules/blob/tblob.h"

#include "db/pgblob.h"
#include "db/pgquery.h"
#include "db/pgwrite.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "gui/tdsbrowse.h"
#include "gui/gridview.h"
#include "gui/ticon.h"
#include "gui/tprogbar.h"
#include "gui/testsupport/webenginetestenv.h"
#include "gui/webview.h"
#include "platform/folders.h"
#include "platform/functionregistry.h"
#include "platform/gui/desktopviewer.h"
#include "gui/arkon/filefuncs.h"
#include "gui/arkon/windowplace.h"

#include "gui/testsupport/windowtest.h"
#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QDir>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTcpServer>
#include <QWebEngineView>
#include <QScreen>
#include <QFile>
#include <QTemporaryDir>

using namespace zpv;
using zpv::test::exec;
using zpv::test::scalar;
using namespace zpv::blob;
using blobtest::typeName;
using zpv::test::chooseFile;

namespace {

QString ask(const QString &text)
{
    return scalar(text);
}

int count(const QString &where)
{
    return ask("select count(*)::int from arhiva where " + where + ";").toInt();
}

bool objectExists(qint64 oid)
{
    return ask(QStringLiteral("select count(*)::int from pg_largeobject_metadata where oid=%1;").arg(oid)).toInt() == 1;
}

int objectCount()
{
    return ask("select count(*)::int from pg_largeobject_metadata;").toInt();
}

QString cell(TBlob &w, const char *column)
{
    return w.ds()->get(Value(QString::fromLatin1(column))).text();
}

// What only the owner may do (the workstation role holds no right on the objects).
bool asOwner(const QString &sql)
{
    return test::execAsOwner("set role zpv_vlasnik; " + sql + "; reset role;");
}

// An object removed by hand, its row left pointing at nothing.
bool unlinkByHand(qint64 oid)
{
    return asOwner(QStringLiteral("select lo_unlink(%1)").arg(oid));
}

qint64 loOid(TBlob &w)
{
    return qint64(w.ds()->get(Value(QStringLiteral("lo_oid"))).number());
}

// Stand-ins for the mail and report deliverables: what they were handed, and the mail's files
// as they were while the mail dialog ran.
ValueList g_handed;
QList<QByteArray> g_mailedFiles;

void fakeSendMail(const Value *argv, int argc, Value *result, ArgRefs *) noexcept
{
    g_handed.assign(argv, argv + argc);
    for (const QString &path : argv[4].text().split(u';')) {
        QFile f(path);
        g_mailedFiles << (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(nema)"));
    }
    *result = Value();
}

void fakeViewReport(const Value *argv, int argc, Value *result, ArgRefs *) noexcept
{
    g_handed.assign(argv, argv + argc);
    *result = Value();
}

} // namespace

class TstBlobWindow : public QObject
{
    Q_OBJECT

    test::TestDatabase m_db;
    ScriptedModalService m_modal;
    QTemporaryDir m_files;

    QString makeFile(const QString &name, const QByteArray &bytes)
    {
        QString path = m_files.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    std::unique_ptr<TBlob> open(const Key &key)
    {
        auto w = std::make_unique<TBlob>();
        w->setKey(key);
        w->create();
        return w;
    }

    // Add through the window: the name dialog, then the file dialog.
    void addFile(TBlob &w, const QString &naziv, const QString &info, const QString &path)
    {
        typeName(m_modal, naziv, info);
        chooseFile(m_modal, path);
        w.add();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_db.open(), qPrintable(m_db.error()));
        QVERIFY2(m_db.allowScratchTables(), qPrintable(m_db.error())); // scratch tables, injected faults
        QVERIFY(PGSCHEMAADD(nullptr, QStringLiteral("root")));
    }

    void init() { test::startScript(m_modal); }

    void cleanup()
    {
        setFailBeforeRowForTest(false);
        test::checkScriptDone(m_modal);
    }

    void opensTheDemoKey()
    {
        auto w = open({"KLI", "0000", "001"});
        QCOMPARE(w->windowTitle(), QString("KLI:0000:001"));
        QCOMPARE(w->ds()->rowCount(), 2);
        QCOMPARE(cell(*w, "naziv"), QString("Sedište firme"));
        QCOMPARE(w->ds()->get(Value("sel")).logical(), false);
        QVERIFY(m_modal.seen().isEmpty()); // the frame template is installed
        // The folder of the window is its own.
        QCOMPARE(QFile::permissions(w->folder()) & 0x0077, QFileDevice::Permissions());
    }

    // As the owners' modules call it: by name, modal, returning once the window is closed.
    void blobLinkByName()
    {
        QString title;
        int rows = -1;
        m_modal.act([&](ModalRequest &r) {
            auto *w = qobject_cast<TBlob *>(r.dialog.data());
            QVERIFY(w);
            title = w->windowTitle();
            rows = w->ds()->rowCount();
            const bool active = QTest::qWaitForWindowActive(w);
            QWidget *focus = QApplication::focusWidget();
            w->close();
            QVERIFY(active);
            QVERIFY(focus && (focus == w->brw() || w->brw()->isAncestorOf(focus)));
        });
        const ValueList args{Value(), Value("KLI"), Value("0000"), Value("001")};
        const Result<Value> called = callByName("BLOB", "BLOBLINK", args);
        QVERIFY2(called.ok(), qPrintable(called.error().message));
        QCOMPARE(title, QString("KLI:0000:001"));
        QCOMPARE(rows, 2);
        QVERIFY(zpv::findChild(nullptr, u"TBlob").isNil()); // destroyed after the run
    }

    // Growing the window: icons stay at the top left, the list takes the height, the pane both.
    void resizeFollowsTheAnchors()
    {
        auto w = showWindow({"KLI", "0000", "001"});
        QVERIFY(w);
        const QRect icon = w->icon(701)->geometry();
        const QRect list = w->brw()->geometry();
        const QRect pane = w->pan()->widget()->geometry();
        const QRect bar = w->bar()->geometry();
        w->resize(w->size() + QSize(100, 50));
        QTRY_COMPARE(w->pan()->widget()->geometry(), pane.adjusted(0, 0, 100, 50));
        QCOMPARE(w->icon(701)->geometry(), icon);
        QCOMPARE(w->brw()->geometry(), list.adjusted(0, 0, 0, 50));
        QCOMPARE(w->bar()->geometry(), bar.translated(0, 50));
    }

    void missingFrameTemplateIsStored_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("no row") << "delete from postavke where sifra='frame.blob';";
        QTest::newRow("empty") << "update postavke set sadrzaj='' where sifra='frame.blob';";
        QTest::newRow("neither row") << "delete from postavke where sifra in ('frame','frame.blob');";
    }
    void missingFrameTemplateIsStored()
    {
        QFETCH(QString, change);
        QVERIFY(exec(change));
        m_modal.answer(1);
        auto w = open({"KLI", "0000", "001"});
        QCOMPARE(m_modal.seen().last().title, QString("Upozorenje"));
        QVERIFY(m_modal.seen().last().text.startsWith("Nema odgovarajuće definicije postavki"));
        QCOMPARE(ask("select sadrzaj from postavke where sifra='frame.blob';"),
                 defaultFrameTemplate());
        QCOMPARE(ask("select count(*)::int from postavke where sifra='frame';").toInt(), 1);
    }

    void addNumbersAndStoresContent()
    {
        const Key key{"PAR", "0000", "00007"};
        auto w = open(key);
        QCOMPARE(w->ds()->rowCount(), 0);
        const QByteArray pdf = "%PDF-1.4 račun\n" + QByteArray(5000, 'x');
        addFile(*w, "Račun / za struju.", "mart   ", makeFile("racun.pdf", pdf));
        QCOMPARE(w->ds()->rowCount(), 1);
        QCOMPARE(cell(*w, "naziv"), QString("Račun  za struju")); // the slash goes after the blanks were made single
        QCOMPARE(cell(*w, "info"), QString("mart").leftJustified(60));
        QCOMPARE(cell(*w, "ext"), QString("PDF"));
        QCOMPARE(w->ds()->get(Value("id")).toInt(), 1);
        QCOMPARE(readAttachment(nullptr, loOid(*w)), pdf);

        addFile(*w, "Slika", "", makeFile("slika.jpeg", "jpeg bytes"));
        QCOMPARE(w->ds()->rowCount(), 2);
        QCOMPARE(w->ds()->recNo(), 2);
        QCOMPARE(cell(*w, "ext"), QString("PEG"));
        QCOMPARE(ask("select sifra::text || '/' || poredak::text from arhiva where klijent='PAR' "
                     "and naziv='Slika';"),
                 QString("2/2"));
        // The highest numbers freed by a delete are taken again; the gap below stays.
        m_modal.answer(2);
        w->del();
        addFile(*w, "Treći", "", makeFile("t.txt", "tekst"));
        QCOMPARE(w->ds()->get(Value("id")).toInt(), 2);
    }

    void addRefusals_data()
    {
        QTest::addColumn<QString>("naziv");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("message"); // empty: stored
        QTest::newRow("exactly 1 MB") << "Velika" << 1048576 << "";
        QTest::newRow("one byte more") << "Prevelika" << 1048577 << "Veličina fajla mora biti <= 1MB !";
        QTest::newRow("blank name") << "      " << 10 << "U nazivu se nalaze nedozvoljeni znakovi";
        QTest::newRow("no allowed letter") << "./*?" << 10 << "U nazivu se nalaze nedozvoljeni znakovi";
    }
    void addRefusals()
    {
        QFETCH(QString, naziv);
        QFETCH(int, size);
        QFETCH(QString, message);
        const Key key{"PAR", "0000", "LIMIT"};
        auto w = open(key);
        const int before = w->ds()->rowCount();
        const int objects = objectCount();
        typeName(m_modal, naziv, "");
        if (cleanName(naziv).isEmpty()) {
            m_modal.answer(1);
        } else {
            chooseFile(m_modal, makeFile("f.bin", QByteArray(size, 'a')));
            if (!message.isEmpty())
                m_modal.answer(1);
        }
        w->add();
        if (message.isEmpty()) {
            QCOMPARE(w->ds()->rowCount(), before + 1);
            QCOMPARE(readAttachment(nullptr, loOid(*w)).size(), size);
            return;
        }
        QCOMPARE(m_modal.seen().last().title, QString("Upozorenje"));
        QCOMPARE(m_modal.seen().last().text, message);
        QCOMPARE(w->ds()->rowCount(), before);
        QCOMPARE(count("dokid='LIMIT'"), before);
        QCOMPARE(objectCount(), objects);
    }

    void failureBetweenObjectAndRowLeavesNeither_data()
    {
        QTest::addColumn<bool>("serverRefuses");
        QTest::newRow("step fails after the object") << false;
        QTest::newRow("server refuses the row") << true;
    }
    void failureBetweenObjectAndRowLeavesNeither()
    {
        QFETCH(bool, serverRefuses);
        auto w = open({"PAR", "0000", "FAIL"});
        const int objects = objectCount();
        if (serverRefuses) {
            QVERIFY(exec(QStringLiteral(
                "create function funkcije.t_odbij() returns trigger language plpgsql as "
                "$$begin raise exception 'odbijeno'; end$$;"
                "create trigger t_odbij before insert or delete on arhiva "
                "for each row execute function funkcije.t_odbij();")));
        } else {
            setFailBeforeRowForTest(true);
        }
        typeName(m_modal, "Neuspeh", "");
        chooseFile(m_modal, makeFile("n.txt", "sadržaj"));
        if (serverRefuses)
            m_modal.answer(1); // the database's error
        m_modal.answer(1); // "Greška pri upisu dokumenta"
        w->add();
        QCOMPARE(m_modal.seen().last().text, QString("Greška pri upisu dokumenta"));
        QCOMPARE(w->ds()->rowCount(), 0);
        QCOMPARE(count("dokid='FAIL'"), 0);
        QCOMPARE(objectCount(), objects);
        if (!serverRefuses)
            return;
        // A refused delete keeps both the row and its object.
        QVERIFY(exec(
            QStringLiteral("select zpv_test_ddl('alter table arhiva disable trigger t_odbij');")));
        setFailBeforeRowForTest(false);
        typeName(m_modal, "Ostaje", "");
        chooseFile(m_modal, makeFile("o.txt", "ostaje"));
        w->add();
        QVERIFY(exec(
            QStringLiteral("select zpv_test_ddl('alter table arhiva enable trigger t_odbij');")));
        const qint64 oid = loOid(*w);
        m_modal.answer(2);
        m_modal.answer(1); // the database's error
        w->del();
        QCOMPARE(count("dokid='FAIL'"), 1);
        QVERIFY(objectExists(oid));
        QCOMPARE(w->ds()->rowCount(), 1);
        QVERIFY(exec(QStringLiteral("select zpv_test_ddl('drop trigger t_odbij on arhiva');")));
    }

    void viewWritesIntoTheWindowsFolder()
    {
        auto w = open({"KLI", "0000", "001"});
        w->ds()->goTop();
        w->odaberi();
        const QString page = QDir(w->folder()).filePath("arhiva.html");
        QCOMPARE(QDir(w->folder()).entryList(QDir::Files), QStringList({"arhiva.html", "FajlId_1.png"}));
        QTRY_COMPARE(w->pan()->url(), QUrl::fromLocalFile(page));
        QCOMPARE(w->windowTitle(), QString("KLI:0000:001 - [PNG] Sedište firme"));
        QFile f(page);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().contains("src=\"FajlId_1.png\""));
        // The second row is a text: the folder holds only what is shown now.
        w->ds()->skip();
        w->odaberi();
        QCOMPARE(QDir(w->folder()).entryList(QDir::Files), QStringList({"arhiva.html", "FajlId_2.txt"}));
    }

    // Documents and sheets open in the desktop's viewer from the window's own folder; what the
    // page shows stays in the pane.
    void viewerByKind_data()
    {
        QTest::addColumn<QString>("ext");
        QTest::addColumn<bool>("desktop");
        QTest::newRow("word document") << "DOC" << true;
        QTest::newRow("sheet") << "XLS" << true;
        QTest::newRow("rich text") << "RTF" << true;
        QTest::newRow("pdf in the pane") << "PDF" << false;
        QTest::newRow("text in the pane") << "TXT" << false;
    }

    void viewerByKind()
    {
        QFETCH(QString, ext);
        QFETCH(bool, desktop);
        QVERIFY(asOwner(
            "insert into arhiva (klijent, godina, dokid, sifra, poredak, naziv, ext, lo_oid) "
            "values ('001', '0000', '" +
            ext + "', 1, 1, 'Prilog', '" + ext +
            "', "
            "lo_from_bytea(0, 'sadrzaj " +
            ext + "'));"));
        QStringList opened;
        gui::setDesktopViewer([&opened](const QString &path) {
            QFile f(path);
            opened << path + "|" + (f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString());
            return true;
        });
        auto w = open({"001", "0000", ext});
        w->ds()->goTop();
        w->odaberi();
        gui::setDesktopViewer({});
        const QString file = QDir(w->folder()).filePath("FajlId_1." + ext.toLower());
        QCOMPARE(opened, desktop ? QStringList{file + "|sadrzaj " + ext} : QStringList());
        QCOMPARE(w->windowTitle(), QString("001:0000:" + ext + " - [" + ext + "] Prilog"));
        if (!desktop)
            QTRY_COMPARE(w->pan()->url(), QUrl::fromLocalFile(QDir(w->folder()).filePath("arhiva.html")));
    }

    // A private folder that cannot be made is an error: nothing is written into the working
    // folder or anywhere else.
    void noPrivateFolderWritesNothing()
    {
        const QString temp = workDir("Temp");
        const QString kept = temp + ".sacuvan";
        QVERIFY(QDir().rename(temp, kept));
        {
            QFile blocker(temp); // a file where the folder should be
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        const QStringList before = QDir::current().entryList(QDir::Files);
        auto w = open({"KLI", "0000", "001"});
        QVERIFY(w->folder().isEmpty());
        w->ds()->goTop();
        m_modal.answer(1);
        w->odaberi();
        QVERIFY(QFile::remove(temp));
        QVERIFY(QDir().rename(kept, temp));
        QCOMPARE(m_modal.seen().last().title, QString("Greška"));
        QVERIFY2(m_modal.seen().last().text.startsWith("Privremeni folder priloga nije napravljen:"),
                 qPrintable(m_modal.seen().last().text));
        QCOMPARE(QDir::current().entryList(QDir::Files), before);
        QCOMPARE(w->windowTitle(), QString("KLI:0000:001"));
    }

    // What the pane shows, as on screen; the engine draws only on a real display (Xvfb).
    static bool roofOnScreen(TBlob &w)
    {
        const QImage shot = w.screen()->grabWindow(w.winId()).toImage();
        for (int y = 0; y < shot.height(); y += 2)
            for (int x = shot.width() / 2; x < shot.width(); x += 2) {
                const QColor c = shot.pixelColor(x, y);
                if (qAbs(c.red() - 180) < 6 && qAbs(c.green() - 50) < 6 && qAbs(c.blue() - 40) < 6)
                    return true;
            }
        return false;
    }
    static bool drawsOnScreen() { return QGuiApplication::platformName() != u"offscreen"; }

    std::unique_ptr<TBlob> showWindow(const Key &key)
    {
        auto w = open(key);
        centerOn(w.get(), nullptr);
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get()))
            return {};
        return w;
    }

    // The pane shows the picture of the demo key: the red roof of the drawing is on screen.
    void viewerShowsThePicture()
    {
        if (!drawsOnScreen())
            QSKIP("the browser engine draws nothing offscreen; run under Xvfb");
        auto w = showWindow({"KLI", "0000", "001"});
        QVERIFY(w);
        w->ds()->goTop();
        w->odaberi();
        QTRY_VERIFY_WITH_TIMEOUT(roofOnScreen(*w), 20000);
        test::saveScreenshot(w->screen(), QStringLiteral("tblob"), w->winId());
    }

    // A PDF attachment shows in the engine's own viewer: its red page is on screen.
    void viewerShowsAPdf()
    {
        if (!drawsOnScreen())
            QSKIP("the browser engine draws nothing offscreen; run under Xvfb");
        const QString pdf = m_files.filePath("krov.pdf");
        {
            QPdfWriter writer(pdf);
            QPainter painter(&writer);
            painter.fillRect(QRect(0, 0, writer.width(), writer.height()), QColor(180, 50, 40));
        }
        auto w = showWindow({"PAR", "0000", "PDF"});
        QVERIFY(w);
        addFile(*w, "Krov", "", pdf);
        w->ds()->goTop();
        w->odaberi();
        QTRY_VERIFY_WITH_TIMEOUT(roofOnScreen(*w), 30000);
    }

    // An HTML attachment reaches no other local file and no remote address, and runs no script.
    void viewerKeepsAttachmentsInside()
    {
        QTcpServer remote;
        QVERIFY(remote.listen(QHostAddress::LocalHost));
        const QString outside = m_files.filePath("roof.png");
        QImage roof(200, 200, QImage::Format_RGB32);
        roof.fill(QColor(180, 50, 40));
        QVERIFY(roof.save(outside, "PNG"));
        const QString html = QStringLiteral(
            "<html><body style=\"margin:0\"><img width=\"200\" height=\"200\" src=\"%1\">"
            "<img width=\"20\" height=\"20\" src=\"http://127.0.0.1:%2/x.png\">"
            "<script>document.body.style.background='rgb(180,50,40)'</script></body></html>")
            .arg(QUrl::fromLocalFile(outside).toString()).arg(remote.serverPort());
        auto w = showWindow({"PAR", "0000", "HTML"});
        QVERIFY(w);
        addFile(*w, "Stranica", "", makeFile("s.htm", html.toUtf8()));
        auto *engine = qobject_cast<QWebEngineView *>(w->pan()->widget());
        QVERIFY(engine);
        QSignalSpy loaded(engine, &QWebEngineView::loadFinished);
        w->odaberi();
        QVERIFY(loaded.wait(30000));
        QTest::qWait(1500);
        QVERIFY(!remote.hasPendingConnections());
        QVERIFY(!remote.waitForNewConnection(500));
        if (drawsOnScreen())
            QVERIFY(!roofOnScreen(*w));
    }

    void viewRefusesUnknownKinds()
    {
        auto w = open({"PAR", "0000", "VIEW"});
        addFile(*w, "Slika", "", makeFile("s.jpeg", "jpeg"));
        m_modal.answer(1);
        w->odaberi();
        QCOMPARE(m_modal.seen().last().text, QString("Za ekstenziju fajla 'PEG' nema registrovanog pregledača"));
        QTRY_COMPARE(w->pan()->url(), QUrl("about:blank"));
        QCOMPARE(w->windowTitle(), QString("PAR:0000:VIEW"));
        QVERIFY(QDir(w->folder()).entryList(QDir::Files).isEmpty());
    }

    void twoWindowsKeepTheirOwnFiles()
    {
        auto a = open({"KLI", "0000", "001"});
        auto b = open({"KLI", "0000", "001"});
        QVERIFY(a->folder() != b->folder());
        a->ds()->goTop();
        b->ds()->goTo(2);
        a->odaberi();
        b->odaberi();
        QCOMPARE(QDir(a->folder()).entryList(QDir::Files), QStringList({"arhiva.html", "FajlId_1.png"}));
        QCOMPARE(QDir(b->folder()).entryList(QDir::Files), QStringList({"arhiva.html", "FajlId_2.txt"}));
        a->ds()->goTo(2);
        a->odaberi(); // empties only its own folder
        QCOMPARE(QDir(b->folder()).entryList(QDir::Files), QStringList({"arhiva.html", "FajlId_2.txt"}));
        const QString gone = a->folder();
        a.reset();
        QVERIFY(!QDir(gone).exists());
        QVERIFY(QFile::exists(QDir(b->folder()).filePath("FajlId_2.txt")));
    }

    void correctNameAndContent()
    {
        auto w = open({"PAR", "0000", "UPD"});
        addFile(*w, "Staro", "prvi", makeFile("a.txt", QByteArray(3000, 'a')));
        const qint64 oid = loOid(*w);
        // Name only: the file dialog cancelled keeps the corrected name and the old content.
        typeName(m_modal, "Novo ime", "drugi");
        chooseFile(m_modal, QString());
        w->upd();
        QCOMPARE(cell(*w, "naziv"), QString("Novo ime"));
        QCOMPARE(readAttachment(nullptr, oid), QByteArray(3000, 'a'));
        // New, shorter content replaces the old whole, in the same object.
        typeName(m_modal, "Novo ime", "treći");
        chooseFile(m_modal, makeFile("b.pdf", "kraće"));
        w->upd();
        QCOMPARE(loOid(*w), oid);
        QCOMPARE(cell(*w, "ext"), QString("PDF"));
        QCOMPARE(readAttachment(nullptr, oid), QByteArray("kraće"));
        // A row whose object is gone, and a row without content, get an object of their own.
        QVERIFY(unlinkByHand(oid));
        typeName(m_modal, "Novo ime", "");
        chooseFile(m_modal, makeFile("d.png", "nov"));
        w->upd();
        QVERIFY(loOid(*w) > 0);
        QCOMPARE(readAttachment(nullptr, loOid(*w)), QByteArray("nov"));
        QVERIFY(test::execAsOwner(QStringLiteral("update arhiva set lo_oid=0 where dokid='UPD';")));
        w->ds()->refresh();
        typeName(m_modal, "Novo ime", "");
        chooseFile(m_modal, makeFile("c.png", "png"));
        w->upd();
        QVERIFY(loOid(*w) > 0);
        QCOMPARE(readAttachment(nullptr, loOid(*w)), QByteArray("png"));
    }

    // What the window adds is the owner's object: the workstation role reads, writes and
    // unlinks it only through the server's functions, which go by the row's rights.
    void objectsAreTheOwnersAndReachedThroughTheServer()
    {
        auto w = open({"001", "2025", "001200000001"});
        addFile(*w, "Ugovor", "", makeFile("u.txt", "ugovor"));
        const qint64 oid = loOid(*w);
        QVERIFY(oid > 0);
        QCOMPARE(ask(QStringLiteral(
                         "select lomowner::regrole::text || '/' || coalesce(lomacl::text, '-') "
                         "from pg_largeobject_metadata where oid=%1;")
                         .arg(oid)),
                 QString("zpv_vlasnik/-"));
        const auto conn = m_db.connection();
        struct Case
        {
            const char *sql;
        };
        const Case direct[] = {{"select lo_get(%1)"},
                               {"select lo_put(%1, 0, 'x')"},
                               {"select lo_unlink(%1)"},
                               {"select lo_from_bytea(0, 'x')"},
                               {"select lo_create(0)"}};
        for (const Case &c : direct) {
            const ExecOutcome out = conn->exec(QString::fromLatin1(c.sql).arg(oid), false);
            QVERIFY2(!out.ok && out.sqlState == "42501", c.sql);
        }
        QCOMPARE(readAttachment(nullptr, oid), QByteArray("ugovor"));
        // The row points where only the owner's functions point it.
        const ExecOutcome moved =
            conn->exec(QStringLiteral("update arhiva set lo_oid = %1 + 1 where oid = %2;")
                           .arg(oid)
                           .arg(qint64(w->ds()->get(Value(QStringLiteral("oid"))).number())),
                       false);
        QVERIFY(!moved.ok && moved.sqlState == "42501");
        // A firm the user may not see: its attachment is not handed over.
        QVERIFY(asOwner(
            QStringLiteral("update arhiva set klijent = '002' where lo_oid = %1").arg(oid)));
        QVERIFY(conn->exec(QStringLiteral("select logout();"), false).ok);
        QCOMPARE(zpv::test::logIn(*conn, QStringLiteral("KOMERC"), QStringLiteral("komerc")),
                 QString());
        bool ok = true;
        QCOMPARE(readAttachment(nullptr, oid, &ok), QByteArray());
        QVERIFY(!ok);
        QVERIFY(conn->exec(QStringLiteral("select logout();"), false).ok);
        QCOMPARE(zpv::test::logIn(*conn, QStringLiteral("ADMIN"), QStringLiteral("admin")),
                 QString());
        QCOMPARE(readAttachment(nullptr, oid), QByteArray("ugovor"));
    }

    void deleteRemovesRowAndObject()
    {
        auto w = open({"PAR", "0000", "DEL"});
        addFile(*w, "Racun", "", makeFile("r.pdf", "pdf"));
        const qint64 oid = loOid(*w);
        m_modal.answer(1); // "Ne"
        w->del();
        QCOMPARE(m_modal.seen().last().text, QString("Obrisati dokument racun.pdf ?"));
        QCOMPARE(count("dokid='DEL'"), 1);
        m_modal.answer(2);
        w->del();
        QCOMPARE(count("dokid='DEL'"), 0);
        QVERIFY(!objectExists(oid));
        QCOMPARE(w->ds()->rowCount(), 0);
        // A row without content is deleted as it stands.
        QVERIFY(test::execAsOwner(QStringLiteral(
            "insert into arhiva (klijent,godina,dokid,sifra,poredak,naziv,ext,lo_oid) "
            "values ('PAR','0000','DEL',1,1,'Prazno','TXT',0);")));
        w->ds()->refresh();
        m_modal.answer(2);
        w->del();
        QCOMPARE(count("dokid='DEL'"), 0);
        // So is a row whose object was removed by hand.
        addFile(*w, "Bez objekta", "", makeFile("b.txt", "b"));
        QVERIFY(unlinkByHand(loOid(*w)));
        m_modal.answer(2);
        w->del();
        QCOMPARE(count("dokid='DEL'"), 0);
    }

    void marksWithKeys()
    {
        auto w = open({"PAR", "0000", "KEYS"});
        for (const char *n : {"a", "b", "c"})
            addFile(*w, n, "", makeFile(QString(n) + ".txt", n));
        w->ds()->goTo(3);
        w->keyPressed(1); // Ctrl+A
        QCOMPARE(w->ds()->recNo(), 3);
        for (int r = 1; r <= 3; ++r)
            QCOMPARE(w->ds()->cell(r, 1).logical(), true);
        w->keyPressed(4); // Ctrl+D
        w->ds()->goTo(2);
        QTest::keyClick(w->brw()->view(), Qt::Key_Space);
        QCOMPARE(w->ds()->cell(2, 1).logical(), true);
        w->keyPressed(9); // Tab: inverted
        QCOMPARE(w->ds()->cell(1, 1).logical(), true);
        QCOMPARE(w->ds()->cell(2, 1).logical(), false);
        QCOMPARE(w->ds()->cell(3, 1).logical(), true);
    }

    void saveWritesTheMarkedFiles()
    {
        auto w = open({"KLI", "0000", "001"});
        m_modal.answer(1);
        w->sav();
        QCOMPARE(m_modal.seen().last().text, QString("Nema odabranih dokumenata"));
        w->keyPressed(1);
        QTemporaryDir target;
        chooseFile(m_modal, QDir(target.path()).filePath("izabrano.xyz"));
        m_modal.answer(1);
        w->sav();
        QCOMPARE(m_modal.seen().last().text, QString("Ukupno snimljeno 2 dokumenata"));
        QCOMPARE(QDir(target.path()).entryList(QDir::Files), QStringList({"Napomena.txt", "Sedište firme.png"}));
        QFile png(QDir(target.path()).filePath("Sedište firme.png"));
        QVERIFY(png.open(QIODevice::ReadOnly));
        QVERIFY(png.readAll().startsWith("\x89PNG"));
        QCOMPARE(w->ds()->recNo(), 1);
        QCOMPARE(w->bar()->value(), 0);
    }

    void mailAndReportNeedTheirLibraries()
    {
        // A workstation without those deliverables: an empty modules folder.
        QTemporaryDir noModules;
        setModulesDirForTest(noModules.path());
        auto w = open({"KLI", "0000", "001"});
        w->keyPressed(1);
        m_modal.answer(2);
        m_modal.answer(1);
        w->eml();
        QVERIFY(m_modal.seen().last().text.contains("MAIL"));
        QVERIFY(QDir(w->folder() + "/posta").entryList(QDir::Files).isEmpty());
        m_modal.answer(1);
        w->prn2();
        QVERIFY(m_modal.seen().last().text.contains("REPORT"));
        setModulesDirForTest(QString());
    }

    // With the libraries there: the mail gets the marked files, written whole and removed once
    // the mail dialog closed; the report gets the oids of the marked pictures.
    void mailAndReportGetTheMarkedAttachments()
    {
        FunctionRegistry::add("MAIL", "SENDMAIL", &fakeSendMail);
        FunctionRegistry::add("REPORT", "VIEWREPORT", &fakeViewReport);
        auto w = open({"KLI", "0000", "001"});
        w->keyPressed(1);
        m_modal.answer(2);
        w->eml();
        QCOMPARE(g_handed.size(), size_t(5));
        QCOMPARE(g_handed[1].text(), QString());
        QCOMPARE(g_handed[2].text(), QString("Dokumenta"));
        QCOMPARE(g_handed[3].text(), QString("U prilogu Vam dostavljamo sledeća dokumenta:\r\n"
                                             "Sedište firme.png\r\nNapomena.txt"));
        const QString mail = QDir(w->folder()).filePath("posta");
        QCOMPARE(g_handed[4].text(), mail + "/Sedište firme.png;" + mail + "/Napomena.txt");
        QCOMPARE(g_mailedFiles.size(), 2);
        QVERIFY(g_mailedFiles[0].startsWith("\x89PNG"));
        QVERIFY(g_mailedFiles[1].startsWith("Radno vreme"));
        QVERIFY(QDir(mail).entryList(QDir::Files).isEmpty());

        w->prn2();
        QCOMPARE(g_handed.size(), size_t(4));
        QCOMPARE(g_handed[0].text(), QString("FOTO_ARHIVA"));
        QCOMPARE(g_handed[1].text(), QString("0"));
        w->ds()->goTop();
        QCOMPARE(member(g_handed[2], u"Lista").text(), QString::number(loOid(*w))); // the PNG only
    }
};

ZPV_WEBENGINE_TEST_MAIN(TstBlobWindow)
#include "tst_window.moc"
