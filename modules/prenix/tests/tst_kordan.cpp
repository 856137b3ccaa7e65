// The typed CSV document export against the server: the window opened from its menu row lists
// the posted, not yet exported documents of the enabled kinds; "Izvezi" writes the records of
// the kinds' stored datasets (golden bytes in code page 852) and marks only the documents
// written, after the file is safe; a kind without a definition is neither written nor marked.
#include "modules/prenix/export/kordanformat.h"
#include "modules/prenix/export/texpkordan.h"

#include "db/pgquery.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpgtable.h"
#include "gui/arkon/codepage.h"
#include "gui/tdate.h"
#include "modules/sifarnik/testsupport/codebooktest.h"
#include "platform/globals.h"
#include "platform/testsupport/modaltest.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace zpv;
using namespace zpv::test;
using zpv::prenix::TExpKordan;

class tst_Kordan : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void columnSpecification();
    void writtenAsGoldenAndMarked();
    void cancelledWritesAndMarksNothing();
    void failedLinesNeitherWrittenNorMarked();

private:
    TExpKordan *open();

    TestDatabase m_db;
    BoxRecorder m_modal;
    QTemporaryDir m_dir;
};

void tst_Kordan::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
    QVERIFY(exec(
        "insert into qquery (sifra, upit, kolone) values "
        "('TST_HQ', 'select d.broj, d.datum, d.stt, d.oid, 7::numeric as iznos, 7.5::numeric as "
        "cena, "
        "''Reč \"x\"''::text as tekst, true as ok, null::date as prazan, 3 as id from dokument d "
        "where d.kid=$KLIJENT and d.objekat=$OBJEKAT and d.vd=$VD @FILTER', "
        "'broj;iznos:\"999.99\";\r\ncena:5;tekst'),"
        "('TST_BQ', 'select n as rbroj, ''Čaj; zeleni''::text as naziv, n*1.25 as kol, ''x'' as "
        "sel, true as stt "
        "from generate_series(1,2) n where $DOKID<>'''' and ''@TABELA''=''rpromet'' order by n', "
        "'rbroj;kol:\"9,999.999\"');"
        "insert into qform (sifra, ds) values ('TST_H', 'TST_HQ'), ('TST_B', 'TST_BQ');"
        "update vd set hdrform='TST_H', bdyform='TST_B' where sifra='200';"
        "insert into vd_export (sifra, status) values ('226', true), ('100', false) on conflict "
        "(sifra) do update set status=excluded.status;"
        "update vd set hdrform=null where sifra='226';"));
}

void tst_Kordan::init()
{
    m_modal = BoxRecorder();
    setModalService(&m_modal);
    QVERIFY(exec("update dokument set nalog='' where kid='001';"));
}

void tst_Kordan::cleanup()
{
    finishCase(m_modal);
}

TExpKordan *tst_Kordan::open()
{
    auto *w = openByName<TExpKordan>(u"PRENIX"_qs, scalar(u"select interfejs from meniji where sifra=3804"_qs),
                                     u"TExpKordan"_qs);
    if (w) {
        w->fromField()->setData(Value(QDate(2025, 1, 1)));
        w->toField()->setData(Value(QDate(2025, 12, 31)));
        w->search();
    }
    return w;
}

void tst_Kordan::columnSpecification()
{
    const prenix::ColumnList c = prenix::colTranslate(u" broj;iznos:\"999,999.99\";\r\nnaziv:24;x:1+ "_qs);
    QCOMPARE(c.names, QStringList({u"broj"_qs, u"iznos"_qs, u"naziv"_qs, u"x"_qs}));
    QVERIFY(c.values[0].isNil());
    QCOMPARE(c.values[1].text(), u"999,999.99"_qs);
    QCOMPARE(c.values[2].number(), 24.0);
    QCOMPARE(prenix::recordValue(Value(7), u"IZNOS"_qs, c), u"7.00"_qs);
    QCOMPARE(prenix::recordValue(Value(7.125), u"naziv"_qs, c), u"7.125"_qs);
    QCOMPARE(prenix::recordValue(Value(QDate()), u"d"_qs, c), QString());
    QCOMPARE(prenix::closeRecords(u"HV;a;;\r\nHN;b;\r\n"_qs), u"HV;a;\r\nHN;b\r\n"_qs);
}

void tst_Kordan::writtenAsGoldenAndMarked()
{
    TExpKordan *w = open();
    QVERIFY(w);
    // The posted invoice and the kind without a definition; not the disabled kind nor drafts.
    const QString listed = scalar(u"select string_agg(dokid, ',' order by rac_datum, dokid) from dokument where kid='001' "
                                  "and stt='K' and vd in ('200', '226') and rac_datum between '2025-01-01' and '2025-12-31'"_qs);
    QCOMPARE(w->documents()->rowCount(), int(listed.split(u',').size()));
    const QString datum = scalar(u"select to_char(datum, 'yyyymmdd') from dokument where kid='001' and dokid='001200000001'"_qs);
    const QString path = m_dir.filePath(u"izvoz.CSV"_qs);
    chooseFile(m_modal, path);
    QTest::mouseClick(w->exportButton(), Qt::LeftButton);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString expected = u"HN;klijent;objekat;vd;broj;datum;iznos;cena;tekst;ok;prazan\r\n"
                                         "HT;C;C;C;C;D;N;N;C;L;D\r\n"
                                         "HV;001;001;200;000001;"_qs + datum + u";7.00;7.5;Reč 'x';True;\r\n"
                                         "BN;klijent;objekat;vd;broj;rbroj;naziv;kol;stt\r\n"
                                         "BT;C;C;C;C;N;C;N;L\r\n"
                                         "BV;001;001;200;000001;1;Čaj; zeleni;1.250;True\r\n"
                                         "BV;001;001;200;000001;2;Čaj; zeleni;2.500;True\r\n"_qs;
    const QByteArray golden = toCodePage(expected, 852);
    const QByteArray bytes = f.readAll();
    QVERIFY2(bytes == golden, bytes.constData());
    // Only the document written is marked; the list then keeps the others.
    QCOMPARE(scalar(u"select string_agg(dokid, ',' order by dokid) from dokument where kid='001' and nalog='SCV'"_qs),
             u"001200000001"_qs);
    QCOMPARE(w->documents()->rowCount(), int(listed.split(u',').size()) - 1);
    // "Poslati" and a search: the exported one is listed again.
    w->sentBox()->setChecked(true);
    w->search();
    QCOMPARE(w->documents()->rowCount(), int(listed.split(u',').size()));
}

void tst_Kordan::cancelledWritesAndMarksNothing()
{
    TExpKordan *w = open();
    QVERIFY(w);
    chooseFile(m_modal, QString());
    w->izvezi();
    QCOMPARE(scalar(u"select count(*) from dokument where nalog='SCV'"_qs), u"0"_qs);
    // A name without the extension gets it.
    const QString path = m_dir.filePath(u"bez"_qs);
    chooseFile(m_modal, path);
    w->izvezi();
    QVERIFY(QFile::exists(path + u".csv"_qs));
    saveScreenshot(w, u"prenix_kordan"_qs);
}

void tst_Kordan::failedLinesNeitherWrittenNorMarked()
{
    // The lines of the invoice cannot be read: the server's words are shown, the document's
    // header is not in the file and the document stays unsent.
    QVERIFY(exec("update qquery set upit = replace(upit, 'from generate_series(1,2) n', "
                 "'from nema_tabele n') where sifra='TST_BQ';"));
    TExpKordan *w = open();
    QVERIFY(w);
    const int listed = w->documents()->rowCount();
    const QString path = m_dir.filePath(u"greska.csv"_qs);
    m_modal.answer(1); // the refusal, before the file is asked for
    chooseFile(m_modal, path);
    QTest::mouseClick(w->exportButton(), Qt::LeftButton);
    const QStringList boxes = m_modal.take();
    QVERIFY(exec("update qquery set upit = replace(upit, 'from nema_tabele n', "
                 "'from generate_series(1,2) n') where sifra='TST_BQ';"));
    QVERIFY2(boxes.size() == 1 && boxes[0].contains(u"Dokument 001200000001 nije izvezen."_qs)
                 && boxes[0].contains(u"nema_tabele"_qs),
             qPrintable(boxes.join(u'\n')));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(!f.readAll().contains("HV;001;001;200;000001;"));
    QCOMPARE(scalar(u"select count(*) from dokument where kid='001' and nalog='SCV'"_qs), u"0"_qs);
    w->search();
    QCOMPARE(w->documents()->rowCount(), listed);
}

QTEST_MAIN(tst_Kordan)
#include "tst_kordan.moc"
