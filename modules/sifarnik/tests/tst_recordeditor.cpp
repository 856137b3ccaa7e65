// The record editor over a correction's row: the row is read with its values bound, a row not
// found leaves the insert values, and a refused read is shown once and opens no dialog (one
// over blanks would save them over the row).
#include "modules/sifarnik/recordeditor.h"
#include "modules/sifarnik/testsupport/codebooktest.h"

#include "platform/dyn.h"

using namespace zpv;
using namespace zpv::test;

namespace {

// Two rows to find; the second's name has a quote.
const QString kRows =
    u"select * from (values ('01'::text, 'Alfa'::text), ('02', 'O''Brien d.o.o.')) r(sifra, naziv)"
    " where sifra = $1 or naziv = $1"_qs;

sifarnik::RecordSpec spec()
{
    sifarnik::RecordSpec s;
    s.titleLead = u"Probe:["_qs;
    s.fields = {sifarnik::textField(u"strSifra"_qs, u"Sifra"_qs, 2),
                sifarnik::textField(u"strNaziv"_qs, u"Naziv"_qs, 20)};
    return s;
}

} // namespace

class tst_RecordEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_db.open(), qPrintable(m_db.error()));
        QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
    }
    void init() { startScript(m_modal); }
    void cleanup() { finishCase(m_modal); }

    void correctionShowsTheBoundRow_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("by code") << "01"
                                 << "01"
                                 << "Alfa";
        QTest::newRow("a quote stays text") << "O'Brien d.o.o."
                                            << "02"
                                            << "O'Brien d.o.o.";
        QTest::newRow("statement text stays text") << "x' or '1'='1"
                                                   << ""
                                                   << "";
        QTest::newRow("no such row") << "03"
                                     << ""
                                     << "";
    }
    void correctionShowsTheBoundRow()
    {
        QFETCH(QString, key);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QString shownCode, shownName, title;
        answerDialog(m_modal, {}, true, [&](modina2::TDialogEdit *d) {
            title = d->windowTitle();
            shownCode = fieldText(d, u"strSifra"_qs).trimmed();
            shownName = fieldText(d, u"strNaziv"_qs).trimmed();
        });
        const Value record = sifarnik::editRecord(spec(), sifarnik::EditMode::Correct, kRows, {key},
                                                  nullptr, nullptr);
        QCOMPARE(title, u"Probe:[ISPRAVKA]"_qs);
        QCOMPARE(shownCode, code);
        QCOMPARE(shownName, name);
        QCOMPARE(member(record, u"Naziv").text().trimmed(), name);
    }

    void refusedReadOpensNoDialog()
    {
        BoxRecorder boxes;
        setModalService(&boxes);
        const Value record =
            sifarnik::editRecord(spec(), sifarnik::EditMode::Correct,
                                 u"select sifra, naziv from nema_takve_tabele where sifra = $1"_qs,
                                 {u"01"_qs}, nullptr, nullptr);
        QVERIFY(record.isNil());
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.failures().size(), 1); // the box, unscripted; no dialog ran
        QVERIFY2(boxes.boxes.first().startsWith(u"Greška|"_qs) &&
                     boxes.boxes.first().contains(u"nema_takve_tabele"_qs),
                 qPrintable(boxes.boxes.join(u'\n')));
        setModalService(&m_modal);
    }

private:
    TestDatabase m_db;
    ScriptedModalService m_modal;
};

QTEST_MAIN(tst_RecordEditor)
#include "tst_recordeditor.moc"
