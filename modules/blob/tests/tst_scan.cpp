// Scanning against SANE's test backend, from a configuration folder of the test's own that
// names only that backend: each scan type, a given file name, no device, a cancelled choice
// of scanner, a scan the device stops, no library and a cancelled save dialog.
#include "blobtestsupport.h"

#include "modules/blob/sanescanner.h"
#include "modules/blob/tblob.h"
#include "modules/blob/twscan.h"

#include "platform/functionregistry.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace zpv;
using namespace zpv::blob;

class TstBlobScan : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    QTemporaryDir m_out;
    ScriptedModalService m_modal;

    // dll.conf names the backends; test.conf sets the test device's defaults.
    void configure(const QByteArray &backends, const QByteArray &extra = {})
    {
        QFile dll(m_config.filePath("dll.conf"));
        QVERIFY(dll.open(QIODevice::WriteOnly | QIODevice::Truncate));
        dll.write(backends);
        QFile test(m_config.filePath("test.conf"));
        QVERIFY(test.open(QIODevice::WriteOnly | QIODevice::Truncate));
        test.write("number_of_devices 1\ntest-picture \"Color pattern\"\nresolution 25.0\n" + extra);
    }

    QString lastText() const { return m_modal.seen().isEmpty() ? QString() : m_modal.seen().last().text; }

private Q_SLOTS:
    void initTestCase()
    {
        // Only this folder: no trailing ":" that would add the system's configuration.
        qputenv("SANE_CONFIG_DIR", QFile::encodeName(m_config.path()));
        setModalService(&m_modal);
    }
    void init()
    {
        m_modal = ScriptedModalService();
        configure("test\n");
        SaneSession::setLibraryForTest({});
        // A scanning helper that could not start, crashed or failed a sanitizer check says so.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^zpvskener")));
    }
    void cleanup()
    {
        QCOMPARE(m_modal.failures(), QStringList());
        QCOMPARE(m_modal.pending(), 0);
    }
    void cleanupTestCase() { setModalService(nullptr); }

    void scanTypes_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<bool>("colour");
        QTest::newRow("B/W") << 1 << false;
        QTest::newRow("Gray") << 2 << false;
        QTest::newRow("RGB") << 4 << true;
        QTest::newRow("Palette scans in colour") << 8 << true;
    }
    void scanTypes()
    {
        QFETCH(int, mask);
        QFETCH(bool, colour);
        const QString given = m_out.filePath(QStringLiteral("sken%1").arg(mask));
        m_modal.answer(1); // the one scanner
        const std::optional<QString> name = twScan(nullptr, mask, given);
        QVERIFY(name);
        QCOMPARE(*name, given + ".bmp");
        QFile f(*name);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.read(2) == "BM");
        const QImage picture(*name, "BMP");
        QVERIFY(!picture.isNull());
        QVERIFY(picture.width() > 10 && picture.height() > 10);
        bool anyColour = false;
        for (int y = 0; y < picture.height(); y += 3)
            for (int x = 0; x < picture.width(); x += 3) {
                const QColor c = picture.pixelColor(x, y);
                anyColour = anyColour || c.red() != c.green() || c.green() != c.blue();
            }
        QCOMPARE(anyColour, colour);
        QCOMPARE(m_modal.seen().first().buttons, QStringList({"Noname frontend-tester"}));
    }

    void nothingScanned_data()
    {
        QTest::addColumn<QByteArray>("backends");
        QTest::addColumn<QByteArray>("device");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("message");
        QTest::newRow("no device") << QByteArray() << QByteArray() << -1
                                   << "Nema prisutnih uredjaja za skeniranje.";
        QTest::newRow("no scanner chosen") << QByteArray("test\n") << QByteArray() << 0
                                           << "Nema odabranih skenera.";
        // SANE ends a stopped scan by cancelling its reader thread wherever it is, which may be
        // inside the allocator: the scan's own process takes that, this one goes on.
        QTest::newRow("scan stopped")
            << QByteArray("test\n") << QByteArray("read-status-code \"SANE_STATUS_CANCELLED\"\n")
            << 1 << "Prekid skeniranja.";
    }
    void nothingScanned()
    {
        QFETCH(QByteArray, backends);
        QFETCH(QByteArray, device);
        QFETCH(int, choice);
        QFETCH(QString, message);
        configure(backends, device);
        if (choice >= 0)
            m_modal.answer(choice);
        m_modal.answer(1);
        const QString given = m_out.filePath("nista.bmp");
        QCOMPARE(twScan(nullptr, 2, given), std::optional<QString>(given));
        QCOMPARE(lastText(), message);
        QCOMPARE(m_modal.seen().last().title, QString("Paznja"));
        QVERIFY(!QFile::exists(given));
    }

    // By name, as scripts call it: no mask scans in grey.
    void byName()
    {
        m_modal.answer(1);
        const ValueList args{Value(), Value(), Value(m_out.filePath("ime"))};
        const Result<Value> called = callByName("BLOB", "TWSCAN", args);
        QVERIFY(called.ok());
        QCOMPARE(called.value().text(), m_out.filePath("ime.bmp"));
        const QImage picture(called.value().text(), "BMP");
        QVERIFY(!picture.isNull());
        QVERIFY(picture.allGray());
    }

    void noLibraryShowsNothing()
    {
        SaneSession::setLibraryForTest("libsane-nepostoji.so.9");
        QCOMPARE(twScan(nullptr, 2, QString()), std::optional<QString>(QString()));
        QVERIFY(m_modal.seen().isEmpty());
    }

    void saveDialogChoosesOrCancels()
    {
        m_modal.answer(1);
        zpv::test::chooseFile(m_modal, QString());
        QCOMPARE(twScan(nullptr, 4, QString()), std::optional<QString>());
        m_modal.answer(1);
        zpv::test::chooseFile(m_modal, m_out.filePath("izabrana.JPG"));
        QCOMPARE(twScan(nullptr, 4, QString()), std::optional<QString>(m_out.filePath("izabrana.JPG.bmp")));
        QVERIFY(QFile::exists(m_out.filePath("izabrana.JPG.bmp")));
    }

    // The window asks for the type, scans and says where the picture went.
    void windowScan()
    {
        TBlob w;
        m_modal.answer(0); // the type question closed
        w.scn();
        QCOMPARE(m_modal.seen().size(), 1);
        QCOMPARE(m_modal.seen().first().buttons, QStringList({"B/W", "Gray", "RGB", "Palette"}));
        m_modal.answer(3); // RGB
        m_modal.answer(1);
        zpv::test::chooseFile(m_modal, m_out.filePath("prozor"));
        m_modal.answer(1);
        w.scn();
        QCOMPARE(lastText(), "Slika uspešno snimljena.\r\nFajl:" + m_out.filePath("prozor.bmp"));
        QCOMPARE(m_modal.seen().last().title, QString("Obaveštenje"));
    }
};

QTEST_MAIN(TstBlobScan)
#include "tst_scan.moc"
