// The chart of accounts: a window per menu call, the search by the beginning of the code, an
// account added and corrected from the keyboard, and a code change that reaches the codebooks
// naming the account.
#include "modules/sifarnik/codebookwindow.h"
#include "modules/sifarnik/testsupport/codebooktest.h"

#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "gui/teditstring.h"

#include <QMenu>

using namespace zpv;
using namespace zpv::test;
using sifarnik::CodebookWindow;

class tst_Ravnik : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init() { startScript(m_modal); }
    void cleanup() { finishCase(m_modal); }
    void everyCallOpensAWindow();
    void search_data();
    void search();
    void addAndCorrect();
    void shortCodeCorrectedWithOrWithoutBlanks_data();
    void shortCodeCorrectedWithOrWithoutBlanks();
    void codeChangeReachesReferences();
    void namedAccountIsNotDeleted();
    void accountReachesModelsKindsAndYears_data();
    void accountReachesModelsKindsAndYears();
    void screenshot();

private:
    CodebookWindow *openAndSearch(const QString &text = {})
    {
        return test::openAndSearch(u"RAVNIK"_qs, u"TRavnik"_qs, text);
    }

    TestDatabase m_db;
    ScriptedModalService m_modal;
};

void tst_Ravnik::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
}

void tst_Ravnik::everyCallOpensAWindow()
{
    auto *first = openCodebook(u"RAVNIK"_qs, u"TRavnik"_qs);
    auto *second = openCodebook(u"RAVNIK"_qs, u"TRavnik"_qs);
    QVERIFY(first && second && first != second);
    QCOMPARE(openCount<CodebookWindow>(u"TRavnik"_qs), 2);
    QCOMPARE(second->windowTitle(), u"Sifarnik Kontnog plana"_qs);
    QCOMPARE(second->dataSet().rowCount(), 0);
    QVERIFY(second->actionMenu()->actions().isEmpty());
}

void tst_Ravnik::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("codes");
    // The code by its beginning only; the name anywhere, without accents or case.
    QTest::newRow("code prefix") << "241" << QStringList{"24100"};
    QTest::newRow("class prefix") << "47" << QStringList{"47", "47000", "47100", "47900"};
    QTest::newRow("name") << "zemljiste" << QStringList{"02000"};
    QTest::newRow("quote") << "O'Brien" << QStringList{};
    QTest::newRow("underscore is no wildcard") << "2_100" << QStringList{};
}

void tst_Ravnik::search()
{
    QFETCH(QString, text);
    QFETCH(QStringList, codes);
    CodebookWindow *w = openAndSearch(text);
    QVERIFY(w);
    QCOMPARE(columnTexts(w, 1), codes);
}

void tst_Ravnik::addAndCorrect()
{
    CodebookWindow *w = openAndSearch(u"99"_qs);
    QVERIFY(w);
    // Letters typed into the code are refused.
    answerDialog(m_modal,
                 {{u"strSifra"_qs, u"9a99x10"_qs},
                  {u"strNaziv"_qs, u"Probni konto"_qs},
                  {u"arrTip"_qs, u"P"_qs},
                  {u"qryEntitet"_qs, u"P"_qs}},
                 true, [](modina2::TDialogEdit *d) {
                     QCOMPARE(d->windowTitle(), u"Konto:[UNOS]"_qs);
                     QCOMPARE(fieldText(d, u"arrTip"_qs), u"D - Dugovni"_qs);
                     QCOMPARE(fieldText(d, u"qryEntitet"_qs), u"N Bez analitike"_qs);
                 });
    gridKey(w->grid()->view(), Qt::Key_Return);
    QCOMPARE(scalar(u"select naziv||tip||entitet from ravnik where sifra='99910'"_qs),
             u"Probni kontoPP"_qs);
    QCOMPARE(w->currentKey().text().trimmed(), u"99910"_qs);

    answerDialog(m_modal, {{u"strNaziv"_qs, u"Probni konto 2"_qs}, {u"arrTip"_qs, u"D"_qs}}, true,
                 [](modina2::TDialogEdit *d) {
                     QCOMPARE(d->windowTitle(), u"Konto:[ISPRAVKA]"_qs);
                     QCOMPARE(fieldText(d, u"strSifra"_qs), u"99910"_qs);
                 });
    gridKey(w->grid()->view(), Qt::Key_Insert);
    QCOMPARE(scalar(u"select naziv||tip from ravnik where sifra='99910'"_qs),
             u"Probni konto 2D"_qs);
}

// A code shorter than its column is stored padded; the grid hands it padded, a script may hand
// it bare. Both find the row: a key compared as text would open the dialog over blanks.
void tst_Ravnik::shortCodeCorrectedWithOrWithoutBlanks_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("bare") << "47";
    QTest::newRow("padded") << "47   ";
}

void tst_Ravnik::shortCodeCorrectedWithOrWithoutBlanks()
{
    QFETCH(QString, key);
    QString code, name;
    answerDialog(m_modal, {}, true, [&](modina2::TDialogEdit *d) {
        code = fieldText(d, u"strSifra"_qs);
        name = fieldText(d, u"strNaziv"_qs).trimmed();
    });
    const Result<Value> r =
        callByName(u"RAVNIK"_qs, u"RAVNIKEDIT"_qs, ValueList{{}, {}, Value(u"U"_qs), Value(key)});
    QVERIFY(r.ok());
    QVERIFY(!r.value().isNil()); // the record as shown; the edit function writes nothing
    QCOMPARE(code, u"47   "_qs);
    QCOMPARE(name, u"Obaveze za PDV"_qs);
}

void tst_Ravnik::codeChangeReachesReferences()
{
    exec(u"insert into ravnik (sifra, naziv) values ('02310', 'Oprema 2');"
         u"insert into sredstva_grupa (sifra, naziv, kto) values"
         u" ('099', 'Probna', '02310');"
         u"insert into tekuci (entitet, id, tip, dkonto) values"
         u" ('I', '001', '0', '02310');"_qs);
    CodebookWindow *w = openAndSearch(u"0231"_qs);
    QVERIFY(w);
    QVERIFY(changeCode(m_modal, w, u"02310"_qs, u"02320"_qs));
    QCOMPARE(scalar(u"select count(*) from ravnik where sifra='02320'"_qs), u"1"_qs);
    QCOMPARE(scalar(u"select kto from sredstva_grupa where sifra='099'"_qs), u"02320"_qs);
    QCOMPARE(scalar(u"select count(*) from tekuci where dkonto='02320'"_qs), u"1"_qs);
    QCOMPARE(scalar(u"select count(*) from tekuci where dkonto='02310'"_qs), u"0"_qs);
}

void tst_Ravnik::namedAccountIsNotDeleted()
{
    CodebookWindow *w = openAndSearch(u"24100"_qs);
    QVERIFY(w);
    QCOMPARE(w->dataSet().rowCount(), 1);
    m_modal.answer(2); // "Da"
    m_modal.answer(1); // the database layer's box
    gridKey(w->grid()->view(), Qt::Key_Delete);
    QCOMPARE(m_modal.seen().first().text, u"Obrisati Konto [24100] Tekući (poslovni) računi ?"_qs);
    QVERIFY(m_modal.seen().last().text.contains(u"se koristi"_qs));
    QCOMPARE(scalar(u"select count(*) from ravnik where sifra='24100'"_qs), u"1"_qs);
    QCOMPARE(w->dataSet().rowCount(), 1);
}

// A row of a posting model, a document kind or a year's table that names an account keeps the
// account from being deleted and follows its code when it changes.
void tst_Ravnik::accountReachesModelsKindsAndYears_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("code");
    QTest::newRow("posting model") << "ktomodel" << "02510";
    QTest::newRow("document kind") << "vd_vid" << "02520";
    QTest::newRow("documents of the year") << "posl2025.dokument" << "02530";
    QTest::newRow("ledger of the year") << "posl2025.gknjiga" << "02540";
    QTest::newRow("financial lines of the year") << "posl2025.fpromet" << "02550";
    QTest::newRow("VAT rows of the year") << "posl2025.pdvnalog" << "02560";
}

void tst_Ravnik::accountReachesModelsKindsAndYears()
{
    QFETCH(QString, table);
    QFETCH(QString, code);
    const auto db = m_db.connection();
    const QString changed = code.left(4) + u'9';
    const auto count = [&](const QString &konto) {
        return scalar(u"select count(*) from "_qs + table + u" where konto='"_qs + konto + u'\'');
    };
    QVERIFY(db->query(u"insert into ravnik (sifra, naziv) values ('"_qs + code + u"', 'Probni')"_qs).ok());
    // Naming the account on a row, posted or not, is the fixture's: it writes as the owner.
    QVERIFY(m_db.execAsOwner(u"update "_qs + table + u" set konto='"_qs + code + u"' where ctid = (select ctid from "_qs
                             + table + u" limit 1)"_qs));
    QCOMPARE(count(code), u"1"_qs);
    const auto refused = db->query(u"delete from ravnik where sifra='"_qs + code + u'\'');
    QVERIFY(!refused.ok());
    QVERIFY2(refused.error().detail.contains(u"se koristi"_qs), qPrintable(refused.error().detail));
    QCOMPARE(scalar(u"select count(*) from ravnik where sifra='"_qs + code + u'\''), u"1"_qs);
    QVERIFY(db->query(u"update ravnik set sifra='"_qs + changed + u"' where sifra='"_qs + code + u'\'').ok());
    QCOMPARE(count(code), u"0"_qs);
    QCOMPARE(count(changed), u"1"_qs);
}

void tst_Ravnik::screenshot()
{
    CodebookWindow *w = openAndSearch();
    QVERIFY(w);
    QVERIFY(w->dataSet().rowCount() > 50);
    QVERIFY(clickRow(w->grid(), u"24100"_qs));
    saveScreenshot(w, u"ravnik"_qs);
}

QTEST_MAIN(tst_Ravnik)
#include "tst_ravnik.moc"
