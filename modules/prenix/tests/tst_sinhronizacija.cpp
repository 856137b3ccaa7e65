// Catalogue synchronisation and the billing dataset against the server: the stored rule run
// with the catalogue's code, a rule failing half-way or running past its time-out leaving the
// items as they were, the rule kept to administrators; the dataset of a firm's documents by
// object, kind, delivery date and status.
#include "db/pgquery.h"
#include "db/testsupport/serverattacks.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "gui/arkon/ttype.h"
#include "modules/sifarnik/testsupport/codebooktest.h"
#include "platform/functionregistry.h"
#include "platform/globals.h"
#include "platform/settingsstore.h"
#include "platform/testsupport/modaltest.h"
#include "platform/testsupport/settingscope.h"

#include <QTest>

using namespace zpv;
using namespace zpv::test;

class tst_Sinhronizacija : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void withoutRule_data();
    void withoutRule();
    void ruleRunWithTheCatalogue();
    void ruleFailingHalfWayChangesNothing_data();
    void ruleFailingHalfWayChangesNothing();
    void ruleIsTheAdministrators();
    void billingDataset();

private:
    QStringList sync(const Value &code, int answers);
    QString names() const { return scalar(u"select md5(string_agg(sifra||naziv, ',' order by sifra)) from artikli where maska='000002'"_qs); }

    TestDatabase m_db;
    BoxRecorder m_modal;
};

void tst_Sinhronizacija::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
}

void tst_Sinhronizacija::init()
{
    m_modal = BoxRecorder();
    setModalService(&m_modal);
}

void tst_Sinhronizacija::cleanup()
{
    finishCase(m_modal);
}

QStringList tst_Sinhronizacija::sync(const Value &code, int answers)
{
    for (int i = 0; i < answers; ++i)
        m_modal.answer(i == 0 ? 2 : 1);
    const Value args[] = {code};
    const Result<Value> r = callByName(u"PRENIX"_qs, u"INPTARVELARTIKLI"_qs, args);
    if (!r.ok())
        qWarning("%s", qPrintable(r.error().message));
    return m_modal.take();
}

void tst_Sinhronizacija::withoutRule_data()
{
    QTest::addColumn<Value>("code");
    QTest::addColumn<QString>("box");
    QTest::newRow("no argument") << Value() << u"Upozorenje|Za sifarnik  nema definisanog pravila uvoza artikal"_qs;
    QTest::newRow("unknown catalogue") << Value(u"999999"_qs)
                                       << u"Upozorenje|Za sifarnik 999999 nema definisanog pravila uvoza artikal"_qs;
    QTest::newRow("catalogue without a rule") << Value(u"000001"_qs)
                                              << u"Upozorenje|Za sifarnik 000001 nema definisanog pravila uvoza artikal"_qs;
}

void tst_Sinhronizacija::withoutRule()
{
    QFETCH(Value, code);
    QFETCH(QString, box);
    m_modal.answer(1);
    const Value args[] = {code};
    QVERIFY(callByName(u"PRENIX"_qs, u"INPTARVELARTIKLI"_qs, args).ok());
    QCOMPARE(m_modal.take(), QStringList{box});
}

void tst_Sinhronizacija::ruleRunWithTheCatalogue()
{
    QVERIFY(
        exec("update artikli_msk set query = 'update artikli set naziv = upper(naziv) "
             "where maska=$MASKA and sifra=''000001''; update artikli set naziv = naziv || ''-'' "
             "where maska=''@MASKA'' and sifra=''000002'';' where sifra='000002';"));
    const QString before = scalar(u"select naziv from artikli where maska='000002' and sifra='000001'"_qs);
    // "Ne": nothing runs.
    m_modal.answer(1);
    const Value args[] = {Value(u"000002"_qs)};
    QVERIFY(callByName(u"PRENIX"_qs, u"INPTARVELARTIKLI"_qs, args).ok());
    QCOMPARE(m_modal.take(), QStringList{u"Paznja|Sinhronizovati sifarnik [000002] Veleprodaja ?"_qs});
    QCOMPARE(scalar(u"select naziv from artikli where maska='000002' and sifra='000001'"_qs), before);
    const QStringList boxes = sync(Value(u"000002"_qs), 2);
    QVERIFY2(boxes.size() == 2, qPrintable(boxes.join(u'\n')));
    QCOMPARE(boxes,
             QStringList({u"Paznja|Sinhronizovati sifarnik [000002] Veleprodaja ?"_qs,
                          u"Obavestenje|Sihronizacija sifarnika spesno izvedena"_qs}));
    QCOMPARE(scalar(u"select naziv from artikli where maska='000002' and sifra='000001'"_qs), before.toUpper());
    QVERIFY(scalar(u"select naziv from artikli where maska='000002' and sifra='000002'"_qs).endsWith(u'-'));
    // The other catalogue's item of the same code is not the rule's.
    QVERIFY(scalar(u"select naziv from artikli where maska='000001' and sifra='000001'"_qs)
            != scalar(u"select upper(naziv) from artikli where maska='000001' and sifra='000001'"_qs));
}

void tst_Sinhronizacija::ruleFailingHalfWayChangesNothing_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("serverSays");
    QTest::newRow("second statement fails")
        << u"update artikli set naziv = ''X'' where maska=$MASKA; select 1/0;"_qs << u"division by zero"_qs;
    QTest::newRow("past the time-out")
        << u"update artikli set naziv = ''Y'' where maska=$MASKA; select pg_sleep(3);"_qs << u"statement timeout"_qs;
}

void tst_Sinhronizacija::ruleFailingHalfWayChangesNothing()
{
    QFETCH(QString, rule);
    QFETCH(QString, serverSays);
    const auto syncOn = test::changeSetting(u"artikli.sinhronizacija"_qs, u"1"_qs);
    QVERIFY(exec(u"update artikli_msk set query = '%1' where sifra='000002';"_qs.arg(rule)));
    const QString before = names();
    const QStringList boxes = sync(Value(u"000002"_qs), 3);
    QCOMPARE(boxes.size(), 3);
    QVERIFY2(boxes[1].contains(serverSays), qPrintable(boxes[1]));
    QCOMPARE(boxes[2], u"Paznja|Greska pri sihronizaciji artikala"_qs);
    QCOMPARE(names(), before);
}

void tst_Sinhronizacija::ruleIsTheAdministrators()
{
    using A = ServerAttack;
    const QList<ServerAttack> attacks = {
        {"a catalogue's import rule changed", A::NoLogin | A::Komerc, A::Write,
         "update root.artikli_msk set query = 'delete from root.artikli' where sifra = '000002'",
         "select coalesce(md5(string_agg(coalesce(query, ''), ',' order by sifra)), '') from root.artikli_msk", "",
         "select query = 'delete from root.artikli' from root.artikli_msk where sifra = '000002'"},
    };
    const QStringList faults = runServerAttacks(m_db, attacks);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void tst_Sinhronizacija::billingDataset()
{
    QVERIFY(exec("insert into dokument (kid, objekat, vd, vid, broj, dokid, entitet, sifra, datum, "
                 "otp_datum, stt, dug) values "
                 "('001', '001', '200', '2', '900002', '001200900002', 'P', '00102', '2025-03-01', "
                 "'2025-03-10', 'K', 20),"
                 "('001', '001', '200', '2', '900001', '001200900001', 'P', '00101', '2025-03-01', "
                 "'2025-03-10', 'K', 10),"
                 "('001', '001', '200', '2', '900003', '001200900003', 'P', '00101', '2025-03-01', "
                 "'2025-03-10', 'N', 30),"
                 "('001', '001', '200', '2', '900004', '001200900004', 'P', '00101', '2025-03-01', "
                 "'2025-03-11', 'K', 40);"));
    const Value args[] = {Value(u"001"_qs), Value(u"001"_qs), Value(u"200"_qs), Value(QDate(2025, 3, 10)), Value(u"K"_qs)};
    const Result<Value> r = callByName(u"PRENIX"_qs, u"EXPOBRACUN"_qs, args);
    QVERIFY(r.ok());
    const QStringList lines = r->text().split(u"\r\n"_qs);
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[0], u"<?xml version=\"1.0\" encoding=\"utf-8\"?>"_qs);
    QCOMPARE(lines[1], u"<DATASET>"_qs);
    QVERIFY2(lines[2].startsWith(u"<OBRACUN dokid=\"001200900001\""_qs), qPrintable(lines[2]));
    QVERIFY2(lines[2].contains(u"<IZNOS valuta=\"RSD\">10.00</IZNOS>"_qs), qPrintable(lines[2]));
    QVERIFY2(lines[3].startsWith(u"<OBRACUN dokid=\"001200900002\""_qs), qPrintable(lines[3]));
    QCOMPARE(lines[4], u"</DATASET>"_qs);
    // The counterpart's name comes escaped by the server.
    QVERIFY(lines[2].contains(u"<KOMITENT entitet=\"P\" sifra=\"00101\">"_qs));
    // Nothing matching: the declaration and an empty dataset.
    const Value none[] = {Value(u"001"_qs), Value(u"001"_qs), Value(u"200"_qs), Value(QDate(2025, 3, 12)), Value(u"K"_qs)};
    QCOMPARE(callByName(u"PRENIX"_qs, u"EXPOBRACUN"_qs, none)->text(),
             u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<DATASET>\r\n</DATASET>"_qs);
}

QTEST_MAIN(tst_Sinhronizacija)
#include "tst_sinhronizacija.moc"
