// The item lists for the terminals and the label scale window against the server, each reached
// through its menu row: the SP1 list saved where the user says (stock flags, codes, prices), the
// SP2 list sent by the stand-in transfer program over a pair of pseudo-terminals made by socat
// to a terminal simulator, and the PLU lists of a scale group written in the Dibal, Bizerba
// (with its loader) and Vedia forms.
#include "modules/prenix/devices/terminaltransfer.h"
#include "modules/prenix/devices/texpvaga.h"
#include "modules/prenix/tests/devices/devicetest.h"

#include "db/pgquery.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpgtable.h"
#include "gui/arkon/codepage.h"
#include "gui/arkon/registry.h"
#include "gui/arkon/ttype.h"
#include "gui/tdslistbox.h"
#include "gui2/tdialogedit.h"
#include "modules/sifarnik/testsupport/codebooktest.h"
#include "platform/functionregistry.h"
#include "platform/globals.h"
#include "platform/settingsstore.h"
#include "platform/testsupport/modaltest.h"
#include "platform/testsupport/outsideprogram.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace zpv;
using namespace zpv::test;
using zpv::prenix::TExpVaga;

namespace {

const QString kSerialComm = QStringLiteral("HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM");

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs the menu row's function by name, as the menu does.
void runMenuRow(int row)
{
    const Value noArgument[] = {Value()};
    const Result<Value> r = callByName(scalar(u"select lib from meniji where sifra=%1"_qs.arg(row)),
                                       scalar(u"select interfejs from meniji where sifra=%1"_qs.arg(row)), noArgument);
    QVERIFY2(r.ok(), qPrintable(r.error().message));
}

// Answers the next record dialog: each field set as a user chooses it, then OK.
void answerFields(ScriptedModalService &modal, const QString &title,
                  const QList<std::pair<QString, Value>> &fields)
{
    modal.act([title, fields](ModalRequest &r) {
        modina2::TDialogEdit *dlg = editDialog(r);
        QVERIFY(dlg);
        QCOMPARE(dlg->windowTitle(), title);
        for (const auto &[name, value] : fields)
            dlg->setData(Value(name), value);
        QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
    });
}

} // namespace

class tst_IzvozUredjaji : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void itemListForSp1Terminals_data();
    void itemListForSp1Terminals();
    void otherModelsExportNothing();
    void itemListSentToAnSp2Terminal();
    void scaleWindowLists();
    void scaleFilesOfTheList_data();
    void scaleFilesOfTheList();
    void bizerbaWithoutItems();
    void screenshot();

private:
    TExpVaga *openScales();

    TestDatabase m_db;
    BoxRecorder m_modal;
    QTemporaryDir m_dir;
    std::unique_ptr<SettingsStore> m_store;
    PseudoTerminals m_tty;
};

void tst_IzvozUredjaji::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
    QVERIFY(PGSCHEMAADD(nullptr, QStringLiteral("posl2025")));
    m_store = makeMemorySettingsStore();
    setSettingsStore(m_store.get());
    QVERIFY(installTransferStub(m_dir, *m_store));
    // The wholesale object's stock: an item by its long barcode, one whose barcode is too short
    // (its own code goes), one without a price, one not moved (a flag off).
    QVERIFY(zpv::test::execAsOwner((
        "update artikli set barkod='1234567' where maska='000001' and orgsifra='100002';"
        "delete from lager where kid='001' and magacin='001';"
        "insert into lager (kid, magacin, sifra, cena, stt_ulaz, stt_izlaz, stt)"
        " select '001', '001', sifra, case orgsifra when '100001' then 89.9 when '100002' then 123456.78 end,"
        " true, orgsifra <> '100004', true"
        " from artikli where maska='000001' and orgsifra in ('100001', '100002', '100003', '100004');"
        // another firm's stock under the same object code never enters
        "insert into lager (kid, magacin, sifra, cena) select '002', '002', sifra, 999 from artikli"
        " where maska='000001' and org_grp in ('14', '16') on conflict do nothing;")));
}

void tst_IzvozUredjaji::init()
{
    m_modal = BoxRecorder();
    setModalService(&m_modal);
}

void tst_IzvozUredjaji::cleanup()
{
    finishCase(m_modal);
}

void tst_IzvozUredjaji::cleanupTestCase()
{
    setSettingsStore(nullptr);
}

void tst_IzvozUredjaji::itemListForSp1Terminals_data()
{
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QStringList>("items"); // orgsifra of the items listed, in order
    QTest::newRow("moved only, .dat added") << true << "lista" << "lista.dat"
                                            << QStringList{"100001", "100002", "100003"};
    QTest::newRow("every row, name kept") << false << "Lista.Dat" << "Lista.Dat"
                                          << QStringList{"100001", "100002", "100003", "100004"};
    QTest::newRow("other extension") << true << "lista.txt" << "lista.txt.dat"
                                     << QStringList{"100001", "100002", "100003"};
}

void tst_IzvozUredjaji::itemListForSp1Terminals()
{
    QFETCH(bool, moved);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QFETCH(QStringList, items);
    const QString dir = m_dir.filePath(u"sp1_"_qs + QString::number(qHash(typed)));
    QVERIFY(QDir().mkpath(dir));
    answerFields(m_modal, u"Odaberi model uredjaja"_qs, {{u"qryMod"_qs, Value(u"SP1"_qs)}});
    answerFields(m_modal, u"Izvoz artikala"_qs, {{u"qryUredjaj"_qs, Value(u"001"_qs)},
                                                {u"qryObjekat"_qs, Value(u"001"_qs)},
                                                {u"logStanje"_qs, Value(moved)}});
    m_modal.act([dir, typed](ModalRequest &r) {
        auto *save = qobject_cast<QFileDialog *>(r.dialog.data());
        QVERIFY(save);
        QCOMPARE(save->windowTitle(), u"Snimi fajl"_qs);
        // The model's default name is proposed.
        QCOMPARE(save->selectedFiles().value(0).section(u'/', -1), u"Artikli.dat"_qs);
        r.payload = QString(dir + u'/' + typed);
        QMetaObject::invokeMethod(save, "reject");
    });
    m_modal.answer(1);
    runMenuRow(3702);
    // What was written is said: the lines and the file.
    QCOMPARE(m_modal.take(), QStringList{u"Obavestenje|Izvezeno artikala: %1 (fajl %2/%3)."_qs.arg(items.size()).arg(dir, saved)});
    const QByteArray file = readAll(dir + u'/' + saved);
    QVERIFY2(!file.isEmpty(), qPrintable(saved));
    // One line per stock row, in the order of the codes.
    QStringList expected;
    for (const QString &item : items) {
        const QString barkod = scalar(u"select barkod from artikli where maska='000001' and orgsifra='%1'"_qs.arg(item));
        const QString naziv = scalar(u"select naziv from artikli where maska='000001' and orgsifra='%1'"_qs.arg(item));
        const QString code = barkod.size() >= 8 ? barkod : item;
        const QString price = item == u"100001" ? u"   89.90"_qs : item == u"100002" ? u"********"_qs : u"    0.00"_qs;
        expected << code.leftJustified(13, u' ') + u'|' + naziv.left(14) + u'|' + price + u"|\r\n"_qs;
    }
    expected.sort();
    QCOMPARE(fromCodePage(file, 852), expected.join(QString()));
}

void tst_IzvozUredjaji::otherModelsExportNothing()
{
    // Cancelling the model or a model that is neither SP1 nor SP2 writes nothing and says
    // nothing; an object without stock rows says there is nothing to export.
    m_modal.answer(2);
    runMenuRow(3702);
    QVERIFY(exec("insert into uredjaj_model (sifra, naziv, tip) values ('SP3', 'Drugi', 'SCP');"));
    answerFields(m_modal, u"Odaberi model uredjaja"_qs, {{u"qryMod"_qs, Value(u"SP3"_qs)}});
    runMenuRow(3702);
    QVERIFY(exec("delete from uredjaj_model where sifra='SP3';"));
    answerFields(m_modal, u"Odaberi model uredjaja"_qs, {{u"qryMod"_qs, Value(u"SP1"_qs)}});
    answerFields(m_modal, u"Izvoz artikala"_qs,
                 {{u"qryUredjaj"_qs, Value(u"001"_qs)}, {u"qryObjekat"_qs, Value(u"010"_qs)}});
    m_modal.answer(1);
    runMenuRow(3702);
    QCOMPARE(m_modal.take(), QStringList{u"Paznja|Nema artikala za izvoz."_qs});
}

void tst_IzvozUredjaji::itemListSentToAnSp2Terminal()
{
    QVERIFY(m_tty.start(m_dir));
    const QString ttyProgram = m_tty.program, ttyTerminal = m_tty.terminal;
    QVERIFY(m_store->write(kSerialComm, u"\\Device\\VCP0"_qs, ttyProgram));
    const QString received = m_dir.filePath(u"primljeno.dat"_qs);
    QProcess terminal;
    terminal.start(QStringLiteral(TERMINAL_SIMULATOR), {u"prima"_qs, ttyTerminal, received});
    QVERIFY(terminal.waitForStarted());

    // The SP2 port is kept under terminal 001 whichever terminal is chosen.
    QVERIFY(exec("insert into uredjaj (model, sifra, naziv) values ('SP2', '002', 'Drugi');"));
    answerFields(m_modal, u"Odaberi model uredjaja"_qs, {{u"qryMod"_qs, Value(u"SP2"_qs)}});
    answerFields(m_modal, u"Izvoz artikala"_qs, {{u"qryUredjaj"_qs, Value(u"002"_qs)},
                                                {u"arrPort"_qs, Value(ttyProgram)},
                                                {u"qryObjekat"_qs, Value(u"001"_qs)},
                                                {u"logStanje"_qs, Value(false)}});
    m_modal.answer(1); // the instructions
    m_modal.answer(1); // what was sent
    runMenuRow(3702);
    const QStringList boxes = m_modal.take();
    QCOMPARE(boxes, QStringList({u"Obavesenje|1.Stavite citac na postolje\n2.Odaberite opciju 3\n3.Odaberite opciju 8\n"
                                 "4.Kliknite na Ok"_qs,
                                 u"Obavestenje|Program za prenos je završio; poslato artikala: 4."_qs}));
    QVERIFY(terminal.state() == QProcess::NotRunning || terminal.waitForFinished(10000));
    QCOMPARE(terminal.exitCode(), 0);
    const QByteArray sent = readAll(m_dir.filePath(u"Dodaci/SP2/001/Artikli.dat"_qs));
    QCOMPARE(sent.count('\n'), 4);
    QCOMPARE(readAll(received), sent);
    QCOMPARE(regReadEntry(prenix::portKey(u"SP2"_qs, u"001"_qs), u"Port"_qs).text(), ttyProgram);
    QVERIFY(regReadEntry(prenix::portKey(u"SP2"_qs, u"002"_qs), u"Port"_qs).text().isEmpty());

    // An object without stock rows: the port is kept, nothing is written or started.
    QVERIFY(m_store->remove(prenix::portKey(u"SP2"_qs, u"001"_qs), u"Port"_qs));
    QVERIFY(QFile::remove(m_dir.filePath(u"Dodaci/SP2/001/Artikli.dat"_qs)));
    m_modal.act([ttyProgram](ModalRequest &r) {
        modina2::TDialogEdit *dlg = editDialog(r);
        QVERIFY(dlg);
        // Nothing remembered: no port chosen.
        Value port;
        dlg->controlDyn(dlg->idByItem(Value(u"arrPort"_qs)))->callMethod(u"GetData", {}, port);
        QVERIFY(port.isNil());
        dlg->setData(Value(u"qryUredjaj"_qs), Value(u"001"_qs));
        dlg->setData(Value(u"arrPort"_qs), Value(ttyProgram));
        dlg->setData(Value(u"qryObjekat"_qs), Value(u"010"_qs));
        QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
    });
    m_modal.answer(1);
    QVERIFY(callByName(u"PRENIX"_qs, u"EXPSCANPALML2"_qs, {}).ok());
    QCOMPARE(m_modal.take(), QStringList{u"Paznja|Nema artikala za izvoz."_qs});
    QCOMPARE(regReadEntry(prenix::portKey(u"SP2"_qs, u"001"_qs), u"Port"_qs).text(), ttyProgram);
    QVERIFY(!QFile::exists(m_dir.filePath(u"Dodaci/SP2/001/Artikli.dat"_qs)));
}

TExpVaga *tst_IzvozUredjaji::openScales()
{
    return openByName<TExpVaga>(scalar(u"select lib from meniji where sifra=3703"_qs),
                                scalar(u"select interfejs from meniji where sifra=3703"_qs), u"TExpVaga"_qs);
}

void tst_IzvozUredjaji::scaleWindowLists()
{
    TExpVaga *w = openScales();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), u"Izvoz artikala u vage"_qs);
    QCOMPARE(openScales(), w);
    QCOMPARE(openCount<TExpVaga>(u"TExpVaga"_qs), 1);
    // Retail objects only; active scale groups only; the three makes, Dibal first.
    QCOMPARE(w->objectList()->count(), 1);
    QCOMPARE(w->objectList()->getData().text().trimmed(), u"002"_qs);
    QCOMPARE(w->groupList()->count(), 1);
    QCOMPARE(w->groupList()->getData().text().trimmed(), u"VAG"_qs);
    QCOMPARE(w->makeList()->count(), 3);
    QCOMPARE(w->makeList()->currentText(), u"001 - Dibal"_qs);
    QCOMPARE(w->list()->rowCount(), 0);
    QTest::mouseClick(w->createButton(), Qt::LeftButton);
    const int linked = scalar(u"select count(*) from artikli_lnk where maska='000001' and grupa='VAG'"_qs).toInt();
    QVERIFY(linked > 0);
    QCOMPARE(w->list()->rowCount(), linked);
    // PLU codes from the barcode, the object's prices (only the weighed item with its in-store
    // barcode has one: 1,249.90 under scale code 0123), another firm's never.
    const int sifra = w->list()->colPos(u"sifra"_qs), barkod = w->list()->colPos(u"barkod"_qs),
              cena = w->list()->colPos(u"cena"_qs);
    QString previous;
    for (int r = 1; r <= w->list()->rowCount(); ++r) {
        const QString code = w->list()->cell(r, barkod).text();
        QCOMPARE(w->list()->cell(r, sifra).text(), u"00"_qs + code.mid(3, 4));
        QCOMPARE(w->list()->cell(r, cena).number(), code == u"2100123000005" ? 1249.90 : 0.0);
        QVERIFY(previous <= code);
        previous = code;
    }
    QCOMPARE(w->list()->cell(1, sifra).text(), u"000123"_qs);
}

void tst_IzvozUredjaji::scaleFilesOfTheList_data()
{
    QTest::addColumn<QString>("make");
    QTest::addColumn<int>("recordBytes"); // 0: Vedia's table
    QTest::newRow("Dibal") << "001" << 304;
    QTest::newRow("Bizerba") << "002" << 285;
    QTest::newRow("Vedia") << "003" << 0;
}

void tst_IzvozUredjaji::scaleFilesOfTheList()
{
    QFETCH(QString, make);
    QFETCH(int, recordBytes);
    QVERIFY(zpv::test::execAsOwner(("insert into lager (kid, magacin, sifra, cena) select '001', '002', l.sifra, 8.99"
                                  " from artikli_lnk l where l.maska='000001' and l.grupa='VAG'"
                                  " on conflict (kid, magacin, sifra) do update set cena=8.99;")));
    const QString bizerba = m_dir.filePath(u"Vaga/Bizerba"_qs);
    QVERIFY(QDir().mkpath(bizerba));
    QVERIFY(m_store->write(applicationKey(u"Vaga"_qs), u"Bizerba"_qs, bizerba));
    QVERIFY(m_store->write(applicationKey(u"Vaga"_qs), u"Punjenje"_qs, u"punjenje.sh"_qs));
    QFile loader(bizerba + u"/punjenje.sh"_qs);
    QVERIFY(loader.open(QIODevice::WriteOnly));
    loader.write("#!/bin/sh\nwc -c < plst.txt > napunjeno.txt\n");
    loader.close();
    loader.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    TExpVaga *w = openScales();
    QVERIFY(w);
    QTest::mouseClick(w->createButton(), Qt::LeftButton);
    const int rows = w->list()->rowCount();
    QVERIFY(rows > 0);
    w->makeList()->setData(Value(make), false);
    QString path = m_dir.filePath(u"vaga_"_qs + make);
    if (make != u"002") {
        m_modal.act([&path, make](ModalRequest &r) {
            auto *save = qobject_cast<QFileDialog *>(r.dialog.data());
            QVERIFY(save);
            QCOMPARE(save->windowTitle(), u"Snimi kao ..."_qs);
            QCOMPARE(save->selectedFiles().value(0).section(u'/', -1),
                     make == u"001" ? u"Dibal.dat"_qs : u"Artikli.txt"_qs);
            r.payload = path;
            QMetaObject::invokeMethod(save, "reject");
        });
    } else {
        path = bizerba + u"/plst.txt"_qs;
    }
    w->list()->goTo(rows);
    if (make == u"002")
        m_modal.answer(1);
    QTest::mouseClick(w->exportButton(), Qt::LeftButton);
    QCOMPARE(m_modal.take(), make == u"002" ? QStringList{u"Paznja|Operacija punjenja Vage zavrsena."_qs} : QStringList());
    // The list stands on its first row again.
    QCOMPARE(w->list()->recNo(), 1);
    const QByteArray file = readAll(path);
    const QList<QByteArray> lines = file.split('\n');
    QCOMPARE(lines.size(), rows + (recordBytes ? 1 : 2));
    for (qsizetype i = 0; recordBytes && i < rows; ++i)
        QCOMPARE(lines[i].size() + 1, recordBytes);
    const QString first = fromCodePage(lines[recordBytes ? 0 : 1], 852);
    const QString plu = w->list()->cell(1, w->list()->colPos(u"sifra"_qs)).text();
    if (make == u"001")
        QVERIFY2(first.mid(9, 6) == plu && first.mid(19, 7) == u"0000899", qPrintable(first));
    else if (make == u"002")
        QVERIFY2(first.mid(11, 6) == u"000899", qPrintable(first));
    else
        QVERIFY2(first.section(u'\t', 0, 0) == QString::number(plu.toInt()) && first.section(u'\t', 3, 3) == u"8.99",
                 qPrintable(first));
    if (make == u"002") {
        // The loader runs by itself; the program does not wait for it.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(bizerba + u"/napunjeno.txt"_qs), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(readAll(bizerba + u"/napunjeno.txt"_qs).trimmed().toInt(), int(file.size()), 10000);
    }
}

void tst_IzvozUredjaji::bizerbaWithoutItems()
{
    const QString bizerba = m_dir.filePath(u"Vaga/Prazna"_qs);
    QVERIFY(QDir().mkpath(bizerba));
    QVERIFY(m_store->write(applicationKey(u"Vaga"_qs), u"Bizerba"_qs, bizerba));
    TExpVaga *w = openScales();
    QVERIFY(w);
    // Nothing built yet: an empty list.
    w->makeList()->setData(Value(u"002"_qs), false);
    m_modal.answer(1);
    QTest::mouseClick(w->exportButton(), Qt::LeftButton);
    QCOMPARE(m_modal.take(), QStringList{u"Paznja|Nema artikala za Vagu."_qs});
    QVERIFY(!QFile::exists(bizerba + u"/plst.txt"_qs));
    // A loader that is missing: the file is written, the user told that nothing was loaded.
    QTest::mouseClick(w->createButton(), Qt::LeftButton);
    QVERIFY(m_store->write(applicationKey(u"Vaga"_qs), u"Punjenje"_qs, u"nema.sh"_qs));
    m_modal.answer(1);
    QTest::mouseClick(w->exportButton(), Qt::LeftButton);
    const QStringList boxes = m_modal.take();
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes[0].contains(u"Program za punjenje vage"_qs) && boxes[0].contains(u"ne postoji"_qs),
             qPrintable(boxes[0]));
    // A file that cannot be written: the loader is not started and the user is told.
    QVERIFY(QFile::remove(bizerba + u"/plst.txt"_qs));
    QVERIFY(QDir().mkpath(bizerba + u"/plst.txt"_qs));
    QFile loader(bizerba + u"/punjenje.sh"_qs);
    QVERIFY(loader.open(QIODevice::WriteOnly));
    loader.write("#!/bin/sh\ntouch pokrenut\n");
    loader.close();
    loader.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(m_store->write(applicationKey(u"Vaga"_qs), u"Punjenje"_qs, u"punjenje.sh"_qs));
    m_modal.answer(1);
    QTest::mouseClick(w->exportButton(), Qt::LeftButton);
    QCOMPARE(m_modal.take(), QStringList{u"Paznja|Fajl "_qs + bizerba + u"/plst.txt nije snimljen: vaga nije punjena."_qs});
    QTest::qWait(300);
    QVERIFY(!QFile::exists(bizerba + u"/pokrenut"_qs));
}

void tst_IzvozUredjaji::screenshot()
{
    TExpVaga *w = openScales();
    QVERIFY(w);
    QTest::mouseClick(w->createButton(), Qt::LeftButton);
    saveScreenshot(w, u"prenix_vage"_qs);
}

QTEST_MAIN(tst_IzvozUredjaji)
#include "tst_izvozuredjaji.moc"
