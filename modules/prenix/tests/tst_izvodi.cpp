// The statement window against the server, opened as its menu row opens it: every format's
// golden file imported through the import dialog with a scripted file dialog and its items
// read back; malformed files refused with nothing stored; the number checks; matching to the
// counterparts' accounts and open invoices (model 97 checked); posting as a balanced bank
// document; deletion with the items; the server's refusals of other firms and kinds.
#include "modules/prenix/statements/izvodimport.h"
#include "modules/prenix/statements/tinpizvod.h"
#include "modules/prenix/statements/tinpizvodload.h"

#include "db/pgquery.h"
#include "db/transaction.h"
#include "db/testsupport/serverattacks.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "gui/arkon/ttype.h"
#include "gui/gridview.h"
#include "gui/tbrwselect.h"
#include "gui/tdatepicker.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "gui/teditstring.h"
#include "modules/sifarnik/testsupport/codebooktest.h"
#include "platform/globals.h"
#include "platform/testsupport/modaltest.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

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

// One item of a statement as a bank writes it: the side, the counterpart's 18-digit account
// (none for a bank fee) and the amount in hundredths.
struct BankItem
{
    bool credit;
    QString account;
    qint64 cents;
};

QString amountWith(qint64 cents, QChar decimal, QChar thousands)
{
    QString whole = QString::number(cents / 100);
    for (qsizetype at = whole.size() - 3; !thousands.isNull() && at > 0; at -= 3)
        whole.insert(at, thousands);
    return whole + decimal + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
}

QByteArray utf16File(const QString &text)
{
    return QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

// The items in the schema's own format, as its e-banking program writes them: FxClient with a
// minus on money out, the attribute formats in two columns, PostBank with thousands points,
// HalCom in hundredths with the side in the mark. Booked on 5.3.2025.
QByteArray bankFile(const QString &schema, const QList<BankItem> &items)
{
    const auto dashed = [](const QString &a) {
        return a.isEmpty() ? QString() : a.left(3) + u'-' + a.mid(3, 13) + u'-' + a.mid(16, 2);
    };
    QString out;
    if (schema == u"FxClient" || schema == u"OfficeBank") {
        out = u"<?xml version=\"1.0\"?>\n<pmtnotification><trnlist>\n"_qs;
        for (const BankItem &i : items)
            out += QStringLiteral("<stmttrn><benefit>%1</benefit>%2<dtposted>2025-03-05</dtposted>"
                                  "<trnamt>%3%4</trnamt></stmttrn>\n")
                       .arg(i.credit ? u"credit"_qs : u"debit"_qs,
                            i.account.isEmpty() ? QString()
                                                : u"<payeeaccountinfo><acctid>"_qs + dashed(i.account) +
                                                      u"</acctid></payeeaccountinfo>"_qs,
                            i.credit ? QString() : u"-"_qs, amountWith(i.cents, u'.', QChar()));
        out += u"</trnlist></pmtnotification>\n"_qs;
        return schema == u"FxClient" ? out.toUtf8() : utf16File(out);
    }
    if (schema == u"SoGeBank" || schema == u"RaiffBank" || schema == u"AikBank") {
        out = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<Izvod>\n"_qs;
        for (const BankItem &i : items) {
            const QString amount = amountWith(i.cents, u',', u'.');
            out += QStringLiteral("<Stavke %1=\"%2\" Opis6=\"SIF-289\" Duguje=\"%3\" Potrazuje=\"%4\" "
                                  "DatumObrade=\"05.03.2025\" DatumValute=\"05.03.2025\"/>\n")
                       .arg(schema == u"SoGeBank" ? u"Opis5"_qs : u"BrojRacunaPrimaocaPosiljaoca"_qs, i.account,
                            i.credit ? u"0"_qs : amount, i.credit ? amount : u"0"_qs);
        }
        return utf16File(out + u"</Izvod>\n"_qs);
    }
    if (schema == u"PostBank") {
        out = u"ID|Naziv|Datum|Racun|Sifra|Svrha|Opis|Duguje|Potrazuje|MO|PO|MZ|PZ|Mesto\r\n"_qs;
        int n = 0;
        for (const BankItem &i : items) {
            const QString amount = amountWith(i.cents, u',', u'.');
            out += QStringLiteral("PB-%1|Naziv|05.03.2025|%2|289|Svrha||%3|%4|||||Beograd\r\n")
                       .arg(++n).arg(dashed(i.account), i.credit ? u"0,00"_qs : amount, i.credit ? amount : u"0,00"_qs);
        }
        return out.toUtf8();
    }
    // HalCom and HalComU8: 280 characters a line
    for (const BankItem &i : items) {
        QString line = i.account.leftJustified(18, u' ') + (i.credit ? u"20"_qs : u"10"_qs) + u"05.03.25"_qs;
        line = line.leftJustified(66, u' ') + u"050325"_qs;
        line = line.leftJustified(90, u' ') + QStringLiteral("%1").arg(i.cents, 15, 10, QLatin1Char('0'));
        out += line.leftJustified(280, u' ') + u"\r\n"_qs;
    }
    return out.toUtf8();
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
    void readersByName();
    void numberChecks();
    void calendarSetsTheDate();
    void typedDateAndFileAreTaken();
    void accountFieldsOfTheMarkedItem();
    void matchedAndPosted();
    void everyFormatPostsTheRightWayRound_data();
    void everyFormatPostsTheRightWayRound();
    void feeAccountsRefused();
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
    QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
    QVERIFY(PGSCHEMAADD(nullptr, QStringLiteral("posl2025")));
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
    QString path = m_dir.filePath(name);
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
        // A statement of the business year (the server refuses a document dated outside it).
        d->dateField()->setData(Value(QDate(2025, 3, 5)));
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
    QCOMPARE(w->accounts()->get(Value(u"racun"_qs)).text(), u"160-0000000012345-95"_qs);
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
                                << u"FxClient"_qs << u"Stavka 3 (red 48): iznos trnamt \"1.50.0\" nije broj."_qs;
    QTest::newRow("ambiguous amount") << QByteArray(fxBytes).replace("<trnamt>35000.00", "<trnamt>1.500")
                                      << u"FxClient"_qs << u"Stavka 1 (red 6): iznos trnamt \"1.500\" nije jednoznačan"_qs;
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
    QVERIFY2(boxes[0].contains(u"Fajl "_qs + m_dir.filePath(u"los.dat"_qs)), qPrintable(boxes[0]));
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

void tst_Izvodi::readersByName()
{
    // A script hands a reader the text of its format and gets the item tuples; a text the
    // reader refuses gives none. The HalCom line: mark 20 (money in), 1.00, booked 1.3.2025.
    TInpIzvodLoad d;
    const QString line = u"160000000012345654"_qs + u"2001.03.25"_qs + QString(38, u' ') + u"010325"_qs
                         + QString(18, u' ') + u"000000000000100"_qs + QString(175, u' ');
    Value items;
    QVERIFY(d.callMethod(u"ReadHalCom", std::array{Value(line)}, items));
    const QString t = items.text();
    QVERIFY2(t.startsWith(u"($KLIJENT,$DOKID,'ibank','"_qs) && t.endsWith(u")\r\n"_qs) && t.count(u"\r\n"_qs) == 1,
             qPrintable(t));
    QVERIFY2(t.contains(u",'credit','"_qs) && t.contains(u",'160-0000000123456-54','160',''"_qs)
                 && t.contains(u",'2025-03-01',1.00,'"_qs) && t.contains(u",'RSD','','2025-03-01','2025-03-01',"_qs),
             qPrintable(t));
    // FxClient's money out: the side from the benefit, the amount positive; an apostrophe doubled.
    QVERIFY(d.callMethod(u"ReadFxClient",
                         std::array{Value(u"<stmttrn><benefit>debit</benefit><trnamt>-12.50</trnamt>"
                                          "<purpose>O'Brien</purpose></stmttrn>"_qs)},
                         items));
    QVERIFY2(items.text().contains(u",'debit ',"_qs) && items.text().contains(u",null,12.50,'"_qs)
                 && items.text().contains(u"'O''Brien"_qs),
             qPrintable(items.text()));
    QVERIFY(d.callMethod(u"ReadSG", std::array{Value(u"<Stavke Duguje=\"1.500\" Potrazuje=\"0\"/>"_qs)}, items));
    QVERIFY(items.isNil());
}

void tst_Izvodi::numberChecks()
{
    TInpIzvod *w = open();
    QVERIFY(w);
    QVERIFY(markAccount(w, u"002"_qs));
    // The proposal follows the highest number of the account, imported or typed in the document
    // window (statement 43, not imported).
    QVERIFY(exec("insert into inp_izvod (kid, objekat, vd, broj, dokid, datum, sema) values "
                 "('001', '002', '300', '000041', '002300000041', '2025-03-01', 'HalCom');"
                 "insert into dokument (kid, objekat, vd, vid, broj, dokid, oj, datum, "
                 "entitet, sifra) values "
                 "('001', '002', '300', '0', '000043', '002300000043', '000', '2025-03-02', "
                 "'P', '');"));
    m_modal.act([](ModalRequest &r) {
        auto *d = qobject_cast<TInpIzvodLoad *>(r.dialog.data());
        QVERIFY(d);
        QCOMPARE(d->numberField()->getData().text().trimmed(), u"000044"_qs);
        QCOMPARE(d->dateField()->getData().date(), QDate::currentDate());
        // The account's schema is chosen.
        QCOMPARE(d->schemaList()->getData().text().trimmed(), u"HalCom"_qs);
        // A taken number is said first, even with no file: imported or typed.
        for (const char *taken : {"41", "43", "45"}) {
            d->numberField()->setText(QString::fromLatin1(taken));
            QTest::mouseClick(d->okButton(), Qt::LeftButton);
        }
        d->fileField()->setText(u"   "_qs);
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
        QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
    });
    for (int i = 0; i < 4; ++i)
        m_modal.answer(1);
    w->add();
    const QStringList boxes = m_modal.take();
    QCOMPARE(boxes, QStringList({u"Paznja|Broj naloga zauzet."_qs, u"Paznja|Broj naloga zauzet."_qs,
                                 u"Paznja|Fajl nije zadat."_qs, u"Paznja|Fajl nije zadat."_qs}));
    QVERIFY(execAsOwner(u"delete from dokument where kid='001' and dokid='002300000043'"_qs));
    // An empty file.
    QVERIFY(markAccount(w, u"002"_qs));
    importThrough(w, writeFile(u"prazan.txt"_qs, {}), u"HalCom"_qs, false, u"77"_qs);
    QCOMPARE(scalar(u"select count(*) from inp_izvod where kid='001' and broj='000077'"_qs), u"0"_qs);
}

void tst_Izvodi::calendarSetsTheDate()
{
    // The date picked in the calendar pop-up (its arrow clicked, a day on, Enter) is the
    // statement's; the dialog stays open for the import, and an item the file does not date
    // takes that date.
    TInpIzvod *w = open();
    QVERIFY(w);
    QVERIFY(markAccount(w, u"001"_qs));
    const QDate picked = QDate::currentDate().addDays(1);
    const QString path = writeFile(u"kalendar.xml"_qs,
                                   "<a><stmttrn><benefit>debit</benefit><trnamt>-12.00</trnamt></stmttrn></a>");
    m_modal.act([this, path, picked](ModalRequest &r) {
        auto *d = qobject_cast<TInpIzvodLoad *>(r.dialog.data());
        QVERIFY(d);
        d->numberField()->setText(u"930"_qs);
        // The pop-up's arrow at the picker's right edge.
        gui::TDatePicker *picker = d->dateField();
        QTest::mouseClick(d->windowHandle(), Qt::LeftButton, {},
                          picker->mapTo(d, QPoint(picker->width() - 6, picker->height() / 2)));
        QWidget *popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        QVERIFY(popup);
        QTest::keyClick(popup->windowHandle(), Qt::Key_Right);
        QTest::keyClick(popup->windowHandle(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(d->isVisible());
        QCOMPARE(d->dateField()->getData().date(), picked);
        d->schemaList()->setData(Value(u"FxClient"_qs), false);
        chooseFile(m_modal, path);
        QTest::mouseClick(d->fileButton(), Qt::LeftButton);
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    w->add();
    const QStringList boxes = m_modal.take();
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(u'\n')));
    QCOMPARE(scalar(u"select to_char(datum, 'YYYY-MM-DD') from inp_izvod where kid='001' and dokid='001300000930'"_qs),
             picked.toString(Qt::ISODate));
    QCOMPARE(scalar(u"select to_char(datum, 'YYYY-MM-DD') || ' ' || btrim(strana) || ' ' || iznos from inp_izvod_stav where kid='001' "
                    "and dokid='001300000930'"_qs),
             picked.toString(Qt::ISODate) + u" debit 12.00"_qs);
}

// The date is typed as digits into the part clicked, the file's path typed over the one before
// (which the narrow field mostly hides); a path that names no file is said in Serbian, and the
// schemas' layouts are a click away.
void tst_Izvodi::typedDateAndFileAreTaken()
{
    TInpIzvod *w = open();
    QVERIFY(w);
    QVERIFY(markAccount(w, u"001"_qs));
    const QString path =
        writeFile(u"otkucan.xml"_qs,
                  "<a><stmttrn><benefit>credit</benefit><trnamt>7.50</trnamt></stmttrn></a>");
    m_modal.act([this, path](ModalRequest &r) {
        auto *d = qobject_cast<TInpIzvodLoad *>(r.dialog.data());
        QVERIFY(d);
        QApplication::setActiveWindow(d);
        QVERIFY(QTest::qWaitForWindowActive(d));
        QWindow *win = d->windowHandle();
        const auto clickAt = [d, win](QWidget *control, QPoint at) {
            QTest::mouseClick(win, Qt::LeftButton, {}, control->mapTo(d, at));
        };
        const auto type = [win](const QString &text) {
            for (const QChar c : text)
                QTest::keyClick(win, c.toLatin1());
        };
        d->numberField()->setText(u"931"_qs);
        gui::TDatePicker *picker = d->dateField();
        const int mid = picker->height() / 2;
        clickAt(picker, QPoint(6, mid)); // the day
        type(u"05"_qs);
        clickAt(picker,
                QPoint(picker->fontMetrics().horizontalAdvance(u"00.0"_qs) + 3, mid)); // the month
        type(u"03"_qs);
        clickAt(picker, QPoint(picker->fontMetrics().horizontalAdvance(u"00.00.20"_qs) + 3,
                               mid)); // the year
        type(u"2025"_qs);
        QCOMPARE(picker->getData().date(), QDate(2025, 3, 5));
        d->schemaList()->setData(Value(u"FxClient"_qs), false);

        // A path typed after another is the only one; one that names no file is said so.
        gui::TEditString *file = d->fileField();
        clickAt(file, QPoint(file->width() - 4, file->height() / 2));
        type(path + u"/nema"_qs);
        m_modal.answer(1);
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
        clickAt(file, QPoint(file->width() - 4, file->height() / 2));
        type(path);
        QCOMPARE(file->getData().text().trimmed(), path);
        m_modal.answer(1);
        QTest::mouseClick(d->formatsButton(), Qt::LeftButton);
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    w->add();
    const QStringList boxes = m_modal.take();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes.at(0), u"Paznja|Fajl "_qs + path + u"/nema ne postoji."_qs);
    QVERIFY2(
        boxes.at(1).startsWith(u"Formati izvoda|FxClient (UTF-8), OfficeBank (UTF-16): XML"_qs),
        qPrintable(boxes.at(1)));
    QVERIFY2(boxes.at(1).contains(u"HalCom (kodna strana 852)"_qs), qPrintable(boxes.at(1)));
    QCOMPARE(
        scalar(
            u"select to_char(datum, 'YYYY-MM-DD') from inp_izvod where kid='001' and dokid='001300000931'"_qs),
        u"2025-03-05"_qs);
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
    QVERIFY(exec("insert into tekuci (entitet, id, tip, rn_banka, rn_racun, rn_kb, banka, csd, "
                 "dkonto, pkonto) values ('P', '00012', '0', '170', '4400', '06', '170', 'RSD', "
                 "'43500', '20400');"));
    const QString open1 = scalar(u"select otvoreno from izvod_otvoreni('001') where dokid='001200000001'"_qs);
    const QString open2 = scalar(u"select otvoreno from izvod_otvoreni('001') where dokid='001200000002'"_qs);
    QVERIFY2(!open1.isEmpty() && !open2.isEmpty(), "the demo invoices are open");
    const QString ref1 = m97(u"000001"_qs) + u"000001"_qs, ref2 = m97(u"000002"_qs) + u"000002"_qs;
    QString wrong = ref2;
    wrong[0] = wrong[0] == u'9' ? u'1' : u'9';
    const QString path =
        writeFile(u"uplate.xml"_qs,
                  fxStatement({
                      {u"credit"_qs, u"170-0000000004400-06"_qs, open1, u"97"_qs, ref1},
                      {u"debit"_qs, u"160-0000000123456-54"_qs, u"1500.00"_qs, u""_qs, u""_qs},
                      {u"credit"_qs, u"999-0000000000001-99"_qs, open2, u"97"_qs, ref2},
                      {u"credit"_qs, u"999-0000000000002-48"_qs, u"10.00"_qs, u"97"_qs, wrong},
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
    QVERIFY(exec("insert into tekuci (entitet, id, tip, rn_banka, rn_racun, rn_kb, banka, csd, "
                 "dkonto, pkonto) values ('P', '00014', '0', '999', '2', '48', '999', 'RSD', "
                 "'43500', '20400');"));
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

void tst_Izvodi::everyFormatPostsTheRightWayRound_data()
{
    QTest::addColumn<QString>("schema");
    QTest::addColumn<QString>("broj");
    int n = 800;
    for (const QString &schema : prenix::statementSchemas())
        QTest::newRow(qPrintable(schema)) << schema << QString::number(++n);
}

void tst_Izvodi::everyFormatPostsTheRightWayRound()
{
    // Partner 00101 (account 160-0000000123456-54: 20400 for what it pays us, 43500 for what we
    // pay it) pays 35,000.00 in; the firm pays it 48,000.50 out; the bank takes a fee of 150.50
    // with no counterpart, which the user books on 55300. By hand: the bank account 24100
    // goes down by 48,000.50 + 150.50 - 35,000.00 = 13,151.00, the customer's 20400 is credited
    // 35,000.00, the supplier's 43500 debited 48,000.50 (the payable falls), 55300 debited 150.50.
    QFETCH(QString, schema);
    QFETCH(QString, broj);
    const QString path = writeFile(schema + u".izv"_qs, bankFile(schema, {{true, u"160000000012345654"_qs, 3500000},
                                                                         {false, u"160000000012345654"_qs, 4800050},
                                                                         {false, QString(), 15050}}));
    TInpIzvod *w = open();
    QVERIFY(w);
    QVERIFY(markAccount(w, u"001"_qs));
    const QStringList seen = importThrough(w, path, schema, true, broj);
    QVERIFY2(seen.isEmpty(), qPrintable(seen.join(u'\n')));
    const QString dokid = u"001300"_qs + broj.rightJustified(6, u'0');
    const auto stored = [&dokid] {
        return scalar(u"select string_agg(btrim(strana) || ' ' || iznos || ' ' || coalesce(ent_konto, '-'), ', ' "
                      "order by dokstav) from inp_izvod_stav where kid='001' and dokid='%1'"_qs.arg(dokid));
    };
    QCOMPARE(stored(), u"credit 35000.00 20400, debit 48000.50 43500, debit 150.50 -"_qs);
    // The window shows money out as a positive debit.
    QCOMPARE(w->items()->rowCount(), 3);
    QCOMPARE(w->items()->cell(2, w->items()->colPos(u"zaduzenje"_qs)).number(), 48000.50);
    QCOMPARE(w->items()->cell(2, w->items()->colPos(u"odobrenje"_qs)).number(), 0.0);

    // The fee: marked, the account picked from the list as a user would (keys on the pop-up).
    w->itemGrid()->view()->setCurrentIndex(w->itemGrid()->model()->index(2, 0));
    QCoreApplication::processEvents();
    m_modal.act([](ModalRequest &r) {
        auto *pick = qobject_cast<TBrwSelect *>(r.dialog.data());
        QVERIFY(pick);
        const auto current = [pick] {
            return pick->view()->model()->index(pick->view()->currentIndex().row(), 0).data().toString().trimmed();
        };
        for (int i = 0; i < 200 && current() != u"55300"; ++i)
            QTest::keyClick(pick->windowHandle(), Qt::Key_Down);
        QCOMPARE(current(), u"55300"_qs);
        QTest::keyClick(pick->windowHandle(), Qt::Key_Return);
    });
    QTest::mouseClick(w->findChild<QWidget *>(u"IcoKonto"_qs), Qt::LeftButton);
    QStringList boxes = m_modal.take();
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(u'\n')));
    QCOMPARE(stored(), u"credit 35000.00 20400, debit 48000.50 43500, debit 150.50 55300"_qs);
    QVERIFY(w->items()->cell(3, w->items()->colPos(u"ok"_qs)).logical());

    m_modal.answer(2); // "Da"
    m_modal.answer(1); // "proknjižen"
    w->knjizi();
    boxes = m_modal.take();
    QVERIFY2(boxes.size() == 2 && boxes[1].contains(u"proknjižen"_qs), qPrintable(boxes.join(u'\n')));
    const auto net = [&dokid](const char *konto) {
        return scalar(u"select coalesce(sum(dug - pot), 0)::numeric(15,2)::text from gknjiga where kid='001' and "
                      "dokid='%1' and konto='%2'"_qs.arg(dokid, QLatin1String(konto)));
    };
    QCOMPARE(net("24100"), u"-13151.00"_qs);
    QCOMPARE(net("20400"), u"-35000.00"_qs);
    QCOMPARE(net("43500"), u"48000.50"_qs);
    QCOMPARE(net("55300"), u"150.50"_qs);
    QCOMPARE(scalar(u"select (sum(dug) = sum(pot))::text from gknjiga where kid='001' and dokid='%1'"_qs.arg(dokid)),
             u"true"_qs);
    // Every line of the document carries the statement's booking date, the fee's too.
    QCOMPARE(scalar(u"select string_agg(distinct to_char(datum, 'YYYY-MM-DD'), ',') from fpromet where kid='001' and dokid='%1'"_qs.arg(dokid)),
             u"2025-03-05"_qs);
}

void tst_Izvodi::feeAccountsRefused()
{
    // The server refuses an account for a matched item, a group account, an account kept by
    // counterparts, an unknown one, and any change on a posted statement; in its own words.
    TInpIzvod *w = open();
    QVERIFY(w);
    QVERIFY(markAccount(w, u"001"_qs));
    const QString path = writeFile(u"naknada.xml"_qs, bankFile(u"FxClient"_qs, {{true, u"160000000012345654"_qs, 100},
                                                                               {false, QString(), 200}}));
    QVERIFY(importThrough(w, path, u"FxClient"_qs, true, u"820"_qs).isEmpty());
    const auto refusal = [](const char *dokid, int dokstav, const char *konto) {
        Transaction tx;
        const auto r = tx.exec(QStringLiteral("select funkcije.izvod_stavka_konto('001', $1, $2, $3);"),
                               {QLatin1String(dokid), QString::number(dokstav), QLatin1String(konto)});
        return r ? QString() : r.error().message + u' ' + r.error().detail;
    };
    const struct
    {
        const char *dokid;
        int dokstav;
        const char *konto, *message;
    } cases[] = {
        {"001300000820", 1, "55300", "Stavka 1 ima komitenta"},
        {"001300000820", 2, "55", "Konto 55 nije analitički"},
        {"001300000820", 2, "43500", "Konto 43500 se vodi po komitentima"},
        {"001300000820", 2, "99999", "Konto 99999 ne postoji"},
        {"001300000820", 9, "55300", "Stavka 9 izvoda ne postoji"},
        {"001300000801", 3, "55300", "Izvod je već proknjižen"}, // posted above
    };
    for (const auto &c : cases) {
        const QString said = refusal(c.dokid, c.dokstav, c.konto);
        QVERIFY2(said.contains(QString::fromUtf8(c.message)), qPrintable(c.message + u" / "_qs + said));
    }
    QCOMPARE(scalar(u"select coalesce(ent_konto, '-') from inp_izvod_stav where kid='001' and dokid='001300000820' and "
                    "dokstav=2"_qs),
             u"-"_qs);
    QCOMPARE(scalar(u"select ent_konto from inp_izvod_stav where kid='001' and dokid='001300000801' and dokstav=3"_qs),
             u"55300"_qs);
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
