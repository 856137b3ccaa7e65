// The contracts' side of the server and the contract document's text: service counted by the
// server, deductions numbered per firm, the RTF escaping and filling read back by an outside
// RTF reader, and the attacks of a plain session on another firm's deductions.

#include "modules/radnici/rtftext.h"
#include "modules/radnici/tradniciugovorrtf.h"
#include "modules/radnici/ugovoridialogs.h"
#include "modules/radnici/ugovorisql.h"

#include "db/testsupport/serverattacks.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "gui/arkon/codepage.h"
#include "gui/arkon/tquery.h"
#include "platform/testsupport/outsideprogram.h"

#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

using namespace zpv;
using zpv::test::ServerAttack;

namespace {

// What an outside reader (unrtf) makes of an RTF text, as plain text.
QString readBack(const QString &rtf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"ugovor.rtf"_qs);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    // RTF is 7-bit text: everything beyond ASCII travels as its escapes.
    f.write(rtf.toLatin1());
    f.close();
    const test::ProgramRun run = test::runProgram(u"unrtf"_qs, {u"--html"_qs, path});
    if (!run.ok)
        return u"<unrtf: "_qs + run.error + u'>';
    QTextDocument html;
    html.setHtml(QString::fromUtf8(run.out));
    return html.toPlainText();
}

} // namespace

class tst_UgovoriServer : public QObject
{
    Q_OBJECT

private:
    test::TestDatabase m_db;

    Result<ResultPtr> run(const QString &sql) { return m_db.connection()->query(sql); }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_db.open(), qPrintable(m_db.error())); }

    // Years, months and days between two dates, both days worked; no period counts as none.
    void serviceCounted_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("service");
        QTest::newRow("a calendar year") << "2020-01-01" << "2020-12-31" << "{1,0,0}";
        QTest::newRow("to the day before") << "2020-03-01" << "2022-02-28" << "{2,0,0}";
        // To 28 February 2022 is 7 years and 10 months; 28 February itself is the day.
        QTest::newRow("by the calendar, not the start month's days") << "2014-04-28" << "2022-02-28" << "{7,10,1}";
        QTest::newRow("a month of 31 days") << "2024-01-01" << "2024-01-31" << "{0,1,0}";
        QTest::newRow("the start's day the month lacks") << "2023-01-31" << "2023-03-30" << "{0,2,0}";
        QTest::newRow("leap day") << "2020-02-29" << "2021-03-01" << "{1,0,2}";
        QTest::newRow("same day") << "2022-01-01" << "2022-01-01" << "{0,0,1}";
        QTest::newRow("reversed") << "2022-01-01" << "2021-01-01" << "{0,0,0}";
        QTest::newRow("no end") << "2022-01-01" << "" << "{0,0,0}";
    }
    void serviceCounted()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, service);
        QCOMPARE(m_db.scalar(u"select zar_staz('"_qs + from + u"', '"_qs + to + u"')::text"_qs),
                 service);
    }

    // The dialog's statement adds this contract's own time by the calendar to the service before
    // it, 30 days making a month: two years of this contract and 5 y 10 m 3 d before make
    // 7 y 10 m 3 d; 20 days and 11 m 15 d before make 1 y 0 m 5 d.
    void serviceAtTermination_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("service");
        QTest::newRow("two years") << QDate(2020, 3, 1) << QDate(2022, 2, 28) << "5/10/3" << "7/10/3";
        QTest::newRow("days carried") << QDate(2022, 1, 10) << QDate(2022, 1, 29) << "0/11/15" << "1/0/5";
        QTest::newRow("nothing before") << QDate(2014, 4, 28) << QDate(2022, 2, 28) << "0/0/0" << "7/10/1";
    }
    void serviceAtTermination()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, before);
        QFETCH(QString, service);
        const auto r = m_db.connection()->query(
            radnici::sql::serviceAtTermination.join(u"\r\n"),
            {from.toString(Qt::ISODate), to.toString(Qt::ISODate), before.section(u'/', 0, 0),
             before.section(u'/', 1, 1), before.section(u'/', 2, 2)});
        QVERIFY2(r, qPrintable(r ? QString() : r.error().message));
        QCOMPARE((*r)->rawText(0, 0) + u'/' + (*r)->rawText(0, 1) + u'/' + (*r)->rawText(0, 2), service);
    }

    void engagement_data()
    {
        QTest::addColumn<double>("hours");
        QTest::addColumn<int>("percent");
        QTest::newRow("full") << 40.0 << 100;
        QTest::newRow("half") << 20.0 << 50;
        QTest::newRow("half up") << 35.0 << 88;
        QTest::newRow("none") << 0.0 << 0;
        QTest::newRow("most") << 99.0 << 248;
    }
    void engagement()
    {
        QFETCH(double, hours);
        QFETCH(int, percent);
        QCOMPARE(radnici::engagement(hours), percent);
    }

    // Deductions are numbered by the database within their firm.
    void deductionsNumberedPerFirm()
    {
        QVERIFY(run(u"insert into radnici_obustave (klijent, radnik, naziv) values ('001', '00003', 'A'), "
                    u"('001', '00003', 'B'), ('002', '00001', 'C')"_qs).ok());
        QCOMPARE(m_db.scalar(u"select string_agg(klijent||':'||broj, ',' order by klijent, broj) "
                             u"from radnici_obustave "
                             u"where naziv in ('A', 'B', 'C')"_qs),
                 u"001:000004,001:000005,002:000002"_qs);
        QVERIFY(run(u"delete from radnici_obustave where naziv in ('A', 'B', 'C')"_qs).ok());
    }

    // The contract's own fields of the template, by term, hours and pay basis.
    void contractTerms_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("fields");
        QTest::newRow("indefinite, full time, coefficient")
            << "zas_ugovor_tip='N', zas_cas=40, fix_neto_tip='K', ras_datum=null"
            << "neodređeno|počev od 01.03.2020||punim|8|cene rada za pripadajuci mesec";
        QTest::newRow("fixed term, hourly")
            << "zas_ugovor_tip='O', zas_cas=39, fix_neto_tip='C', fix_neto_iznos=450, ras_datum='2021-12-31'"
            << "određeno|u trajanju od 01.03.2020|do 31.12.2021|nepunim|7|od 450 (RSD) po casu";
        QTest::newRow("annex, monthly")
            << "zas_ugovor_tip='A', zas_cas=41, fix_neto_tip='M', fix_neto_iznos=85000, ras_datum='2021-12-31'"
            << "određeno|u trajanju od 01.03.2020|do 31.12.2021|nepunim|8|od 85000 (RSD)  za mesec";
        QTest::newRow("fixed term without an end, other basis")
            << "zas_ugovor_tip='O', zas_cas=20, fix_neto_tip='X', ras_datum=null"
            << "određeno|u trajanju od 01.03.2020||nepunim|4|";
    }
    void contractTerms()
    {
        QFETCH(QString, change);
        QFETCH(QString, fields);
        QVERIFY(run(u"update radnici_ugovori set zas_stupa='2020-03-01', "_qs + change
                    + u" where klijent='001' and broj='000001'"_qs).ok());
        const auto r = m_db.connection()->query(
            u"select concat_ws('|', ugo_tip, ugo_od, coalesce(ugo_do, ''), "
            u"ugo_vreme, ugo_casdan, ugo_cena) from ("_qs +
                radnici::sql::contractFields.join(u"\r\n") + u") f"_qs,
            {u"001"_qs, u"000001"_qs});
        QVERIFY2(r, qPrintable(r ? QString() : r.error().message));
        QCOMPARE(r.value()->rawText(0, 0), fields);
    }

    // Characters of the document's code page as \'hh, others as \uN?, RTF's own marks escaped.
    void escaped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("codePage");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("serbian in 1250") << u"Čačak đž"_qs << 1250 << u"\\'c8a\\'e8ak \\'f0\\'9e"_qs;
        QTest::newRow("marks") << u"{a}\\b"_qs << 1250 << u"\\{a\\}\\\\b"_qs;
        QTest::newRow("beyond the page") << u"Жш"_qs << 1250 << u"\\u1046?\\u1096?"_qs;
        QTest::newRow("serbian in 1252") << u"ćé"_qs << 1252 << u"\\u263?\\'e9"_qs;
    }
    void escaped()
    {
        QFETCH(QString, text);
        QFETCH(int, codePage);
        QFETCH(QString, escaped);
        QCOMPARE(rtfEscape(text, codePage), escaped);
    }

    // A template filled with Serbian letters, braces and backslashes in the values reads back
    // in an outside reader with every character as it was; numbers and dates go in as they
    // read, texts trimmed.
    void templateFilledAndReadBack()
    {
        const auto r = run(u"select ' Đorđe {Đoka} ' as rad_ime, 'Šćepanović\\Ćirić' as rad_prezime, "
                           u"'$UGO_CASDAN' as rad_roditelj, 'ČĆĐŠŽ čćđšž DŽ dž LJ lj NJ nj' as rad_mesto, "
                           u"40/5 as ugo_casdan, date '1981-03-15' as rad_rodjen, null::text as ugo_do"_qs);
        QVERIFY(r);
        const QString filled = radnici::fillContractTemplate(
            u"{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0 Arial;}}\\f0 Ime: $RAD_IME $RAD_PREZIME\\par "
            u"Roditelj: $RAD_RODITELJ\\par Mesto: $RAD_MESTO\\par "
            u"Sati: $UGO_CASDAN, ro\\'f0en $RAD_RODJEN$UGO_DO.\\par}"_qs,
            *r.value());
        QVERIFY2(filled.contains(u"Ime: \\'d0or\\'f0e \\{\\'d0oka\\} \\'8a\\'e6epanovi\\'e6\\\\\\'c6iri\\'e6\\par"_qs),
                 qPrintable(filled));
        QVERIFY2(filled.contains(u"Sati: 8, ro\\'f0en 15.03.1981.\\par"_qs), qPrintable(filled));
        const QString text = readBack(filled);
        QVERIFY2(text.contains(u"Ime: Đorđe {Đoka} Šćepanović\\Ćirić"_qs), qPrintable(text));
        QVERIFY2(text.contains(u"Sati: 8, rođen 15.03.1981."_qs), qPrintable(text));
        QVERIFY2(text.contains(u"Mesto: ČĆĐŠŽ čćđšž DŽ dž LJ lj NJ nj"_qs), qPrintable(text));
        // A value is never filled again: a placeholder inside it stays as typed.
        QVERIFY2(text.contains(u"Roditelj: $UGO_CASDAN"_qs), qPrintable(text));
    }

    // The seeded template: shown by the project's reader and by the outside one alike.
    void seededTemplateReads()
    {
        const QString rtf = m_db.scalar(u"select sadrzaj from zarade_dok where sifra='001'"_qs);
        QCOMPARE(radnici::rtfCodePage(rtf), 1250);
        QTextDocument doc;
        radnici::readRtf(rtf, &doc);
        const QString text = doc.toPlainText();
        QVERIFY2(text.startsWith(u"UGOVOR O RADU\n"_qs), qPrintable(text));
        QVERIFY2(text.contains(u"Zaključen između:"_qs), qPrintable(text));
        QVERIFY2(text.contains(u"Član 3."_qs), qPrintable(text));
        QVERIFY2(text.contains(u"$UGO_CASNED časova nedeljno"_qs), qPrintable(text));
        QVERIFY(!text.contains(u"Times New Roman"_qs));
        QVERIFY2(readBack(rtf).contains(u"Zaključen između:"_qs), qPrintable(readBack(rtf)));
        // Written out again and read once more, the text and its marks stay.
        const QString again = radnici::writeRtf(&doc, 1250);
        QTextDocument second;
        radnici::readRtf(again, &second);
        QCOMPARE(second.toPlainText(), text);
        QCOMPARE(second.begin().blockFormat().alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        QVERIFY(second.begin().begin().fragment().charFormat().fontWeight() >= QFont::Bold);
        QVERIFY2(readBack(again).contains(u"Na sva pitanja koja nisu uređena"_qs), qPrintable(readBack(again)));
    }

    void attacks()
    {
        using A = ServerAttack;
        const int outsiders = A::NoLogin | A::Komerc;
        const QString deductions = u"select md5(string_agg(o::text, ',' order by o.oid)) from root.radnici_obustave o"_qs;
        const QList<ServerAttack> rows = {
            {"another firm's deductions", outsiders, A::Read,
             "select count(*) from radnici_obustave where klijent='002'", "", "", ""},
            {"another firm's deduction changed", outsiders, A::Write,
             "update radnici_obustave set iznos=1 where klijent='002'", deductions, "",
             "select bool_and(iznos=1) from radnici_obustave where klijent='002'"},
            {"deduction written for another firm", outsiders, A::Write,
             "insert into radnici_obustave (klijent, radnik, naziv) values ('002', '00001', 'Napad')", deductions,
             "", "select count(*) = 1 from radnici_obustave where naziv='Napad'"},
        };
        const QStringList faults = test::runServerAttacks(m_db, rows);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

QTEST_MAIN(tst_UgovoriServer)
#include "tst_ugovoriserver.moc"
