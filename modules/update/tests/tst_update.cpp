// The program update against a local HTTPS service: the pattern object, the web client, the
// update list, the signed download and its installation script, and the connection list's
// web copy.

#include "modules/update/testsupport/updateservice.h"

#include "app/testsupport/programwindows.h"
#include "gui/arkon/ttype.h"
#include "gui/ticon.h"
#include "platform/dyn.h"
#include "platform/globals.h"

#include "modules/update/connweb.h"
#include "modules/update/httpclient.h"
#include "modules/update/tregexp.h"
#include "modules/update/tupdate.h"
#include "modules/update/updatefiles.h"
#include "platform/codeblock.h"
#include "platform/settingsstore.h"
#include "platform/testsupport/modaltest.h"
#include "platform/testsupport/settingscope.h"

#include "gui/testsupport/windowtest.h"
#include <curl/curl.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace zpv;
using namespace zpv::update;

namespace {

const char *const AddressPattern = "(http://|https://|ftp://|ftps://|gopher://|news://|)(.[^/:]+)(:[0-9]*|)(/.+|)";

// The update window the check opened, if any.
TUpdate *openedWindow()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *u = qobject_cast<TUpdate *>(top))
            return u;
    return nullptr;
}

void setSetting(const QString &name, const QString &value)
{
    settingsStore().write(applicationKey(), name, value);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &data, const QDateTime &modified = {})
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
    f.flush(); // a write left in the buffer would stamp the file again on close
    if (modified.isValid())
        QVERIFY(f.setFileTime(modified, QFileDevice::FileModificationTime));
}

} // namespace

class tst_Update : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void patternObject();
    void addressesSplit_data();
    void addressesSplit();
    void headerBuffer();
    void updateListReadAsData_data();
    void updateListReadAsData();
    void onlyNewerFilesAreOffered();
    void windowsTimeAndScript();
    void webClient();
    void certificatesAreVerified();
    void systemCertificatesAreThere();
    void slowAnswerEnds();
    void checkSaysWhatItFinds();
    void downloadVerifiedAndInstalled();
    void badSignatureInstallsNothing();
    void replayedManifestInstallsNothing_data();
    void replayedManifestInstallsNothing();
    void connectionListCopy();
    void connectionDialogSendsAndAsks();

private:
    // A publisher key pair made with openssl; the manifest of `files` in the service signed.
    // The check answered "Da": the update window it opens, its boxes taken.
    TUpdate *offered();
    // The manifest names the edition and version (the program's unless given) and the list's stamp.
    void publish(const QMap<QString, QByteArray> &files, const QString &list, bool goodSignature = true,
                 const QString &stamp = QStringLiteral("20240131153045"), const QString &edition = {});

    UpdateService m_service;
    QTemporaryDir m_work;
    QString m_program;
    QString m_privateKey;
    test::BoxRecorder m_modal;
    const QByteArray m_connKey = QByteArray::fromHex("00112233445566778899aabbccddeeff");
};

void tst_Update::initTestCase()
{
    QVERIFY2(m_service.start(m_connKey), m_service.output().constData());
    setSetting(QStringLiteral("url.update"), m_service.base());
    setSetting(QStringLiteral("http.ca"), m_service.caFile());
    setInstalledListStamp(QString()); // nothing installed yet (the store outlives a run)
    m_program = m_work.path() + QStringLiteral("/program");
    QDir().mkpath(m_program);
    setUpdateProgramFolderForTest(m_program);
    m_privateKey = m_work.path() + QStringLiteral("/izdavac.pem");
    const auto gen = test::runProgram(QStringLiteral("openssl"),
                                      {QStringLiteral("genpkey"), QStringLiteral("-algorithm"),
                                       QStringLiteral("ed25519"), QStringLiteral("-out"), m_privateKey});
    QVERIFY2(gen.ok, qPrintable(gen.error + QString::fromLocal8Bit(gen.err)));
    const auto pub = test::runProgram(QStringLiteral("openssl"),
                                      {QStringLiteral("pkey"), QStringLiteral("-in"), m_privateKey, QStringLiteral("-pubout")});
    QVERIFY(pub.ok);
    setSetting(QStringLiteral("update.izdavac"), QString::fromLatin1(pub.out));
    setModalService(&m_modal);
}

void tst_Update::cleanup()
{
    m_modal.take();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<TUpdate *>(w))
            delete w;
}

TUpdate *tst_Update::offered()
{
    m_modal.answer(2);
    checkForUpdate(Value());
    m_modal.take();
    return openedWindow();
}

void tst_Update::publish(const QMap<QString, QByteArray> &files, const QString &list, bool goodSignature,
                         const QString &stamp, const QString &edition)
{
    const QString dir = QStringLiteral("Update/") + editionPath() + u'/';
    const QStringList named = (edition.isEmpty() ? editionPath() : edition).split(u'/');
    QByteArray manifest = "izdanje " + named.value(0).toUtf8() + "\nverzija " + named.value(1).toUtf8() + "\nlista "
                          + stamp.toUtf8() + '\n';
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        m_service.put(dir + it.key(), it.value());
        manifest += QCryptographicHash::hash(it.value(), QCryptographicHash::Sha256).toHex() + ' '
                    + QByteArray::number(it.value().size()) + ' ' + it.key().toUtf8() + '\n';
    }
    const QString manifestPath = m_work.path() + QStringLiteral("/manifest.txt");
    writeFile(manifestPath, goodSignature ? manifest : manifest + "# izmenjeno\n");
    const auto sig = test::runProgram(QStringLiteral("openssl"),
                                      {QStringLiteral("pkeyutl"), QStringLiteral("-sign"), QStringLiteral("-inkey"),
                                       m_privateKey, QStringLiteral("-rawin"), QStringLiteral("-in"), manifestPath});
    QVERIFY2(sig.ok, qPrintable(sig.error + QString::fromLocal8Bit(sig.err)));
    m_service.put(dir + QLatin1String(ManifestName), manifest);
    m_service.put(dir + QLatin1String(SignatureName), sig.out.toBase64());
    m_service.put(QStringLiteral("list.txt"), list.toUtf8());
}

// The address pattern of the web client: five pairs, an empty group one past the previous.
void tst_Update::patternObject()
{
    const auto re = newRegExp(QString::fromLatin1(AddressPattern), 1);
    QVERIFY(re->error.isNil());
    QCOMPARE(re->result(Value()).toInt(), 0);
    QCOMPARE(re->result(Value(1)).at(0).isNil(), true);
    QCOMPARE(re->exec(QStringLiteral("HTTP://Server:8080/a?b=1")), 5);
    QCOMPARE(re->subPatterns(), 5);
    QCOMPARE(re->result(Value(0)).toInt(), 5);
    QCOMPARE(re->result(Value(3)).at(0).toInt(), 8);  // "Server"
    QCOMPARE(re->result(Value(3)).at(1).toInt(), 6);
    QVERIFY(re->result(Value(6)).at(0).isNil() && re->result(Value(6)).at(1).isNil());
    QCOMPARE(re->exec(QStringLiteral("server/x")), 5);
    QCOMPARE(re->result(Value(4)).at(0).toInt(), 7); // no port: empty, one past "server"
    QCOMPARE(re->result(Value(4)).at(1).toInt(), 0);
    QVERIFY(re->exec(QStringLiteral("x")) < 0);        // no match keeps the pairs
    QCOMPARE(re->result(Value()).toInt(), 5);
    re->study();
    re->destroy();
    re->destroy();
    QCOMPARE(re->result(Value()).toInt(), 0);

    const auto bad = newRegExp(QStringLiteral("*a"));
    QVERIFY(bad->error.isArray());
    QCOMPARE(bad->error.at(1).toInt(), 0);
    QVERIFY(!bad->error.at(0).text().isEmpty());
    QVERIFY(bad->exec(QStringLiteral("aaa")) < 0);
}

void tst_Update::addressesSplit_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("object");
    QTest::newRow("all parts") << "HTTP://Server:8080/a?b=1" << "http://" << "Server" << "8080" << "/a?b=1";
    QTest::newRow("no scheme") << "server:8080/a" << "NIL" << "server" << "8080" << "/a";
    QTest::newRow("host only") << "https://host" << "https://" << "host" << "NIL" << "NIL";
    QTest::newRow("colon without digits") << "host:/x" << "NIL" << "host" << "0" << "/x";
    QTest::newRow("bare slash") << "http://host/" << "http://" << "host" << "NIL" << "NIL";
}

void tst_Update::addressesSplit()
{
    QFETCH(QString, url);
    const Value rec = urlDeref(url);
    QCOMPARE(rec.size(), 9);
    QTEST(rec.at(0).isNil() ? QStringLiteral("NIL") : rec.at(0).text(), "scheme");
    QTEST(rec.at(1).text(), "host");
    QTEST(rec.at(2).isNil() ? QStringLiteral("NIL") : QString::number(rec.at(2).toInt()), "port");
    QTEST(rec.at(3).isNil() ? QStringLiteral("NIL") : rec.at(3).text(), "object");
    QCOMPARE(rec.at(6).toInt(), 1);
}

void tst_Update::headerBuffer()
{
    static const char raw[] = "HTTP/1.1 200 OK\0Server: x\0\0 \t \0rest";
    const QByteArray buffer(raw, sizeof raw - 1);
    QCOMPARE(headerBufferLines(buffer), QStringList({"HTTP/1.1 200 OK", "Server: x"}));
}

void tst_Update::updateListReadAsData_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("entries"); // -1: no list
    QTest::addColumn<QString>("badName");
    QTest::newRow("lines") << "{ {\"a.dll\", 10, \"2024-01-31\", \"15:30:45\"},\r\n{'b.exe',2,'2024-02-01','00:00:00', 7} }"
                           << 2 << "";
    QTest::newRow("empty") << "{}" << 0 << "";
    QTest::newRow("html") << "<html><body>404</body></html>" << -1 << "";
    QTest::newRow("a call") << "{ {QOUT(\"x\"), 1, \"2024-01-31\", \"15:30:45\"} }" << -1 << "";
    QTest::newRow("parent folder") << "{ {\"../zpv.exe\", 1, \"2024-01-31\", \"15:30:45\"} }" << -1 << "../zpv.exe";
    QTest::newRow("quote in name") << "{ {'a\".dll', 1, '2024-01-31', '15:30:45'} }" << -1 << "a\".dll";
    QTest::newRow("bad date") << "{ {\"a.dll\", 1, \"2024-13-31\", \"15:30:45\"} }" << -1 << "";
    QTest::newRow("trailing text") << "{ {\"a.dll\", 1, \"2024-01-31\", \"15:30:45\"} } x" << -1 << "";
}

void tst_Update::updateListReadAsData()
{
    QFETCH(QString, reply);
    QFETCH(int, entries);
    QString bad;
    const auto list = parseUpdateList(reply, &bad);
    QCOMPARE(list ? int(list->size()) : -1, entries);
    QTEST(bad, "badName");
    if (entries == 2) {
        QCOMPARE(list->at(0).date, QDate(2024, 1, 31));
        QCOMPARE(list->at(1).name, QStringLiteral("b.exe"));
    }
}

void tst_Update::onlyNewerFilesAreOffered()
{
    QTemporaryDir dir;
    const QDateTime at(QDate(2024, 1, 31), QTime(15, 30, 45));
    writeFile(dir.filePath("Same.DLL"), "x", at);
    writeFile(dir.filePath("older.dll"), "x", at);
    writeFile(dir.filePath("newer.exe"), "x", at);
    writeFile(dir.filePath("notes.txt"), "x", at);
    const std::vector<ListEntry> list{{"same.dll", 1, at.date(), "15:30:45"},
                                      {"older.dll", 1, at.date(), "15:30:46"},
                                      {"newer.exe", 1, at.date(), "15:30:44"},
                                      {"notes.txt", 1, at.date(), "15:30:45"},
                                      {"missing.dll", 1, at.date(), "15:30:45"}};
    QStringList names;
    for (const ListEntry &e : entriesToFetch(list, dir.path()))
        names << e.name;
    QCOMPARE(names, QStringList({"older.dll", "notes.txt", "missing.dll"}));
}

void tst_Update::windowsTimeAndScript()
{
    const QDate d(2024, 1, 31);
    QCOMPARE(toDateTime(d, "12:00:00"), QStringLiteral("2024/01/31 00:00:00 PM"));
    QCOMPARE(toDateTime(d, "00:00:00"), QStringLiteral("2024/01/31 00:00:00 AM"));
    QCOMPARE(toDateTime(d, "11:59:59"), QStringLiteral("2024/01/31 11:59:59 AM"));
    QCOMPARE(toDateTime(d, "23:59:59"), QStringLiteral("2024/01/31 11:59:59 PM"));
    QCOMPARE(toDateTime(d, "15:30:45"), QStringLiteral("2024/01/31 03:30:45 PM"));

    QTemporaryDir dir;
    writeFile(dir.filePath("zpv.exe"), "old");
    const QString p = QDir::toNativeSeparators(dir.path());
    const QString script = windowsScript(dir.path(), {{"zpv.exe", 3, d, "15:30:45"}, {"help.txt", 1, d, "09:15:00"}},
                                         QStringLiteral("20240131_153045"));
    const QStringList expected{
        "Dim oFso, oApp, oDir, oFile", "", "Set oApp=CreateObject(\"Shell.Application\")",
        "Set oDir=oApp.NameSpace(\"" + p + "\\Update\")", "",
        "Set oFile=oDir.ParseName(\"zpv.exe\")", "oFile.ModifyDate = \"2024/01/31 03:30:45 PM\"", "",
        "Set oFile=oDir.ParseName(\"help.txt\")", "oFile.ModifyDate = \"2024/01/31 09:15:00 AM\"", "",
        "Set oFso=CreateObject(\"Scripting.FileSystemObject\")", "",
        "oFso.CopyFile \"" + p + "\\zpv.exe\", \"" + p + "\\Update\\Old\\20240131_153045\\\", True", "",
        "oFso.CopyFile \"" + p + "\\Update\\*.exe\", \"" + p + "\\\", True", "",
        "MsgBox \"Nadogradnja programa završena\",0,\"Obaveštenje\" "};
    QCOMPARE(script, expected.join(QStringLiteral("\r\n")));
    // Neither a library nor a program: only the times are set.
    QCOMPARE(windowsScript(dir.path(), {{"abc.txt", 1, d, "09:15:00"}}, "s").count(u'\n'), 7);
}

void tst_Update::webClient()
{
    const QString base = m_service.base();
    FetchOptions head;
    head.headOnly = true;
    const FetchOutcome h = loadFromUrl(base + QStringLiteral("big"), head);
    QVERIFY(h.result.isArray());
    QVERIFY(h.result.at(0).text().startsWith(u"HTTP/1"));

    QCOMPARE(loadFromUrl(base + QStringLiteral("big")).result.byteData().size(), 20000);
    QCOMPARE(loadFromUrl(base + QStringLiteral("missing")).result.byteData(), QByteArray("<html>nema</html>"));
    const FetchOutcome empty = loadFromUrl(base + QStringLiteral("empty"));
    QVERIFY(empty.result.isBytes() && empty.result.byteData().isEmpty());
    QVERIFY(loadFromUrl(QStringLiteral("https://127.0.0.1:1/x")).result.isNil());
    QVERIFY(loadFromUrl(QStringLiteral("ftp://127.0.0.1/x")).result.isNil());
    QVERIFY(loadFromUrl(QStringLiteral("news://127.0.0.1/x")).result.isNil());

    FetchOptions post;
    post.method = QStringLiteral("POST");
    post.body = "a=1";
    QCOMPARE(loadFromUrl(base + QStringLiteral("x"), post).result.byteData(), QByteArray("POST:a=1"));
    FetchOptions put = post;
    put.method = QStringLiteral("PUT"); // anything else is a GET
    QCOMPARE(loadFromUrl(base + QStringLiteral("big"), put).result.byteData().size(), 20000);

    // The hook stops after the first piece; without a length it is never asked.
    int calls = 0;
    FetchOptions stop;
    int total = 0;
    stop.progress = makeBlock([&](std::span<const Value> a) {
        ++calls;
        total = a[0].toInt();
        return Value(false);
    });
    const FetchOutcome first = loadFromUrl(base + QStringLiteral("big"), stop);
    QCOMPARE(calls, 1);
    QCOMPARE(total, 20000);
    QVERIFY(first.result.byteData().size() > 0 && first.result.byteData().size() <= 4096);
    calls = 0;
    QCOMPARE(loadFromUrl(base + QStringLiteral("nolength"), stop).result.byteData().size(), 10000);
    QCOMPARE(calls, 0);
    QVERIFY(!first.requestHeaders.isEmpty() && first.requestHeaders.first().startsWith(u"GET /big"));
}

// Without the service's certificate among the trusted ones nothing is read.
void tst_Update::certificatesAreVerified()
{
    const auto untrusted = test::changeSetting(QStringLiteral("http.ca"), QString());
    QVERIFY(loadFromUrl(m_service.base() + QStringLiteral("big")).result.isNil());
}

// A public service (updates, the tax office, mail) is checked against the system's trusted
// certificates, which libcurl reads from its own default bundle: without it no such service
// can be reached.
void tst_Update::systemCertificatesAreThere()
{
    const char *bundle = curl_version_info(CURLVERSION_NOW)->cainfo;
    QVERIFY2(bundle, "libcurl names no certificate bundle");
    const QFileInfo file(QString::fromLocal8Bit(bundle));
    QVERIFY2(file.isReadable() && file.size() > 0,
             qPrintable(file.filePath() +
                        QStringLiteral(" is missing or empty (package ca-certificates)")));
}

void tst_Update::slowAnswerEnds()
{
    UpdateService slow;
    QVERIFY2(slow.start({}, 30), slow.output().constData());
    slow.put(QStringLiteral("slow.dll"), "x");
    const auto stall = test::changeSetting(QStringLiteral("http.stall"), QStringLiteral("2"));
    QElapsedTimer t;
    t.start();
    QVERIFY(loadFromUrl(slow.base() + QStringLiteral("DownLoad.php?file=slow.dll")).result.isNil());
    QVERIFY(t.elapsed() < 15000);
}

void tst_Update::checkSaysWhatItFinds()
{
    m_service.put(QStringLiteral("list.txt"), "{}");
    checkForUpdate(Value(QStringLiteral("INFO")));
    QCOMPARE(m_modal.take(), QStringList({"Obaveštenje|Nema novih nadogradnji za Vašu verziju programa."}));
    checkForUpdate(Value(QStringLiteral("TIHO")));
    QCOMPARE(m_modal.take(), QStringList());

    // Asked for, every failure is said; the silent check says none of them.
    m_service.put(QStringLiteral("list.txt"), "<html>greska</html>");
    checkForUpdate(Value());
    QCOMPARE(m_modal.take(),
             QStringList({u"Greška|Servis za nadogradnju nije vratio ispravnu listu nadogradnje (<html>greska</html>)."_qs}));
    checkForUpdate(Value(QStringLiteral("TIHO")));
    QCOMPARE(m_modal.take(), QStringList());
    m_service.put(QStringLiteral("list.txt"), "  ");
    checkForUpdate(Value(QStringLiteral("INFO")));
    QCOMPARE(m_modal.take(), QStringList({u"Greška|Servis za nadogradnju nije vratio listu nadogradnje."_qs}));
    {
        const auto untrusted = test::changeSetting(QStringLiteral("http.ca"), QString());
        checkForUpdate(Value(QStringLiteral("INFO")));
        const QStringList said = m_modal.take();
        QVERIFY2(said.size() == 1 &&
                     said[0].startsWith(u"Greška|Servis za nadogradnju nije dostupan ("_qs +
                                        m_service.base()) &&
                     said[0].contains(u"certificate"_qs, Qt::CaseInsensitive),
                 qPrintable(said.join(u'\n')));
        checkForUpdate(Value(QStringLiteral("TIHO")));
        QCOMPARE(m_modal.take(), QStringList());
    }
    {
        const auto closed = test::changeSetting(QStringLiteral("url.update"),
                                                QStringLiteral("https://127.0.0.1:1/"));
        checkForUpdate(Value(QStringLiteral("INFO")));
        const QStringList said = m_modal.take();
        QVERIFY2(
            said.size() == 1 &&
                said[0].startsWith(
                    u"Greška|Servis za nadogradnju nije dostupan (https://127.0.0.1:1/): "_qs) &&
                !said[0].endsWith(u": "_qs),
            qPrintable(said.join(u'\n')));
    }

    m_service.put(QStringLiteral("list.txt"), "{ {\"..\\\\zpv.exe\", 1, \"2024-01-31\", \"15:30:45\"} }");
    writeFile(m_program + QStringLiteral("/Update/stari.txt"), "x");
    checkForUpdate(Value());
    QCOMPARE(m_modal.take().size(), 1);
    QVERIFY(!QFileInfo::exists(m_program + QStringLiteral("/Update/stari.txt"))); // emptied first

    // "Ne": no window.
    m_service.put(QStringLiteral("list.txt"), "{ {\"novi.dll\", 1, \"2024-01-31\", \"15:30:45\"} }");
    m_modal.answer(1);
    checkForUpdate(Value());
    QCOMPARE(m_modal.take().size(), 1);
    QVERIFY(!openedWindow());
}

void tst_Update::downloadVerifiedAndInstalled()
{
    writeFile(m_program + QStringLiteral("/zpv.exe"), "stari program", QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    publish({{"zpv.exe", "novi program"}, {"pomoc.dll", "nova biblioteka"}, {"lazni.dll", "pravi"}},
            QStringLiteral("{ {'zpv.exe', 12, '2024-01-31', '15:30:45'}, {'pomoc.dll', 15, '2024-01-31', '09:15:00'},"
                           " {'nema.dll', 5, '2024-01-31', '09:15:00'}, {'lazni.dll', 5, '2024-01-31', '09:15:00'} }"));
    // The service hands out a file other than the one signed.
    m_service.put(QStringLiteral("Update/") + editionPath() + QStringLiteral("/lazni.dll"), "tuđi");
    m_modal.answer(2);
    checkForUpdate(Value());
    TUpdate *w = openedWindow();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Nadogradnja programa"));
    QVERIFY(!w->btnInstal()->isEnabled());
    m_modal.take();
    QTest::mouseClick(w->btnPreuzmi(), Qt::LeftButton);
    // The file the service does not have is said at once.
    const QStringList fetched = m_modal.take();
    QVERIFY2(fetched.size() == 1 &&
                 fetched[0].startsWith(
                     u"Upozorenje|Sledeći fajlovi nadogradnje nisu preuzeti:\r\nnema.dll ("_qs) &&
                 !fetched[0].contains(u"zpv.exe"_qs),
             qPrintable(fetched.join(u'\n')));
    QVERIFY(!w->btnPreuzmi()->isEnabled());
    QVERIFY(w->btnInstal()->isEnabled());
    QCOMPARE(w->inf()->text(), QStringLiteral("Fajl:lazni.dll Velicina:5"));
    test::saveScreenshot(w, QStringLiteral("nadogradnja"));
    QTest::mouseClick(w->btnInstal(), Qt::LeftButton);
    const QStringList boxes = m_modal.take();
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().contains(u"lazni.dll") && boxes.first().contains(u"nisu preuzeti")
                 && boxes.first().contains(u"nema.dll") && !boxes.first().contains(u"pomoc.dll"),
             qPrintable(boxes.first()));
    QVERIFY(!QFileInfo::exists(m_program + QStringLiteral("/Update/lazni.dll")));

    const QString script = m_program + QStringLiteral("/Update/update.sh");
    QVERIFY(QFileInfo::exists(script));
    QVERIFY(!readFile(script).contains("lazni"));
    const auto run = test::runProgram(QStringLiteral("/bin/sh"), {script});
    QVERIFY2(run.ok, run.err.constData());
    QCOMPARE(readFile(m_program + QStringLiteral("/zpv.exe")), QByteArray("novi program"));
    QCOMPARE(readFile(m_program + QStringLiteral("/pomoc.dll")), QByteArray("nova biblioteka"));
    QVERIFY(!QFileInfo::exists(m_program + QStringLiteral("/lazni.dll")));
    QCOMPARE(QFileInfo(m_program + QStringLiteral("/zpv.exe")).lastModified(),
             QDateTime(QDate(2024, 1, 31), QTime(15, 30, 45)));
    const QStringList backups = QDir(m_program + QStringLiteral("/Update/Old")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(backups.size(), 1);
    QCOMPARE(readFile(m_program + QStringLiteral("/Update/Old/") + backups.first() + QStringLiteral("/zpv.exe")),
             QByteArray("stari program"));
    // Installed: the next check finds nothing new (the old backups stay).
    publish({{"zpv.exe", "novi program"}}, QStringLiteral("{ {'zpv.exe', 12, '2024-01-31', '15:30:45'} }"));
    checkForUpdate(Value());
    QCOMPARE(m_modal.take(), QStringList({"Obaveštenje|Nema novih nadogradnji za Vašu verziju programa."}));
    QVERIFY(QFileInfo::exists(m_program + QStringLiteral("/Update/Old/") + backups.first()));
    delete w;
}

void tst_Update::badSignatureInstallsNothing()
{
    QDir(m_program + QStringLiteral("/Update")).removeRecursively();
    publish({{"drugi.exe", "program"}}, QStringLiteral("{ {'drugi.exe', 7, '2024-01-31', '15:30:45'} }"), false);
    TUpdate *w = offered();
    QVERIFY(w);
    // As a script calls them (the walker leaves these two to this folder of the update's own).
    Value ignored;
    QVERIFY(w->callMethod(u"Preuzmi", {}, ignored));
    QVERIFY(w->callMethod(u"Instaliraj", {}, ignored));
    const QStringList boxes = m_modal.take();
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().contains(u"Potpis spiska fajlova nadogradnje nije ispravan."), qPrintable(boxes.first()));
    QVERIFY(!QFileInfo::exists(m_program + QStringLiteral("/Update/update.sh")));
    QVERIFY(!QFileInfo::exists(m_program + QStringLiteral("/Update/drugi.exe")));
    delete w;
}

void tst_Update::replayedManifestInstallsNothing_data()
{
    QTest::addColumn<QString>("stamp");
    QTest::addColumn<QString>("edition");
    QTest::addColumn<QString>("reason"); // "" = installed
    // The last list installed is 2024-01-31 15:30:45 (the download case above).
    QTest::newRow("older list") << u"20231201080000"_qs << QString()
                                << u"Spisak fajlova nadogradnje (lista 20231201080000) je stariji od instaliranog (lista "
                                   "20240131153045)."_qs;
    QTest::newRow("another version") << u"20240201080000"_qs << u"Veltana/1.9"_qs
                                     << u"Spisak fajlova nadogradnje je za izdanje \"Veltana 1.9\", a program je \"Veltana 2.0\"."_qs;
    QTest::newRow("another edition") << u"20240201080000"_qs << u"Drugo/2.0"_qs << u"izdanje \"Drugo 2.0\""_qs;
    QTest::newRow("no stamp") << QString() << QString() << u"nema ispravnu oznaku liste"_qs;
    QTest::newRow("same list again") << u"20240131153045"_qs << QString() << QString();
    QTest::newRow("newer list") << u"20240301080000"_qs << QString() << QString();
}

void tst_Update::replayedManifestInstallsNothing()
{
    QFETCH(QString, stamp);
    QFETCH(QString, edition);
    QFETCH(QString, reason);
    setInstalledListStamp(u"20240131153045"_qs);
    QDir(m_program + QStringLiteral("/Update")).removeRecursively();
    // Signed by the publisher, genuine: only its age or its program is wrong.
    publish({{"treci.exe", "program"}}, QStringLiteral("{ {'treci.exe', 7, '2025-01-31', '15:30:45'} }"), true, stamp,
            edition);
    TUpdate *w = offered();
    QVERIFY(w);
    w->preuzmi();
    QCOMPARE(m_modal.take(), QStringList());
    w->instaliraj();
    const QStringList boxes = m_modal.take();
    const QString script = m_program + QStringLiteral("/Update/update.sh");
    if (reason.isEmpty()) {
        QCOMPARE(boxes, QStringList());
        QVERIFY(QFileInfo::exists(script));
        QCOMPARE(installedListStamp(), stamp);
    } else {
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.first().contains(reason), qPrintable(boxes.first()));
        QVERIFY(!QFileInfo::exists(script));
        QVERIFY(!QFileInfo::exists(m_program + QStringLiteral("/Update/treci.exe")));
        QCOMPARE(installedListStamp(), u"20240131153045"_qs);
    }
    delete w;
}

void tst_Update::connectionListCopy()
{
    const QString base = m_service.base();
    const QString text = QStringLiteral("RADNA-STANICA-01,Glavna=zpv$001@server!5432,Druga=zpv$002@drugi!5433");
    QCOMPARE(connWebSave(base + QStringLiteral("ConnSave.php"), m_connKey, text), QStringLiteral("OK"));
    QCOMPARE(readFile(m_service.root() + QStringLiteral("/conn.txt")), (text + QStringLiteral("\r\n")).toUtf8());
    QCOMPARE(connWebLoad(base + QStringLiteral("ConnLoad.php"), m_connKey, QStringLiteral("RADNA-STANICA-01")),
             QStringList({"Glavna=zpv$001@server!5432", "Druga=zpv$002@drugi!5433"}));
    QCOMPARE(connWebLoad(base + QStringLiteral("ConnLoad.php"), m_connKey, QStringLiteral("DRUGA")), QStringList());
    // Never over plain HTTP, never without a whole key.
    QCOMPARE(connWebSave(QStringLiteral("http://127.0.0.1:1/ConnSave.php"), m_connKey, text), QString());
    QVERIFY(sealConnectionText(QByteArray(8, 'k'), text).isEmpty());
    // A fresh nonce each time; a changed byte is refused.
    const QByteArray a = sealConnectionText(m_connKey, text), b = sealConnectionText(m_connKey, text);
    QVERIFY(a != b);
    QCOMPARE(openConnectionText(m_connKey, a).value_or(QString()), text);
    QByteArray raw = QByteArray::fromBase64(a);
    raw[14] = char(raw[14] ^ 1);
    QVERIFY(!openConnectionText(m_connKey, raw.toBase64()));
}

// The connection editor's two icons: the list goes out with the workstation in front and ":"
// before a port written "!"; the service's count comes back.
void tst_Update::connectionDialogSendsAndAsks()
{
    const Value sysApp = TType::newObject();
    setMember(sysApp, u"WsId", Value(QStringLiteral("STANICA-7")));
    setGlobalVariable(u"SysApp", sysApp);
    setSetting(QStringLiteral("conn.kljuc"), QString::fromLatin1(m_connKey.toHex()));
    setSetting(QStringLiteral("Connections"), QStringLiteral("Glavna=zpv$001@server:5432;Druga=zpv$002@drugi:5433"));
    test::ConnectionsDialog dlg;
    QCOMPARE(dlg.list()->count(), 2);
    m_modal.answer(1); // "Da"
    dlg.save();
    QCOMPARE(m_modal.take().last(), QStringLiteral("Obaveštenje|Akcija uspesno izvedena."));
    QCOMPARE(readFile(m_service.root() + QStringLiteral("/conn.txt")),
             QByteArray("STANICA-7,Glavna=zpv$001@server!5432,Druga=zpv$002@drugi!5433\r\n"));
    m_modal.answer(1);
    dlg.load();
    QCOMPARE(m_modal.take().last(), QStringLiteral("Obaveštenje|Na serveru se nalaze 2 snimljenih konekcija."));
    // A service that does not answer: the failure is said.
    {
        const auto closed = test::changeSetting(QStringLiteral("url.update"),
                                                QStringLiteral("https://127.0.0.1:1/"));
        m_modal.answer(1);
        dlg.save();
        QCOMPARE(m_modal.take().last(), QStringLiteral("Greška|Neuspeo upis konekcija na server."));
    }
    m_modal.answer(2); // "Ne": nothing is sent
    QFile::remove(m_service.root() + QStringLiteral("/conn.txt"));
    dlg.save();
    m_modal.take();
    QVERIFY(!QFileInfo::exists(m_service.root() + QStringLiteral("/conn.txt")));
}

QTEST_MAIN(tst_Update)
#include "tst_update.moc"
