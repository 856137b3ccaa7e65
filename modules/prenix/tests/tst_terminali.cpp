// The terminal documents window against the server, opened as its menu row opens it: SP1 files
// imported through the import dialog (a malformed line refuses the whole file), the number and
// file checks, deletion with the lines, the lines handed on through the clipboard by form, an
// SP2 download over a pair of pseudo-terminals made by socat (the seeded model's transfer
// command starting a stand-in transfer program that talks to a terminal simulator), a hanging
// transfer program stopped by the time-out, and the server's refusals.
#include "modules/prenix/devices/terminaltransfer.h"
#include "modules/prenix/devices/tinpscanpal.h"
#include "modules/prenix/devices/tinpscanpalml2.h"
#include "modules/prenix/tests/devices/devicetest.h"

#include "db/pgquery.h"
#include "db/testsupport/serverattacks.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "gui/arkon/clipboard.h"
#include "gui/arkon/registry.h"
#include "gui/arkon/ttype.h"
#include "gui/gridview.h"
#include "gui/tarlistbox.h"
#include "gui/tdatepicker.h"
#include "gui/tdsbrowse.h"
#include "gui/teditstring.h"
#include "gui2/tdialogedit.h"
#include "modules/robno/testsupport/labelpastetest.h"
#include "modules/sifarnik/testsupport/codebooktest.h"
#include "platform/settingsstore.h"
#include "platform/testsupport/modaltest.h"
#include "platform/testsupport/outsideprogram.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace zpv;
using namespace zpv::test;
using zpv::prenix::TInpScanPal;
using zpv::prenix::TInpScanPalDL1;

namespace {

const QString kSerialComm = QStringLiteral("HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM");

QList<ServerAttack> attacks()
{
    using A = ServerAttack;
    const int limited = A::NoLogin | A::Komerc;
    return {
        {"another firm's terminal documents read", limited, A::Read,
         "select count(*) from root.inp_scanpal where kid='002'", "", "", ""},
        {"another firm's terminal lines read", limited, A::Read,
         "select count(*) from root.inp_scanpal_stav where kid='002'", "", "", ""},
        {"a terminal document written for another firm", limited, A::Write,
         "insert into root.inp_scanpal (kid, objekat, vd, broj, dokid) values ('002', 'SP1', '001', '000077', "
         "'SP1001000077')",
         "select count(*) from root.inp_scanpal", "",
         "select exists (select 1 from root.inp_scanpal where kid='002' and broj='000077')"},
        {"another firm's document deleted", limited, A::Write, "delete from root.inp_scanpal where kid='002'",
         "select count(*) from root.inp_scanpal", "", "select not exists (select 1 from root.inp_scanpal where kid='002')"},
        {"a model's transfer command changed", A::Everyone, A::Write,
         "update root.uredjaj_model set cmd_read='/bin/sh;-c id' where sifra='SP2'",
         "select cmd_read from root.uredjaj_model where sifra='SP2'", "",
         "select cmd_read='/bin/sh;-c id' from root.uredjaj_model where sifra='SP2'"},
        {"a terminal added", A::Everyone, A::Write,
         "insert into root.uredjaj (model, sifra, naziv) values ('SP2', '099', 'x')",
         "select count(*) from root.uredjaj", "",
         "select exists (select 1 from root.uredjaj where sifra='099')"},
    };
}

// What the port list of an open dialog has chosen: a record with Id, NIL for none.
Value chosenPort(modina2::TDialogEdit *dlg)
{
    Value v;
    dlg->controlDyn(dlg->idByItem(Value(u"arrPort"_qs)))->callMethod(u"GetData", {}, v);
    return v;
}

} // namespace

class tst_Terminali : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void menuRowOpensOneWindow();
    void sp1FileImportedThroughTheWindow();
    void malformedFileStoresNothing_data();
    void malformedFileStoresNothing();
    void numberAndFileChecks();
    void deletedWithItsLinesAndNumberReused();
    void linesCopiedByForm_data();
    void linesCopiedByForm();
    void otherModelsOpenNoDialog();
    void sp2DownloadOverPseudoTerminals();
    void hangingTransferProgramStopped();
    void attacksAreRefused();
    void screenshot();

private:
    TInpScanPal *open();
    // Marks the model and the terminal as a user clicks them.
    bool markDevice(TInpScanPal *w, const QString &model, const QString &device);
    // Imports through the window's import: number (when given), date and time (when given) and
    // file, then "Uvezi"; a refusal is answered and the dialog cancelled. The boxes seen.
    QStringList importThrough(TInpScanPal *w, const QString &path, bool ok, const QString &broj = {},
                              const QDateTime &when = {});
    QString writeFile(const QString &name, const QByteArray &bytes);

    TestDatabase m_db;
    BoxRecorder m_modal;
    QTemporaryDir m_dir;
    std::unique_ptr<SettingsStore> m_store;
    PseudoTerminals m_tty;
};

void tst_Terminali::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
    m_store = makeMemorySettingsStore();
    setSettingsStore(m_store.get());
    QVERIFY(installTransferStub(m_dir, *m_store));
}

void tst_Terminali::init()
{
    m_modal = BoxRecorder();
    setModalService(&m_modal);
}

void tst_Terminali::cleanup()
{
    finishCase(m_modal);
}

void tst_Terminali::cleanupTestCase()
{
    setSettingsStore(nullptr);
}

TInpScanPal *tst_Terminali::open()
{
    const QString lib = scalar(u"select lib from meniji where sifra=3701"_qs);
    const QString fn = scalar(u"select interfejs from meniji where sifra=3701"_qs);
    return openByName<TInpScanPal>(lib, fn, u"TInpScanPal"_qs);
}

bool tst_Terminali::markDevice(TInpScanPal *w, const QString &model, const QString &device)
{
    if (!clickRow(w->modelGrid(), model))
        return false;
    // The terminals' list starts with the model's code: the terminal is found by its own.
    TPgTable *ds = w->devices();
    for (int r = 1; r <= ds->rowCount(); ++r) {
        if (ds->cell(r, ds->colPos(u"sifra"_qs)).text().trimmed() != device)
            continue;
        const QModelIndex index = w->deviceGrid()->model()->index(r - 1, 0);
        w->deviceGrid()->view()->setFocus();
        w->deviceGrid()->view()->setCurrentIndex(index);
        QCoreApplication::processEvents();
        return ds->recNo() == r;
    }
    return false;
}

QString tst_Terminali::writeFile(const QString &name, const QByteArray &bytes)
{
    QString path = m_dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

QStringList tst_Terminali::importThrough(TInpScanPal *w, const QString &path, bool ok, const QString &broj,
                                         const QDateTime &when)
{
    m_modal.act([this, path, ok, broj, when](ModalRequest &r) {
        auto *d = qobject_cast<TInpScanPalDL1 *>(r.dialog.data());
        QVERIFY(d);
        if (!broj.isNull()) {
            d->numberField()->setFocus();
            d->numberField()->setText(broj);
        }
        if (when.isValid()) {
            d->dateField()->setData(Value(when.date()));
            d->timeField()->setData(Value(when.time().toString(u"HH:mm:ss"_qs)));
        }
        d->infoField()->setText(u"  Popis police  "_qs);
        chooseFile(m_modal, path);
        QTest::mouseClick(d->fileButton(), Qt::LeftButton);
        QCOMPARE(d->fileField()->getData().text().trimmed(), path);
        if (!ok)
            m_modal.answer(1); // the refusal
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
        if (!ok)
            QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
    });
    w->docAdd();
    return m_modal.take();
}

void tst_Terminali::menuRowOpensOneWindow()
{
    QCOMPARE(scalar(u"select naziv from meniji where sifra=3700"_qs), u"~Skeneri i vage"_qs);
    TInpScanPal *w = open();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), u"ScanPal - Dokumenta"_qs);
    QCOMPARE(w->models()->rowCount(), 2);
    QCOMPARE(w->models()->cell(1, 1).text().trimmed(), u"SP1"_qs);
    // The first model and its first terminal are marked: the demo's SP1 document is listed.
    QCOMPARE(w->devices()->rowCount(), 1);
    QCOMPARE(w->documents()->rowCount(), 1);
    QCOMPARE(w->lines()->rowCount(), 6);
    QCOMPARE(w->filterList()->getData().text(), u"F0"_qs);
    QVERIFY(markDevice(w, u"SP2"_qs, u"001"_qs));
    QCOMPARE(w->documents()->rowCount(), 1);
    QCOMPARE(w->lines()->rowCount(), 3);
    QCOMPARE(open(), w);
    QCOMPARE(openCount<TInpScanPal>(u"TInpScanPal"_qs), 1);
}

void tst_Terminali::sp1FileImportedThroughTheWindow()
{
    TInpScanPal *w = open();
    QVERIFY(w);
    QVERIFY(markDevice(w, u"SP1"_qs, u"001"_qs));
    // The demo document is 000001: the proposal is the next one.
    m_modal.act([this](ModalRequest &r) {
        auto *d = qobject_cast<TInpScanPalDL1 *>(r.dialog.data());
        QVERIFY(d);
        QCOMPARE(d->numberField()->getData().text(), u"000002"_qs);
        QCOMPARE(d->windowTitle(), u"Uvezi dokument"_qs);
        // "Preuzmi fajl iz uređaja" does nothing for SP1.
        QTest::mouseClick(d->downLoadButton(), Qt::LeftButton);
        QCOMPARE(d->fileField()->getData().text().trimmed(), QString());
        // The file dialog proposes the model's file name.
        m_modal.act([](ModalRequest &f) {
            auto *files = qobject_cast<QFileDialog *>(f.dialog.data());
            QVERIFY(files);
            QCOMPARE(files->windowTitle(), u"Ucitaj podatke iz"_qs);
            QCOMPARE(files->selectedFiles().value(0).section(u'/', -1), u"Podaci.dat"_qs);
            QCOMPARE(files->nameFilters(), QStringList{u"DAT Fajl (*.dat)"_qs});
            QMetaObject::invokeMethod(files, "reject");
        });
        QTest::mouseClick(d->fileButton(), Qt::LeftButton);
        QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
    });
    w->docAdd();
    QVERIFY(m_modal.take().isEmpty());

    const QString path = writeFile(u"popis.dat"_qs, "A1|2\r\nB2|0.5\r\nC3|7|X\r\nO'Brien|-1.25\r\n");
    const QStringList boxes = importThrough(w, path, true, u"2"_qs, QDateTime(QDate(2025, 3, 2), QTime(9, 5, 7)));
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(u'\n')));
    // The new document is the marked one, its lines listed in file order.
    QCOMPARE(w->documents()->get(Value(u"dokid"_qs)).text(), u"SP1001000002"_qs);
    QCOMPARE(w->lines()->rowCount(), 4);
    QCOMPARE(scalar(u"select to_char(datum, 'YYYY-MM-DD HH24:MI:SS') || '|' || info from inp_scanpal "
                    "where kid='001' and dokid='SP1001000002'"_qs),
             u"2025-03-02 09:05:07|Popis police"_qs);
    QCOMPARE(scalar(u"select string_agg(dokstav || forma || id || '=' || vrednost::text, ' ' order by dokstav) "
                    "from inp_scanpal_stav where kid='001' and dokid='SP1001000002'"_qs),
             u"1F3A1=2.000 2F3B2=0.500 3F3C3=7.000 4F3O'Brien=-1.250"_qs);
}

void tst_Terminali::malformedFileStoresNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("decimal comma") << QByteArray("A|1\r\nB|1,5\r\n")
                                   << u"Neuspesno parsiranje stavki dokumenta.\nRed 2: vrednost \"1,5\" nije broj."_qs;
    QTest::newRow("empty value") << QByteArray("A|1\r\nB|\r\n")
                                 << u"Neuspesno parsiranje stavki dokumenta.\nRed 2: vrednost \"\" nije broj."_qs;
    QTest::newRow("no separator") << QByteArray("A\r\n")
                                  << u"Neuspesno parsiranje stavki dokumenta.\nRed 1: red \"A\" nema 2 polja."_qs;
    // A character the database's code page lacks (code page 852's shading) is named with its line.
    QTest::newRow("character the database lacks")
        << QByteArray("A|1\r\n\xb0|2\r\n")
        << u"Neuspesno parsiranje stavki dokumenta.\nStavka 2: znak \"\u2591\" se ne može sačuvati u bazi."_qs;
    // The server refuses a value beyond its column: nothing stays, the server's words shown.
    QTest::newRow("value too large") << QByteArray("A|1\r\nB|12345678901234567890\r\n")
                                     << u"Neuspesno parsiranje stavki dokumenta.\n"_qs;
}

void tst_Terminali::malformedFileStoresNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    TInpScanPal *w = open();
    QVERIFY(w);
    QVERIFY(markDevice(w, u"SP1"_qs, u"001"_qs));
    const QString headers = scalar(u"select count(*) from inp_scanpal"_qs);
    const QString lines = scalar(u"select count(*) from inp_scanpal_stav"_qs);
    const int shown = w->documents()->rowCount();
    const QStringList boxes = importThrough(w, writeFile(u"los.dat"_qs, bytes), false, u"500"_qs);
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes[0].startsWith(u"Paznja|"_qs + message), qPrintable(boxes[0]));
    QCOMPARE(scalar(u"select count(*) from inp_scanpal"_qs), headers);
    QCOMPARE(scalar(u"select count(*) from inp_scanpal_stav"_qs), lines);
    QCOMPARE(w->documents()->rowCount(), shown);
}

void tst_Terminali::numberAndFileChecks()
{
    TInpScanPal *w = open();
    QVERIFY(w);
    QVERIFY(markDevice(w, u"SP1"_qs, u"001"_qs));
    QVERIFY(exec("insert into inp_scanpal (kid, objekat, vd, broj, dokid) values "
                 "('001', 'SP1', '001', '000041', 'SP1001000041');"));
    const QString empty = writeFile(u"prazan.dat"_qs, {});
    m_modal.act([this, empty](ModalRequest &r) {
        auto *d = qobject_cast<TInpScanPalDL1 *>(r.dialog.data());
        QVERIFY(d);
        QCOMPARE(d->numberField()->getData().text(), u"000042"_qs);
        // The number field takes digits only, six at most.
        d->numberField()->setFocus();
        d->numberField()->clear();
        QTest::keyClicks(d->numberField(), u"4a1-9999"_qs);
        QCOMPARE(d->numberField()->text().trimmed(), u"419999"_qs);
        const auto ok = [this, d] {
            m_modal.answer(1);
            QTest::mouseClick(d->okButton(), Qt::LeftButton);
        };
        // A taken number is said first, even with no file.
        d->numberField()->setText(u"41"_qs);
        ok();
        d->numberField()->setText(u"43"_qs);
        ok();
        // A cancelled file dialog empties the field.
        d->fileField()->setText(u"nesto.dat"_qs);
        chooseFile(m_modal, QString());
        QTest::mouseClick(d->fileButton(), Qt::LeftButton);
        QCOMPARE(d->fileField()->getData().text().trimmed(), QString());
        ok();
        d->fileField()->setText(empty);
        ok();
        d->fileField()->setText(m_dir.filePath(u"nema.dat"_qs));
        ok();
        QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
    });
    w->docAdd();
    QCOMPARE(m_modal.take(), QStringList({u"Paznja|Broj naloga zauzet."_qs, u"Paznja|Fajl nije zadat."_qs,
                                          u"Paznja|Fajl nije zadat."_qs, u"Paznja|Sadrzaj fajla je prazan."_qs,
                                          u"Paznja|Sadrzaj fajla je prazan."_qs}));
    QCOMPARE(scalar(u"select count(*) from inp_scanpal where kid='001' and broj in ('000043', '000042')"_qs), u"0"_qs);
    // An empty number field stores six zeros.
    QVERIFY(importThrough(w, writeFile(u"nula.dat"_qs, "Z|1\r\n"), true, u""_qs).isEmpty());
    QCOMPARE(scalar(u"select count(*) from inp_scanpal_stav where kid='001' and dokid='SP1001000000'"_qs), u"1"_qs);
}

void tst_Terminali::deletedWithItsLinesAndNumberReused()
{
    TInpScanPal *w = open();
    QVERIFY(w);
    QVERIFY(markDevice(w, u"SP1"_qs, u"001"_qs));
    QVERIFY(importThrough(w, writeFile(u"stari.dat"_qs, "S1|1\r\nS2|2\r\nS3|3\r\n"), true, u"12"_qs).isEmpty());
    QCOMPARE(w->documents()->get(Value(u"broj"_qs)).text(), u"000012"_qs);
    m_modal.answer(1); // "Ne"
    w->docDel();
    QCOMPARE(m_modal.take(), QStringList({u"Paznja|Obrisati dokument 000012 ?"_qs}));
    QCOMPARE(scalar(u"select count(*) from inp_scanpal where kid='001' and dokid='SP1001000012'"_qs), u"1"_qs);
    m_modal.answer(2); // "Da"
    w->docDel();
    m_modal.take();
    QCOMPARE(scalar(u"select count(*) from inp_scanpal where kid='001' and dokid='SP1001000012'"_qs), u"0"_qs);
    QCOMPARE(scalar(u"select count(*) from inp_scanpal_stav where kid='001' and dokid='SP1001000012'"_qs), u"0"_qs);
    // The freed number taken again shows only the new lines.
    QVERIFY(importThrough(w, writeFile(u"novi.dat"_qs, "N1|5\r\n"), true, u"12"_qs).isEmpty());
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(w->lines()->get(Value(u"id"_qs)).text(), u"N1"_qs);
    QCOMPARE(w->lines()->get(Value(u"rbroj"_qs)).number(), 1.0);
}

void tst_Terminali::linesCopiedByForm_data()
{
    QTest::addColumn<QString>("forma");
    QTest::addColumn<QStringList>("rows"); // id and value of each copied row
    QTest::newRow("Sve") << "F0" << QStringList{"F1:24", "F1:12", "F4:189.99"};
    QTest::newRow("Prijem") << "F1" << QStringList{"F1:24", "F1:12"};
    QTest::newRow("Cene") << "F4" << QStringList{"F4:189.99"};
    QTest::newRow("Stanje") << "F5" << QStringList{};
}

void tst_Terminali::linesCopiedByForm()
{
    QFETCH(QString, forma);
    QFETCH(QStringList, rows);
    TInpScanPal *w = open();
    QVERIFY(w);
    QVERIFY(markDevice(w, u"SP2"_qs, u"001"_qs));
    QVERIFY(clickRow(w->documentGrid(), u"000001"_qs));
    const int index = forma.right(1).toInt(); // the entries stand in the forms' order
    w->filterList()->setCurrentIndex(index);
    Q_EMIT w->filterList()->activated(index);
    QCOMPARE(w->lines()->rowCount(), int(rows.size()));
    if (!rows.isEmpty())
        w->lines()->goTo(int(rows.size()));
    const int before = w->lines()->recNo();
    m_modal.answer(1);
    QCOMPARE(w->docCopy(), int(rows.size()));
    QCOMPARE(m_modal.take(), QStringList{u"Paznja|Kopirano %1 stavki."_qs.arg(rows.size())});
    QCOMPARE(w->lines()->recNo(), before);
    const QStringList lines = clipboardGet().split(u"\r\n"_qs);
    QCOMPARE(lines.size(), rows.size() + 3); // the last line end leaves an empty piece
    QCOMPARE(lines[0], u"DATA\t001\t\t\tSCP\t%1\t000000"_qs.arg(forma.right(1)));
    QCOMPARE(lines[1], u"rbroj\tid\tvrednost"_qs);
    // Rows numbered from 1 in the copy; the identifier the one the line holds.
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList f = lines[i + 2].split(u'\t');
        QCOMPARE(f.size(), 3);
        QCOMPARE(f[0], QString::number(i + 1));
        QCOMPARE(scalar(u"select forma || ':' || trim_scale(vrednost) from inp_scanpal_stav where kid='001' and "
                        "dokid='SP2001000001' and id='%1' and vrednost=%2"_qs.arg(f[1], f[2])),
                 rows[i]);
    }
    // The shelf labels take the prices' block as the terminal's scans, and no other.
    const robno::LabelPaste paste = robno::readLabelPaste(clipboardGet(), u"001"_qs, u"002"_qs, u"000001"_qs);
    if (forma == u"F4") {
        QCOMPARE(paste.kind, robno::LabelPaste::Terminal);
        QCOMPARE(paste.scans.size(), rows.size());
        QCOMPARE(paste.scans.value(0).second, 189.99);
    } else {
        QVERIFY(paste.kind != robno::LabelPaste::Terminal);
    }
}

void tst_Terminali::otherModelsOpenNoDialog()
{
    QVERIFY(exec("insert into uredjaj_model (sifra, naziv, tip) values ('SP3', 'Drugi', 'SCP');"
                 "insert into uredjaj (model, sifra, naziv) values ('SP3', '001', 'x');"));
    TInpScanPal *w = open();
    QVERIFY(w);
    QVERIFY(markDevice(w, u"SP3"_qs, u"001"_qs));
    const int before = int(m_modal.seen().size());
    w->docAdd();
    QCOMPARE(int(m_modal.seen().size()), before);
    QVERIFY(exec(
        "delete from uredjaj where model='SP3'; delete from uredjaj_model where sifra='SP3';"));
}

void tst_Terminali::sp2DownloadOverPseudoTerminals()
{
    QVERIFY(m_tty.start(m_dir));
    // The pseudo-terminal is a port the system does not list: the settings name it.
    QVERIFY(m_store->write(kSerialComm, u"\\Device\\Serial7"_qs, m_tty.program));
    QVERIFY(m_store->write(kSerialComm, u"Drugo"_qs, u"/dev/nema"_qs));
    const QString data = writeFile(u"terminal.txt"_qs, "F1;8600000000011;12.5\r\nF4;O'Neil;99.99;x\r\nF2;123;-1\r\n");
    QProcess terminal;
    terminal.start(QStringLiteral(TERMINAL_SIMULATOR), {u"salje"_qs, m_tty.terminal, data});
    QVERIFY(terminal.waitForStarted());

    TInpScanPal *w = open();
    QVERIFY(w);
    QVERIFY(markDevice(w, u"SP2"_qs, u"001"_qs));
    QString downloaded;
    m_modal.act([&](ModalRequest &r) {
        auto *d = qobject_cast<prenix::TInpScanPalML2 *>(r.dialog.data());
        QVERIFY(d);
        // The port dialog: the pseudo-terminal is offered, the value without "Device" is not;
        // no port is chosen at the first download.
        m_modal.act([this](ModalRequest &p) {
            modina2::TDialogEdit *dlg = editDialog(p);
            QVERIFY(dlg);
            QCOMPARE(dlg->windowTitle(), u"Uvoz iz uredjaja"_qs);
            auto *list = qobject_cast<QComboBox *>(dlg->control(dlg->idByItem(Value(u"arrPort"_qs))));
            QVERIFY(list);
            QVERIFY(list->findText(m_tty.program) >= 0);
            QCOMPARE(list->findText(u"/dev/nema"_qs, Qt::MatchStartsWith), -1);
            QVERIFY(chosenPort(dlg).isNil());
            fillAndConfirm(dlg, {{u"arrPort"_qs, m_tty.program}});
        });
        m_modal.answer(1); // the instructions
        QTest::mouseClick(d->downLoadButton(), Qt::LeftButton);
        downloaded = d->fileField()->getData().text().trimmed();
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    w->docAdd();
    const QStringList boxes = m_modal.take();
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes[0].startsWith(u"Obavestenje|1.Stavite citac na postolje"_qs), qPrintable(boxes[0]));
    QVERIFY(terminal.state() == QProcess::NotRunning || terminal.waitForFinished(10000));
    QCOMPARE(terminal.exitCode(), 0);
    // The file the program wrote into the firm's folder, named by the time of the download.
    QVERIFY2(downloaded.startsWith(m_dir.filePath(u"Dodaci/SP2/001/Data_"_qs)) && downloaded.endsWith(u".dat"_qs),
             qPrintable(downloaded));
    QCOMPARE(QFileInfo(downloaded).fileName().size(), int(QStringLiteral("Data_20170717_143015.dat").size()));
    QCOMPARE(regReadEntry(prenix::portKey(u"SP2"_qs, u"001"_qs), u"Port"_qs).text(), m_tty.program);
    const QString dokid = u"SP2001000002"_qs;
    QCOMPARE(w->documents()->get(Value(u"dokid"_qs)).text(), dokid);
    QCOMPARE(scalar(u"select string_agg(forma || ':' || id || '=' || trim_scale(vrednost), ' ' order by dokstav) "
                    "from inp_scanpal_stav where kid='001' and dokid='%1'"_qs.arg(dokid)),
             u"F1:8600000000011=12.5 F4:O'Neil=99.99 F2:123=-1"_qs);

    // The next download proposes the port; a cancelled choice starts nothing and keeps the field.
    m_modal.act([this](ModalRequest &r) {
        auto *d = qobject_cast<prenix::TInpScanPalML2 *>(r.dialog.data());
        QVERIFY(d);
        d->fileField()->setText(u"ostaje.dat"_qs);
        m_modal.act([this](ModalRequest &p) {
            modina2::TDialogEdit *dlg = editDialog(p);
            QVERIFY(dlg);
            QCOMPARE(member(chosenPort(dlg), u"Id").text(), m_tty.program);
            QTest::mouseClick(dlg->cancelButton(), Qt::LeftButton);
        });
        QTest::mouseClick(d->downLoadButton(), Qt::LeftButton);
        QCOMPARE(d->fileField()->getData().text().trimmed(), u"ostaje.dat"_qs);
        QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
    });
    w->docAdd();
    QVERIFY(m_modal.take().isEmpty());
}

void tst_Terminali::hangingTransferProgramStopped()
{
    QVERIFY(m_tty.start(m_dir));
    QVERIFY(m_store->write(kSerialComm, u"\\Device\\Serial7"_qs, m_tty.program));
    QVERIFY(regWriteEntry(applicationKey(u"Dodaci"_qs), u"Cekanje"_qs, Value(2.0)));
    QVERIFY(exec("update uredjaj_model set cmd_read='sp2prenos;visi' where sifra='SP2';"));
    TInpScanPal *w = open();
    QVERIFY(w);
    QVERIFY(markDevice(w, u"SP2"_qs, u"001"_qs));
    m_modal.act([this](ModalRequest &r) {
        auto *d = qobject_cast<prenix::TInpScanPalML2 *>(r.dialog.data());
        QVERIFY(d);
        d->fileField()->setText(u"staro.dat"_qs);
        answerDialog(m_modal, {{u"arrPort"_qs, m_tty.program}});
        m_modal.answer(1); // the instructions
        m_modal.answer(1); // the time-out
        QElapsedTimer t;
        t.start();
        QTest::mouseClick(d->downLoadButton(), Qt::LeftButton);
        QVERIFY(t.elapsed() < 20000);
        QCOMPARE(d->fileField()->getData().text().trimmed(), QString());
        QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
    });
    w->docAdd();
    const QStringList boxes = m_modal.take();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[1], u"Paznja|Program za prenos sp2prenos nije završio posao za 2 s i zaustavljen je."_qs);
    QVERIFY(exec("update uredjaj_model set cmd_read='sp2prenos;prijem @PORT \"@EXEC/@PATH/@FILE\"' "
                 "where sifra='SP2';"));
    QVERIFY(regWriteEntry(applicationKey(u"Dodaci"_qs), u"Cekanje"_qs, Value(300.0)));
}

void tst_Terminali::attacksAreRefused()
{
    std::shared_ptr<TPostGre> super = m_db.connectAsSuperuser();
    QVERIFY(super);
    const ExecOutcome out = super->exec(QStringLiteral(
        "insert into root.inp_scanpal (kid, objekat, vd, broj, dokid, datum) values "
        "('002', 'SP1', '001', '000088', 'SP1001000088', '2025-03-01');"
        "insert into root.inp_scanpal_stav (kid, dokid, forma, id, vrednost) values "
        "('002', 'SP1001000088', 'F3', 'X', 5);"),
                                        false);
    QVERIFY2(out.ok, qPrintable(out.message));
    const QStringList faults = runServerAttacks(m_db, attacks());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void tst_Terminali::screenshot()
{
    TInpScanPal *w = open();
    QVERIFY(w);
    QVERIFY(markDevice(w, u"SP2"_qs, u"001"_qs));
    saveScreenshot(w, u"prenix_terminali"_qs);
    m_modal.act([](ModalRequest &r) {
        auto *d = qobject_cast<TInpScanPalDL1 *>(r.dialog.data());
        QVERIFY(d);
        saveScreenshot(d, u"prenix_terminali_uvoz"_qs);
        QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
    });
    w->docAdd();
}

QTEST_MAIN(tst_Terminali)
#include "tst_terminali.moc"
