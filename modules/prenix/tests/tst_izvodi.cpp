// The statement window against the server, opened as its menu row opens it: every format's
// golden file imported through the import dialog with a scripted file dialog and its items
// read back; malformed files refused with nothing stored; the number checks; matching to the
// counterparts' accounts and open invoices (model 97 checked); posting as a balanced bank
// document; deletion with the items; the server's refusals of other firms and kinds.
#include "modules/prenix/statements/izvodimport.h"
#include "modules/prenix/statements/tinpizvod.h"
#include "modules/prenix/statements/tinpizvodload.h"

#include "db/pgquery.h"
#include "db/testsupport/serverattacks.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "gui/arkon/ttype.h"
#include "gui/gridview.h"
#include "gui/tdatepicker.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "gui/teditstring.h"
#include "modules/sifarnik/testsupport/codebooktest.h"
#include "platform/globals.h"
#include "platform/testsupport/modaltest.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace zpv;
using namespace zpv::test;
using zpv::prenix::TInpIzvod;
using zpv::prenix::TInpIzvodLoad;

namespace {

QString golden(const char *name)
{
    return QStringLiteral(PRENIX_TEST_DATA "/") + QLatin1String(name);
}

QString m97(const QString &digits)
{
    return QStringLiteral("%1").arg(98 - int(QString(digits + u"00"_qs).right(18).toULongLong() % 97), 2, 10,
                                     QLatin1Char('0'));
}

// An FxClient statement of the items given (account, side, amount, reference model and number).
QByteArray fxStatement(const QList<QStringList> &items)
{
    QString xml = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<pmtnotification><trnlist>\n"_qs;
    for (const QStringList &i : items)
        xml += QStringLiteral("<stmttrn><benefit>%1</benefit><payeeaccountinfo><acctid>%2</acctid>"
                              "</payeeaccountinfo><dtposted>2025-03-05</dtposted><trnamt>%3</trnamt>"
                              "<payeerefmodel>%4</payeerefmodel><payeerefnumber>%5</payeerefnumber>"
                              "<purpose>Test</purpose></stmttrn>\n")
                   .arg(i[0], i[1], i[2], i[3], i[4]);
    return (xml + u"</trnlist></pmtnotification>\n"_qs).toUtf8();
}

QList<ServerAttack> attacks()
{
    using A = ServerAttack;
    const int limited = A::NoLogin | A::Komerc;
    return {
        {"another firm's statements read", limited, A::Read,
         "select count(*) from posl2025.inp_izvod where kid='002'", "", "", ""},
        {"another firm's items read", limited, A::Read,
         "select count(*) from posl2025.inp_izvod_stav where kid='002'", "", "", ""},
        {"a statement written for another firm", limited, A::Write,
         "insert into posl2025.inp_izvod (kid, objekat, vd, broj, dokid) values ('002', '001', '300', '000077', "
         "'001300000077')",
         "select count(*) from posl2025.inp_izvod", "",
         "select exists (select 1 from posl2025.inp_izvod where kid='002' and broj='000077')"},
        {"another firm's items changed", limited, A::Write,
         "update posl2025.inp_izvod_stav set iznos=1 where kid='002'",
         "select coalesce(sum(iznos), 0) from posl2025.inp_izvod_stav", "",
         "select exists (select 1 from posl2025.inp_izvod_stav where kid='002' and iznos=1)"},
        {"another firm's statement posted", limited, A::Write,
         "select funkcije.izvod_knjizi('002', '001300000088')",
         "select count(*) from posl2025.dokument where kid='002'", "",
         "select exists (select 1 from posl2025.dokument where kid='002' and dokid='001300000088')"},
    };
}

} // namespace

class tst_Izvodi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void menuRowOpensOneWindow();
    void everyFormatImportedThroughTheWindow_data();
    void everyFormatImportedThroughTheWindow();
    void malformedFilesStoreNothing_data();
    void malformedFilesStoreNothing();
    void fileTextStaysData();
    void numberChecks();
    void accountFieldsOfTheMarkedItem();
    void matchedAndPosted();
    void deletedWithItsItems();
    void attacksAreRefused();
    void screenshot();

private:
    TInpIzvod *open();
    bool markAccount(TInpIzvod *w, const QString &code);
    // Imports through the window's import: number (when given), schema and file as a user sets
    // them, then "Uvezi"; a refusal is answered and the dialog cancelled. The boxes seen.
    QStringList importThrough(TInpIzvod *w, const QString &path, const QString &schema, bool ok,
                              const QString &broj = {});
    QString writeFile(const QString &name, const QByteArray &bytes);

    TestDatabase m_db;
    BoxRecorder m_modal;
    QTemporaryDir m_dir;
};

void tst_Izvodi::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QVERIFY(PGEXEC(nullptr, Value("set search_path to public, root, funkcije, posl2025;")));
    prepareSession(u"001"_qs);
    QVERIFY(PGSCHEMAADD(nullptr, QStringLiteral("posl2025")));
    const Value app = TType::newObject();
    TType::from(app)->set(u"Godina", Value(u"2025"_qs));
    setGlobalVariable(u"SysApp", app);
}

void tst_Izvodi::init()
{
    m_modal = BoxRecorder();
    setModalService(&m_modal);
}

void tst_Izvodi::cleanup()
{
    finishCase(m_modal);
}

TInpIzvod *tst_Izvodi::open()
{
    const QString lib = scalar(u"select lib from meniji where sifra=3601"_qs);
    const QString fn = scalar(u"select interfejs from meniji where sifra=3601"_qs);
    return openByName<TInpIzvod>(lib, fn, u"TInpIzvod"_qs);
}

bool tst_Izvodi::markAccount(TInpIzvod *w, const QString &code)
{
    return clickRow(w->accountGrid(), code);
}

QString tst_Izvodi::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

QStringList tst_Izvodi::importThrough(TInpIzvod *w, const QString &path, const QString &schema, bool ok,
                                      const QString &broj)
{
    m_modal.act([this, path, schema, ok, broj](ModalRequest &r) {
        auto *d = qobject_cast<TInpIzvodLoad *>(r.dialog.data());
        QVERIFY(d);
        if (!broj.isEmpty()) {
            d->numberField()->setFocus();
            d->numberField()->setText(broj);
        }
        if (!schema.isEmpty())
            d->schemaList()->setData(Value(schema), false);
        chooseFile(m_modal, path);
        QTest::mouseClick(d->fileButton(), Qt::LeftButton);
        QCOMPARE(d->fileField()->getData().text().trimmed(), path);
        if (!ok)
            m_modal.answer(1); // the refusal
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
        if (!ok)
            QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
    });
    w->add();
    return m_modal.take();
}

void tst_Izvodi::menuRowOpensOneWindow()
{
    QCOMPARE(scalar(u"select naziv from meniji where sifra=3600"_qs), u"Iz~vodi"_qs);
    TInpIzvod *w = open();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), u"Uvoz izvoda"_qs);
    QCOMPARE(w->itemGrid()->view()->frozenColumns(), 6);
    // Only the firm's own current accounts, by code.
    QCOMPARE(w->accounts()->rowCount(), 2);
    QCOMPARE(w->accounts()->cell(1, 1).text().trimmed(), u"001"_qs);
    QCOMPARE(w->accounts()->get(Value(u"racun"_qs)).text(), u"160-0000000012345-67"_qs);
    QCOMPARE(open(), w);
    QCOMPARE(openCount<TInpIzvod>(u"TInpIzvod"_qs), 1);
}

void tst_Izvodi::everyFormatImportedThroughTheWindow_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("schema");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("firstAmount");
    QTest::newRow("FxClient") << "fxclient.xml" << "FxClient" << 3 << "Šumadija promet d.o.o. veleprodaja" << "35000.00";
    QTest::newRow("OfficeBank") << "officebank.xml" << "OfficeBank" << 3 << "Šumadija promet d.o.o. veleprodaja" << "35000.00";
    QTest::newRow("SoGeBank") << "sogebank.xml" << "SoGeBank" << 3 << "Šumadija promet d.o.o. veleprodaja" << "35000.00";
    QTest::newRow("RaiffBank") << "raiffbank.xml" << "RaiffBank" << 2 << "Šumadija promet d.o.o. veleprodaja" << "35000.00";
    QTest::newRow("AikBank") << "aikbank.xml" << "AikBank" << 2 << "Šumadija promet d.o.o. veleprodaja" << "35000.00";
    QTest::newRow("PostBank") << "postbank.txt" << "PostBank" << 3 << "Šumadija promet d.o.o." << "35000.00";
    QTest::newRow("HalCom") << "halcom.txt" << "HalCom" << 4 << "Šumadija promet d.o.o. Kragujevac" << "35000.00";
    QTest::newRow("HalComU8") << "halcomu8.txt" << "HalComU8" << 4 << "Šumadija promet d.o.o. Kragujevac" << "35000.00";
}

void tst_Izvodi::everyFormatImportedThroughTheWindow()
{
    QFETCH(QString, file);
    QFETCH(QString, schema);
    QFETCH(int, count);
    QFETCH(QString, firstName);
    QFETCH(QString, firstAmount);
    TInpIzvod *w = open();
    QVERIFY(w);
    QVERIFY(markAccount(w, u"002"_qs));
    const QString proposed = scalar(u"select lpad((coalesce(max(broj), '0')::int + 1)::text, 6, '0') from "
                                    "inp_izvod where kid='001' and objekat='002' and vd='300'"_qs);
    const QStringList boxes = importThrough(w, golden(file.toLatin1().constData()), schema, true);
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(u'\n')));
    const QString dokid = u"002300"_qs + proposed;
    // The new statement is the marked one, its items listed.
    QCOMPARE(w->statements()->get(Value(u"dokid"_qs)).text(), dokid);
    QCOMPARE(w->items()->rowCount(), count);
    QCOMPARE(scalar(u"select sema from inp_izvod where kid='001' and dokid='%1'"_qs.arg(dokid)), schema);
    QCOMPARE(scalar(u"select count(*) from inp_izvod_stav where kid='001' and dokid='%1'"_qs.arg(dokid)),
             QString::number(count));
    QVERIFY(scalar(u"select naziv from inp_izvod_stav where kid='001' and dokid='%1' and dokstav=1"_qs.arg(dokid))
                .startsWith(firstName));
    QCOMPARE(scalar(u"select iznos::text from inp_izvod_stav where kid='001' and dokid='%1' and dokstav=1"_qs.arg(dokid)),
             firstAmount);
    // The file's text is kept without its byte-order mark.
    QVERIFY(!scalar(u"select data from inp_izvod where kid='001' and dokid='%1'"_qs.arg(dokid)).startsWith(QChar(0xFEFF)));
    // The first item's account belongs to a demo partner: matched at once.
    QCOMPARE(scalar(u"select entitet || btrim(ent_sifra) || ent_konto from inp_izvod_stav where kid='001' and "
                    "dokid='%1' and dokstav=1"_qs.arg(dokid)),
             u"P0010120400"_qs);
}

void tst_Izvodi::malformedFilesStoreNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("schema");
    QTest::addColumn<QString>("message");
    QFile fx(golden("fxclient.xml"));
    QVERIFY(fx.open(QIODevice::ReadOnly));
    const QByteArray fxBytes = fx.readAll();
    QFile hc(golden("halcom.txt"));
    QVERIFY(hc.open(QIODevice::ReadOnly));
    const QByteArray hcBytes = hc.readAll();
    QFile ob(golden("officebank.xml"));
    QVERIFY(ob.open(QIODevice::ReadOnly));
    QTest::newRow("bad amount") << QByteArray(fxBytes).replace("<trnamt>-150.50", "<trnamt>1.50.0")
                                << u"FxClient"_qs << u"Stavka 3: iznos \"1.50.0\" nije broj."_qs;
    QTest::newRow("truncated line") << hcBytes.left(282 + 279) << u"HalCom"_qs << u"Red 2: red ima 279 znakova"_qs;
    QTest::newRow("entity declaration")
        << QByteArray("<!DOCTYPE a [<!ENTITY x \"1\">]><a><stmttrn><trnamt>&x;</trnamt></stmttrn></a>")
        << u"FxClient"_qs << u"DTD"_qs;
    QTest::newRow("UTF-16 with an odd byte") << ob.readAll() + QByteArray(1, '\0') << u"OfficeBank"_qs
                                             << u"neparan broj bajtova"_qs;
    // A character the database cannot hold: refused before anything is written, item named.
    QTest::newRow("Cyrillic") << QByteArray(fxBytes).replace("Đerdap", "Ђердап") << u"FxClient"_qs
                              << u"Stavka 2: znak \"Ђ\""_qs;
}

void tst_Izvodi::malformedFilesStoreNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, schema);
    QFETCH(QString, message);
    TInpIzvod *w = open();
    QVERIFY(w);
    QVERIFY(markAccount(w, u"001"_qs));
    const QString headers = scalar(u"select count(*) from inp_izvod"_qs);
    const QString items = scalar(u"select count(*) from inp_izvod_stav"_qs);
    const int shown = w->statements()->rowCount();
    const QStringList boxes = importThrough(w, writeFile(u"los.dat"_qs, bytes), schema, false);
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes[0].contains(message), qPrintable(boxes[0]));
    QCOMPARE(scalar(u"select count(*) from inp_izvod"_qs), headers);
    QCOMPARE(scalar(u"select count(*) from inp_izvod_stav"_qs), items);
    QCOMPARE(w->statements()->rowCount(), shown);
}

void tst_Izvodi::fileTextStaysData()
{
    // Quotes and the insert's own placeholders in a file are stored as they stand.
    QFile fx(golden("fxclient.xml"));
    QVERIFY(fx.open(QIODevice::ReadOnly));
    const QString nasty = u"O'Brien $KLIJENT $DOKID @VALUE'); delete from inp_izvod; --"_qs;
    QByteArray bytes = fx.readAll();
    bytes.replace("<name>Đerdap trgovina</name>", QByteArray("<name>").append(nasty.toUtf8()).append("</name>"));
    TInpIzvod *w = open();
    QVERIFY(w);
    QVERIFY(markAccount(w, u"001"_qs));
    QVERIFY(importThrough(w, writeFile(u"navodnici.xml"_qs, bytes), u"FxClient"_qs, true, u"610"_qs).isEmpty());
    QCOMPARE(scalar(u"select rtrim(naziv) from inp_izvod_stav where kid='001' and dokid='001300000610' and dokstav=2"_qs),
             nasty.left(60).trimmed());
    QVERIFY(scalar(u"select count(*) from inp_izvod"_qs).toInt() > 1);

    // The server refusing an item after the header went in leaves no header either.
    prenix::StatementHeader h;
    h.kid = u"001"_qs;
    h.objekat = u"001"_qs;
    h.broj = u"000611"_qs;
    h.sema = u"FxClient"_qs;
    h.datum = QDate(2025, 3, 1);
    prenix::StatementItem ok, tooLong;
    ok.strana = u"credit"_qs;
    ok.iznos = u"10.00"_qs;
    tooLong.strana = u"credit!"_qs; // one more than the column holds
    const Result<QString> r = prenix::storeStatement(h, u"x"_qs, {ok, tooLong});
    QVERIFY(!r);
    QCOMPARE(r.error().message, u"Neuspesno parsiranje stavki izvoda."_qs);
    QCOMPARE(scalar(u"select count(*) from inp_izvod where kid='001' and dokid='001300000611'"_qs), u"0"_qs);
    QCOMPARE(scalar(u"select count(*) from inp_izvod_stav where kid='001' and dokid='001300000611'"_qs), u"0"_qs);
}

void tst_Izvodi::numberChecks()
{
    TInpIzvod *w = open();
    QVERIFY(w);
    QVERIFY(markAccount(w, u"002"_qs));
    // The proposal follows the highest number of the account.
    QVERIFY(PGEXEC(nullptr, Value("insert into inp_izvod (kid, objekat, vd, broj, dokid, datum, sema) values "
                                  "('001', '002', '300', '000041', '002300000041', '2025-03-01', 'HalCom');")));
    m_modal.act([](ModalRequest &r) {
        auto *d = qobject_cast<TInpIzvodLoad *>(r.dialog.data());
        QVERIFY(d);
        QCOMPARE(d->numberField()->getData().text().trimmed(), u"000042"_qs);
        QCOMPARE(d->dateField()->getData().date(), QDate::currentDate());
        // The account's schema is chosen.
        QCOMPARE(d->schemaList()->getData().text().trimmed(), u"HalCom"_qs);
        // A taken number is said first, even with no file.
        d->numberField()->setText(u"41"_qs);
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
        d->numberField()->setText(u"43"_qs);
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
        d->fileField()->setText(u"   "_qs);
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
        QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
    });
    for (int i = 0; i < 3; ++i)
        m_modal.answer(1);
    w->add();
    const QStringList boxes = m_modal.take();
    QCOMPARE(boxes, QStringList({u"Paznja|Broj naloga zauzet."_qs, u"Paznja|Fajl nije zadat."_qs,
                                 u"Paznja|Fajl nije zadat."_qs}));
    // An empty file.
    QVERIFY(markAccount(w, u"002"_qs));
    importThrough(w, writeFile(u"prazan.txt"_qs, {}), u"HalCom"_qs, false, u"77"_qs);
    QCOMPARE(scalar(u"select count(*) from inp_izvod where kid='001' and broj='000077'"_qs), u"0"_qs);
}

void tst_Izvodi::accountFieldsOfTheMarkedItem()
{
    TInpIzvod *w = open();
    QVERIFY(w);
    QVERIFY(markAccount(w, u"001"_qs));
    QVERIFY(importThrough(w, golden("fxclient.xml"), u"FxClient"_qs, true, u"500"_qs).isEmpty());
    QVERIFY(clickRow(w->itemGrid(), u"1"_qs) || w->items()->recNo() == 1);
    QCOMPARE(w->bankField()->text(), u"160"_qs);
    QCOMPARE(w->accountField()->text(), u"123456"_qs);
    QCOMPARE(w->controlField()->text(), u"54"_qs);
    // The third item has no account: an empty bank, the digit 0, an empty control number.
    const QModelIndex third = w->itemGrid()->model()->index(2, 0);
    w->itemGrid()->view()->setCurrentIndex(third);
    QCoreApplication::processEvents();
    QCOMPARE(w->bankField()->text(), QString());
    QCOMPARE(w->accountField()->text(), u"0"_qs);
    QCOMPARE(w->controlField()->text(), QString());
}

void tst_Izvodi::matchedAndPosted()
{
    // Partner 00012 pays its invoice 000001 into an account the test gives it; 00013's
    // invoice 000002 is named by a model 97 reference from an unknown account; a reference
    // with a wrong control names nothing.
    QVERIFY(PGEXEC(nullptr, Value("insert into tekuci (entitet, id, tip, rn_banka, rn_racun, rn_kb, banka, csd, "
                                  "dkonto, pkonto) values ('P', '00012', '0', '170', '4400', '11', '170', 'RSD', "
                                  "'43500', '20400');")));
    const QString open1 = scalar(u"select otvoreno from izvod_otvoreni('001') where dokid='001200000001'"_qs);
    const QString open2 = scalar(u"select otvoreno from izvod_otvoreni('001') where dokid='001200000002'"_qs);
    QVERIFY2(!open1.isEmpty() && !open2.isEmpty(), "the demo invoices are open");
    const QString ref1 = m97(u"000001"_qs) + u"000001"_qs, ref2 = m97(u"000002"_qs) + u"000002"_qs;
    QString wrong = ref2;
    wrong[0] = wrong[0] == u'9' ? u'1' : u'9';
    const QString path = writeFile(u"uplate.xml"_qs, fxStatement({
        {u"credit"_qs, u"170-0000000004400-11"_qs, open1, u"97"_qs, ref1},
        {u"debit"_qs, u"160-0000000123456-54"_qs, u"1500.00"_qs, u""_qs, u""_qs},
        {u"credit"_qs, u"999-0000000000001-99"_qs, open2, u"97"_qs, ref2},
        {u"credit"_qs, u"999-0000000000002-99"_qs, u"10.00"_qs, u"97"_qs, wrong},
    }));
    TInpIzvod *w = open();
    QVERIFY(w);
    QVERIFY(markAccount(w, u"001"_qs));
    QVERIFY(importThrough(w, path, u"FxClient"_qs, true, u"700"_qs).isEmpty());
    const QString dokid = u"001300000700"_qs;
    const auto item = [&dokid](int n) {
        return scalar(u"select coalesce(entitet, '-') || coalesce(btrim(ent_sifra), '') || '/' || coalesce(ent_konto, '') || '/' || "
                      "coalesce((select r.rac_dokid || r.nacin from inp_izvod_racun r where r.kid=s.kid and "
                      "r.dokid=s.dokid and r.dokstav=s.dokstav), '') from inp_izvod_stav s where kid='001' and "
                      "dokid='%1' and dokstav=%2"_qs.arg(dokid).arg(n));
    };
    QCOMPARE(item(1), u"P00012/20400/001200000001P"_qs);
    QCOMPARE(item(2), u"P00101/43500/"_qs);
    QVERIFY2(item(3).startsWith(u"P00013/"_qs) && item(3).endsWith(u"/001200000002P"_qs), qPrintable(item(3)));
    QCOMPARE(item(4), u"-//"_qs);
    QCOMPARE(w->items()->rowCount(), 4);
    QVERIFY(!w->items()->cell(4, w->items()->colPos(u"ok"_qs)).logical());

    // An item without its ledger account stops the posting.
    m_modal.answer(2); // "Da"
    m_modal.answer(1); // the error box
    w->knjizi();
    QStringList boxes = m_modal.take();
    QVERIFY2(boxes.size() == 2 && boxes[1].contains(u"Stavka 4 izvoda 000700 nema konto"_qs), qPrintable(boxes.join(u'\n')));
    QCOMPARE(scalar(u"select count(*) from dokument where kid='001' and dokid='%1'"_qs.arg(dokid)), u"0"_qs);

    // The user enters the missing account and matches again.
    QVERIFY(PGEXEC(nullptr, Value("insert into tekuci (entitet, id, tip, rn_banka, rn_racun, rn_kb, banka, csd, "
                                  "dkonto, pkonto) values ('P', '00014', '0', '999', '2', '99', '999', 'RSD', "
                                  "'43500', '20400');")));
    w->refresh();
    QCOMPARE(item(4), u"P00014/20400/"_qs);
    m_modal.answer(2);
    m_modal.answer(1); // "proknjižen"
    w->knjizi();
    boxes = m_modal.take();
    QVERIFY2(boxes.size() == 2 && boxes[1].contains(u"proknjižen kao dokument 001-300-000700"_qs), qPrintable(boxes.join(u'\n')));
    QCOMPARE(scalar(u"select stt from dokument where kid='001' and dokid='%1'"_qs.arg(dokid)), u"N"_qs);
    // debit = credit; the bank account takes the balance; the counterparts their amounts.
    QCOMPARE(scalar(u"select (sum(dug) = sum(pot) and sum(dug) > 0)::text from gknjiga where kid='001' and dokid='%1'"_qs.arg(dokid)),
             u"true"_qs);
    const double in = open1.toDouble() + open2.toDouble() + 10.0 - 1500.0;
    QCOMPARE(scalar(u"select sum(dug - pot) from gknjiga where kid='001' and dokid='%1' and konto='24100'"_qs.arg(dokid))
                 .toDouble(),
             in);
    QCOMPARE(scalar(u"select sum(dug - pot) from gknjiga where kid='001' and dokid='%1' and konto='43500'"_qs.arg(dokid))
                 .toDouble(),
             1500.0);
    // The paid invoices are no longer open.
    QCOMPARE(scalar(u"select count(*) from izvod_otvoreni('001') where dokid in ('001200000001', '001200000002')"_qs),
             u"0"_qs);
    // Posting again is refused: the document exists.
    m_modal.answer(2);
    m_modal.answer(1);
    w->knjizi();
    boxes = m_modal.take();
    QVERIFY2(boxes.size() == 2 && boxes[1].contains(u"001-300-000700 već postoji"_qs), qPrintable(boxes.join(u'\n')));
}

void tst_Izvodi::deletedWithItsItems()
{
    TInpIzvod *w = open();
    QVERIFY(w);
    QVERIFY(markAccount(w, u"001"_qs));
    QVERIFY(importThrough(w, golden("postbank.txt"), u"PostBank"_qs, true, u"12"_qs).isEmpty());
    QCOMPARE(w->statements()->get(Value(u"broj"_qs)).text(), u"000012"_qs);
    m_modal.answer(1); // "Ne"
    w->del();
    QCOMPARE(m_modal.take(), QStringList({u"Paznja|Obrisati izvod 000012 ?"_qs}));
    QCOMPARE(scalar(u"select count(*) from inp_izvod where kid='001' and dokid='001300000012'"_qs), u"1"_qs);
    m_modal.answer(2); // "Da"
    w->del();
    m_modal.take();
    QCOMPARE(scalar(u"select count(*) from inp_izvod where kid='001' and dokid='001300000012'"_qs), u"0"_qs);
    QCOMPARE(scalar(u"select count(*) from inp_izvod_stav where kid='001' and dokid='001300000012'"_qs), u"0"_qs);
}

void tst_Izvodi::attacksAreRefused()
{
    std::shared_ptr<TPostGre> super = m_db.connectAsSuperuser();
    QVERIFY(super);
    const ExecOutcome out = super->exec(QStringLiteral(
        "insert into posl2025.inp_izvod (kid, objekat, vd, broj, dokid, datum) values "
        "('002', '001', '300', '000088', '001300000088', '2025-03-01');"
        "insert into posl2025.inp_izvod_stav (kid, dokid, dokstav, strana, iznos, ent_konto, entitet, ent_sifra) "
        "values ('002', '001300000088', 1, 'debit', 5, '43500', 'P', '00101');"),
                                        false);
    QVERIFY2(out.ok, qPrintable(out.message));
    const QStringList faults = runServerAttacks(m_db, attacks());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void tst_Izvodi::screenshot()
{
    TInpIzvod *w = open();
    QVERIFY(w);
    QVERIFY(markAccount(w, u"001"_qs));
    QVERIFY(importThrough(w, golden("fxclient.xml"), u"FxClient"_qs, true, u"900"_qs).isEmpty());
    saveScreenshot(w, u"prenix_izvodi"_qs);
}

QTEST_MAIN(tst_Izvodi)
#include "tst_izvodi.moc"
