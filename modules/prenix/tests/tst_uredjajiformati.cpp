// What the device exchange writes and reads, without a database: the terminals' data files,
// the item list lines, the three label scale files against golden bytes (code page 852, CR LF),
// the serial port list, and the transfer command made from a model's template and run.
#include "modules/prenix/devices/itemlist.h"
#include "modules/prenix/devices/scaleformats.h"
#include "modules/prenix/devices/terminalimport.h"
#include "modules/prenix/devices/terminaltransfer.h"
#include "platform/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zpv;
using namespace zpv::prenix;

namespace {

QByteArray golden(const char *name)
{
    QFile f(QStringLiteral(PRENIX_TEST_DATA "/devices/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QList<ScaleItem> scaleItems()
{
    return {{u"001234"_qs, u"Jabuke ajdared"_qs, u"8601234567890"_qs, 8.99},
            {u"007654"_qs, u"Pršuta domaća dimljena sa začinima extra"_qs, u"8607654000011"_qs, 123.456},
            {u"000000"_qs, u"Šljive"_qs, u"2000000000017"_qs, 0},
            {QString(), u"Bez barkoda"_qs, QString(), 5},
            {u"0045  "_qs, u"Kratak"_qs, u"12345"_qs, 1.5}};
}

QString writeProgram(const QTemporaryDir &dir, const QString &name, const QByteArray &script)
{
    QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(script) != script.size())
        return {};
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace

class tst_UredjajiFormati : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void terminalFiles_data();
    void terminalFiles();
    void itemListLines_data();
    void itemListLines();
    void scaleFilesAgainstGoldenBytes_data();
    void scaleFilesAgainstGoldenBytes();
    void scalePricesThatDoNotFit_data();
    void scalePricesThatDoNotFit();
    void emptyScaleLists();
    void portRowsInNumberOrder();
    void portsOfTheSystemAndTheSettings();
    void transferCommands();
    void transferExitCodeAndTimeOut();
};

void tst_UredjajiFormati::terminalFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("sp2");
    QTest::addColumn<QString>("lines"); // form:id=value, joined by " "; or the refusal's detail
    QTest::newRow("SP1 three lines, a third field ignored")
        << QByteArray("A1|2\r\nB2|0.5\r\nC3|7|X\r\n") << false << u"F3:A1=2 F3:B2=0.5 F3:C3=7"_qs;
    QTest::newRow("SP1 quote kept") << QByteArray("O'Brien|1") << false << u"F3:O'Brien=1"_qs;
    QTest::newRow("SP1 code page 852") << QByteArray("\xe7ljiva|-3") << false << u"F3:šljiva=-3"_qs;
    QTest::newRow("SP1 blank lines skipped") << QByteArray("\r\nA|1\r\n\r\n") << false << u"F3:A=1"_qs;
    QTest::newRow("SP1 decimal comma") << QByteArray("A|1\r\nB|1,5\r\n") << false
                                       << u"Red 2: vrednost \"1,5\" nije broj."_qs;
    QTest::newRow("SP1 empty value") << QByteArray("A|\r\n") << false << u"Red 1: vrednost \"\" nije broj."_qs;
    QTest::newRow("SP1 no separator") << QByteArray("A|1\r\nB\r\n") << false << u"Red 2: red \"B\" nema 2 polja."_qs;
    QTest::newRow("SP1 value as text") << QByteArray("A|1e3\r\n") << false << u"Red 1: vrednost \"1e3\" nije broj."_qs;
    QTest::newRow("SP2 forms of their own") << QByteArray("F1;123;12.5\r\nF4;456;3;ignored\r\n") << true
                                            << u"F1:123=12.5 F4:456=3"_qs;
    QTest::newRow("SP2 two fields") << QByteArray("F1;123\r\n") << true << u"Red 1: red \"F1;123\" nema 3 polja."_qs;
    QTest::newRow("SP2 SQL in a value") << QByteArray("F1;1;1);drop table x;--\r\n") << true
                                        << u"Red 1: vrednost \"1)\" nije broj."_qs;
}

void tst_UredjajiFormati::terminalFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, sp2);
    QFETCH(QString, lines);
    const Result<QList<TerminalLine>> r = readTerminalFile(bytes, sp2 ? TerminalLayout::SP2 : TerminalLayout::SP1);
    if (!r) {
        QCOMPARE(r.error().message, u"Neuspesno parsiranje stavki dokumenta."_qs);
        QCOMPARE(r.error().detail, lines);
        return;
    }
    QStringList got;
    for (const TerminalLine &l : *r)
        got << l.forma + u':' + l.id + u'=' + l.vrednost;
    QCOMPARE(got.join(u' '), lines);
}

void tst_UredjajiFormati::itemListLines_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("price");
    QTest::addColumn<QString>("line");
    QTest::newRow("short code and name") << "42" << "Hleb" << 89.9 << "42           |Hleb|   89.90|\r\n";
    QTest::newRow("name cut to 14") << "8600000000011" << "Jogurt voćni 1 l sa jagodom" << 1.0
                                    << "8600000000011|Jogurt voćni 1|    1.00|\r\n";
    QTest::newRow("code cut to 13") << "86000000000112" << "" << 0.0 << "8600000000011||    0.00|\r\n";
    QTest::newRow("no item") << "" << "" << 0.0 << "             ||    0.00|\r\n";
    QTest::newRow("price too wide") << "1" << "X" << 123456.78 << "1            |X|********|\r\n";
    QTest::newRow("widest price") << "1" << "X" << 99999.99 << "1            |X|99999.99|\r\n";
    QTest::newRow("negative price") << "1" << "X" << -9999.99 << "1            |X|-9999.99|\r\n";
    QTest::newRow("too negative") << "1" << "X" << -10000.0 << "1            |X|********|\r\n";
    QTest::newRow("rounded, not cut") << "1" << "X" << 0.285 << "1            |X|    0.29|\r\n";
}

void tst_UredjajiFormati::itemListLines()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(double, price);
    QFETCH(QString, line);
    QCOMPARE(itemListLine(code, name, price), line);
    QCOMPARE(itemListBytes(itemListLine(code, name, price)).size(), line.size());
    // The terminals read code page 852: ć is 86, Š E6.
    QCOMPARE(itemListBytes(itemListLine(u"42"_qs, u"Šljive voćne"_qs, 1.0)),
             QByteArray("42           |\xe6ljive vo\x86ne|    1.00|\r\n"));
}

void tst_UredjajiFormati::scaleFilesAgainstGoldenBytes_data()
{
    QTest::addColumn<int>("make");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<int>("recordBytes"); // every line's length with CR LF; 0: not fixed
    QTest::newRow("Dibal") << int(ScaleMake::Dibal) << golden("dibal.dat") << 304;
    QTest::newRow("Bizerba") << int(ScaleMake::Bizerba) << golden("bizerba.txt") << 285;
    QTest::newRow("Vedia") << int(ScaleMake::Vedia) << golden("vedia.txt") << 0;
}

void tst_UredjajiFormati::scaleFilesAgainstGoldenBytes()
{
    QFETCH(int, make);
    QFETCH(QByteArray, expected);
    QFETCH(int, recordBytes);
    QVERIFY(!expected.isEmpty());
    const Result<QByteArray> file = scaleFile(ScaleMake(make), scaleItems());
    QVERIFY2(file.ok(), qPrintable(file.error().message));
    QCOMPARE(*file, expected);
    QVERIFY(file->endsWith("\r\n"));
    const QList<QByteArray> lines = file->split('\n');
    for (qsizetype i = 0; recordBytes && i + 1 < lines.size(); ++i)
        QCOMPARE(lines[i].size() + 1, recordBytes);
    if (ScaleMake(make) == ScaleMake::Vedia)
        for (const QByteArray &l : lines.mid(0, lines.size() - 1))
            QCOMPARE(l.count('\t'), 19);
    // Serbian letters as code page 852 bytes: š E7, ć 86, ž A7, Š E6.
    QVERIFY(file->contains("Pr\xe7uta doma\x86\x61"));
    QVERIFY(file->contains("\xe6ljive"));
}

void tst_UredjajiFormati::scalePricesThatDoNotFit_data()
{
    QTest::addColumn<int>("make");
    QTest::addColumn<double>("price");
    QTest::addColumn<bool>("fits");
    QTest::newRow("Dibal 99999.99") << int(ScaleMake::Dibal) << 99999.99 << true;
    QTest::newRow("Dibal 100000.00") << int(ScaleMake::Dibal) << 100000.0 << false;
    QTest::newRow("Bizerba 9999.99") << int(ScaleMake::Bizerba) << 9999.99 << true;
    QTest::newRow("Bizerba 10000.00") << int(ScaleMake::Bizerba) << 10000.0 << false;
    QTest::newRow("Dibal negative") << int(ScaleMake::Dibal) << -1.0 << false;
    QTest::newRow("Vedia any price") << int(ScaleMake::Vedia) << 1234567.0 << true;
}

void tst_UredjajiFormati::scalePricesThatDoNotFit()
{
    QFETCH(int, make);
    QFETCH(double, price);
    QFETCH(bool, fits);
    const Result<QByteArray> file =
        scaleFile(ScaleMake(make), {{u"001234"_qs, u"Jabuke"_qs, u"8601234567890"_qs, 1}, {u"005678"_qs, u"Sir"_qs,
                                                                                        u"8605678000000"_qs, price}});
    QCOMPARE(file.ok(), fits);
    if (!fits)
        QVERIFY2(file.error().message.contains(u"artikla Sir"_qs), qPrintable(file.error().message));
}

void tst_UredjajiFormati::emptyScaleLists()
{
    QCOMPARE(scaleFile(ScaleMake::Dibal, {}).value(), QByteArray());
    QCOMPARE(scaleFile(ScaleMake::Bizerba, {}).value(), QByteArray());
    QCOMPARE(scaleFile(ScaleMake::Vedia, {}).value(), golden("vedia.txt").left(golden("vedia.txt").indexOf('\n') + 1));
}

void tst_UredjajiFormati::portRowsInNumberOrder()
{
    const QList<SerialPort> rows = portRows({u"COM10"_qs, u"COM2"_qs, u"/dev/ttyUSB1"_qs, u"COM3"_qs, u"COM2"_qs});
    QStringList texts;
    for (const SerialPort &p : rows)
        texts << p.text;
    QCOMPARE(texts, QStringList({u"/dev/ttyUSB1"_qs, u"2         "_qs, u"3         "_qs, u"10        "_qs}));
    QVERIFY(rows[1].id.isNumber() && rows[3].id.isNumber());
    QCOMPARE(rows[1].id.number(), 2.0);
    QCOMPARE(rows[3].id.number(), 10.0);
    QCOMPARE(rows[0].id.text(), u"/dev/ttyUSB1"_qs);
}

void tst_UredjajiFormati::portsOfTheSystemAndTheSettings()
{
    const std::unique_ptr<SettingsStore> store = makeMemorySettingsStore();
    setSettingsStore(store.get());
    const QString key = u"HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM"_qs;
    // No port listed and none named: the warning's case.
    QVERIFY(scanSerialPorts({}).none);
    QVERIFY(scanSerialPorts({}).ports.isEmpty());
    // A value that names no device: no port, and no warning either.
    QVERIFY(store->write(key, u"Modem"_qs, u"COM4"_qs));
    QVERIFY(!scanSerialPorts({}).none);
    QVERIFY(scanSerialPorts({}).ports.isEmpty());
    // Named devices join the listed ports, each once, in number order.
    QVERIFY(store->write(key, u"\\Device\\Serial0"_qs, u"COM10"_qs));
    QVERIFY(store->write(key, u"\\Device\\VCP0"_qs, u"/dev/pts/7"_qs));
    const SerialPortScan scan = scanSerialPorts({u"COM2"_qs, u"COM10"_qs});
    QVERIFY(!scan.none);
    QStringList texts;
    for (const SerialPort &p : scan.ports)
        texts << p.text.trimmed();
    QCOMPARE(texts, QStringList({u"2"_qs, u"/dev/pts/7"_qs, u"10"_qs}));
    setSettingsStore(nullptr);
}

void tst_UredjajiFormati::transferCommands()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString folder = root.filePath(u"Dodaci sa razmakom/SP2"_qs);
    QVERIFY(QDir().mkpath(folder));
    QTemporaryDir other;
    QVERIFY(!writeProgram(other, u"tudji"_qs, "#!/bin/sh\nexit 1\n").isEmpty());
    QFile prog(folder + u"/sp2prenos"_qs);
    QVERIFY(prog.open(QIODevice::WriteOnly));
    prog.write("#!/bin/sh\nexit 1\n");
    prog.close();
    prog.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile plain(folder + u"/podaci.txt"_qs);
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QList<std::pair<QString, Value>> params = {{u"Exec"_qs, Value(folder)}, {u"Path"_qs, Value(u"001"_qs)},
                                                     {u"File"_qs, Value(u"Data 1.dat"_qs)},
                                                     {u"Port"_qs, Value(u"3 --obrisi \"x\""_qs)}};
    const Result<TransferCommand> c = transferCommand(u"sp2prenos;prijem @PORT \"@EXEC/@PATH/@FILE\""_qs, folder, params);
    QVERIFY2(c.ok(), qPrintable(c.error().message));
    QCOMPARE(c->program, QFileInfo(folder + u"/sp2prenos"_qs).canonicalFilePath());
    // A value stays one argument, whatever it holds.
    QCOMPARE(c->arguments, QStringList({u"prijem"_qs, u"3 --obrisi \"x\""_qs, folder + u"/001/Data 1.dat"_qs}));
    QVERIFY(transferCommand(u"@EXEC/sp2prenos;x"_qs, folder, params).ok());

    struct Refused
    {
        QString commandTemplate, message;
    };
    const QList<Refused> refused = {
        {QString(), u"Komanda za prenos nije zadata."_qs},
        {u"sp2prenos prijem"_qs, u"Komanda za prenos nije zadata."_qs},
        {u" ;prijem"_qs, u"Komanda za prenos nije zadata."_qs},
        {u"nema;x"_qs, u"ne postoji"_qs},
        {QDir(folder).relativeFilePath(other.filePath(u"tudji"_qs)) + u";x"_qs, u"nije program iz foldera"_qs},
        {other.filePath(u"tudji"_qs) + u";x"_qs, u"nije program iz foldera"_qs},
        {u"/bin/sh;-c reboot"_qs, u"nije program iz foldera"_qs},
        {u"podaci.txt;x"_qs, u"nije program iz foldera"_qs},
        {u"x;y"_qs, u"ne postoji"_qs},
    };
    for (const Refused &r : refused) {
        const Result<TransferCommand> got = transferCommand(r.commandTemplate, folder, params);
        QVERIFY2(!got.ok(), qPrintable(r.commandTemplate));
        QVERIFY2(got.error().message.contains(r.message), qPrintable(r.commandTemplate + u": "_qs + got.error().message));
    }
}

void tst_UredjajiFormati::transferExitCodeAndTimeOut()
{
    QTemporaryDir folder;
    QVERIFY(!writeProgram(folder, u"kod"_qs, "#!/bin/sh\necho \"$1\" > izlaz.txt\nexit 7\n").isEmpty());
    QVERIFY(!writeProgram(folder, u"visi"_qs, "#!/bin/sh\nexec sleep 60\n").isEmpty());
    const Result<TransferCommand> code = transferCommand(u"kod;a"_qs, folder.path(), {});
    QVERIFY(code.ok());
    const Result<int> exit = runTransfer(*code, folder.path(), 30);
    QVERIFY2(exit.ok(), qPrintable(exit.error().message));
    QCOMPARE(*exit, 7);
    // It ran in the transfer folder.
    QVERIFY(QFile::exists(folder.filePath(u"izlaz.txt"_qs)));
    const Result<TransferCommand> hang = transferCommand(u"visi;"_qs, folder.path(), {});
    QVERIFY(hang.ok());
    const Result<int> stopped = runTransfer(*hang, folder.path(), 1);
    QVERIFY(!stopped.ok());
    QCOMPARE(stopped.error().message, u"Program za prenos visi nije završio posao za 1 s i zaustavljen je."_qs);
}

QTEST_MAIN(tst_UredjajiFormati)
#include "tst_uredjajiformati.moc"
