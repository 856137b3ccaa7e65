// The statement builders over the demo year: the formula expansion and its refusals, the three
// statements checked against the ledger, last year's values, and the rows kept whole when a
// build fails.
#include "modules/obrasci/izrada.h"
#include "modules/obrasci/obrazac.h"

#include "modules/obrasci/testsupport/obrascitest.h"
#include "modules/sifarnik/testsupport/codebooktest.h"

#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "platform/globals.h"
#include "platform/script/script.h"
#include "platform/testsupport/modaltest.h"

#include "report/reportengine.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

using namespace zpv;
using namespace zpv::test;
using namespace zpv::obrasci;

namespace {

// A position list of {kind, formula} pairs as the builders hold them.
Value positions(std::initializer_list<std::pair<const char *, const char *>> items)
{
    Value list = Value::array();
    for (const auto &[kind, formula] : items)
        list.arrayPtr()->push_back(Value::list(QString::fromLatin1(kind), QString(),
                                               QString::fromLatin1(formula), 0, 0, QString(),
                                               QString()));
    return list;
}

// Ledger rows of no document, which only posting's owner writes: a fixture's, as the superuser.
bool ledgerRows(const TestDatabase &db, const QString &sql)
{
    const auto su = db.connectAsSuperuser();
    if (!su)
        return false;
    const ExecOutcome r =
        su->exec(u"set search_path to public, root, funkcije, posl2025;"_qs + sql, false);
    if (!r.ok)
        qWarning("%s: %s", qPrintable(sql), qPrintable(r.message + u' ' + r.detail));
    return r.ok;
}

// A form's positions: code, current and previous amount.
QString formRows(const QString &dokId)
{
    return rows(
        u"select aop, tekuca, prethodna from zpromet where kid='001' and dokid='%1' order by aop"_qs
            .arg(dokId));
}

// A position by its form code.
double byCode(const QString &dokId, const char *grupa)
{
    return scalar(u"select tekuca from zpromet where kid='001' and dokid='%1' and grupa='%2'"_qs
                      .arg(dokId, QString::fromLatin1(grupa)))
        .toDouble();
}

double value(const QString &dokId, int aop, const char *column = "tekuca")
{
    return scalar(u"select %1 from zpromet where kid='001' and dokid='%2' and aop=%3"_qs
                      .arg(QString::fromLatin1(column), dokId)
                      .arg(aop))
        .toDouble();
}

// Puts a statement template back as it was.
bool setTemplate(const QString &code, const QString &text)
{
    TQuery q(u"update postavke set sadrzaj = $S where sifra=$C;"_qs);
    q.setParam(u"S", text);
    q.setParam(u"C", code);
    return exec(q.result());
}

// A position by its form code, of any firm.
double code(const QString &firm, const QString &dokId, const QString &grupa)
{
    return scalar(u"select coalesce(sum(tekuca), -1) from zpromet where kid='%1' and dokid='%2' and grupa='%3'"_qs
                      .arg(firm, dokId, grupa))
        .toDouble();
}

// Every check of the form over a built balance sheet and income statement.
void filingChecks(const QString &firm, const QString &bs, const QString &bu)
{
    const QString faults = filingFaults(firm, bs, bu);
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
}

const QString kBs = u"000901000001"_qs;
const QString kBu = u"000902000001"_qs;
const QString kAn = u"000903000001"_qs;

} // namespace

class tst_Obrasci : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void expansion_data();
    void expansion();
    void refusedTemplates_data();
    void refusedTemplates();
    void evaluationText();
    void templateRecords();
    void balanceSheetBalances();
    void balanceSheetPrinted();
    void positionsAreTheirAccounts();
    void incomeStatementIsTheResult();
    void annexColumns();
    void previousYearAndRebuild();
    void missingDocument();
    void cyclicTemplateRefused();
    void failureLeavesTheOldStatement();
    void thousands();
    void ledgers_data();
    void ledgers();
    void refusedBalances();
    void documentKinds();

private:
    QString build(Vrsta v, const QString &dokId);
    // Each D/P position of a statement's template against its accounts summed from gknjiga.
    void checkAccountPositions(const QString &code, const QString &dokId, int firstBase,
                               int secondBase);

    TestDatabase m_db;
    BoxRecorder m_modal;
};

void tst_Obrasci::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QVERIFY2(m_db.allowScratchTables(), qPrintable(m_db.error()));
    QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
    // The statement documents of the demo year, closing on the last day of the year.
    for (const auto &[vd, id] : {std::pair{"901", kBs}, {"902", kBu}, {"903", kAn}})
        QVERIFY(exec(u"insert into dokument (kid, objekat, vd, vid, broj, dokid, datum, rac_datum, stt) "
                     u"values ('001', '000', '%1', '0', '000001', '%2', '2025-12-31', '2025-12-31', 'U')"_qs
                         .arg(QString::fromLatin1(vd), id)));
}

void tst_Obrasci::init()
{
    startScript(m_modal);
    m_modal.take();
}

void tst_Obrasci::cleanup()
{
    setModalService(nullptr);
}

// Runs a builder as the documents' scripts do and answers its box.
QString tst_Obrasci::build(Vrsta v, const QString &dokId)
{
    m_modal.take();
    buildStatement(v, u"001"_qs, dokId);
    return m_modal.take().join(u'\n');
}

void tst_Obrasci::expansion_data()
{
    QTest::addColumn<Value>("list");
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("expanded");
    const Value worked = positions({{"D", ""}, {"D", ""}, {"*", "A001+A002"}, {"*", "A003-A001"}});
    QTest::newRow("no reference") << positions({{"*", "1000+25"}}) << 1 << 0 << "1000+25";
    QTest::newRow("account positions stay") << worked << 3 << 0 << "A001+A002";
    QTest::newRow("worked example") << worked << 4 << 0
                                    << "IIF((A001+A002)>0,(A001+A002),0)-A001";
    QTest::newRow("two levels")
        << positions({{"D", ""}, {"*", "A001"}, {"*", "A002*2"}, {"*", "A003+1"}}) << 4 << 0
        << "IIF((IIF((A001)>0,(A001),0)*2)>0,(IIF((A001)>0,(A001),0)*2),0)+1";
    QTest::newRow("liabilities") << positions({{"P", ""}, {"P", ""}, {"*", " A101+A102 "}}) << 3
                                 << 100 << " A101+A102 ";
    QTest::newRow("heading stays a reference")
        << positions({{"X", "A202"}, {"*", "A201"}}) << 2 << 200 << "A201";
}

void tst_Obrasci::expansion()
{
    QFETCH(Value, list);
    QFETCH(int, place);
    QFETCH(int, base);
    QFETCH(QString, expanded);
    const Result<QString> r = expandFormula(list, place, base);
    QVERIFY2(r.ok(), qPrintable(r.error().message));
    QCOMPARE(*r, expanded);
}

void tst_Obrasci::refusedTemplates_data()
{
    QTest::addColumn<Value>("list");
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("place"); // 0: the whole list as RAZVOJNIZA expands it
    QTest::newRow("cycle") << positions({{"D", ""}, {"*", "A003"}, {"*", "A002+A001"}}) << 0
                           << "Obrazac ima kruznu referencu: A002 -> A003 -> A002." << 0;
    QTest::newRow("own position") << positions({{"*", "A001+1"}}) << 0
                                  << "Obrazac ima kruznu referencu: A001 -> A001." << 0;
    QTest::newRow("outside the list") << positions({{"*", "A005"}}) << 0
                                      << "Pozicija A001 upucuje na nepostojecu poziciju \"A005\"." << 0;
    QTest::newRow("other side of the balance sheet") << positions({{"*", "A001"}}) << 100
                                                     << "Pozicija A101 upucuje na nepostojecu poziciju \"A001\"." << 0;
    QTest::newRow("not three digits") << positions({{"*", "A1+2"}}) << 0
                                      << "Pozicija A001 upucuje na nepostojecu poziciju \"A1+2\"." << 0;
    QTest::newRow("A at the end") << positions({{"*", "1+A"}}) << 0
                                  << "Pozicija A001 upucuje na nepostojecu poziciju \"A\"." << 0;
    // Each level at least doubles the text: a chain of twenty expanded from its end is refused
    // by its depth, three references a level by the length long before.
    Value deep = positions({{"D", ""}});
    for (int i = 2; i <= 20; ++i)
        deep.arrayPtr()->push_back(Value::list(u"*"_qs, QString(),
                                               QStringLiteral("A%1+1").arg(i - 1, 3, 10, QChar(u'0')),
                                               0, 0, QString(), QString()));
    QTest::newRow("too deep") << deep << 0
                              << "Formula pozicije A020 je ugnjezdena dublje od 12 nivoa." << 20;
    Value wide = positions({{"D", ""}});
    for (int i = 2; i <= 20; ++i)
        wide.arrayPtr()->push_back(Value::list(u"*"_qs, QString(),
                                               QStringLiteral("A%1+A%1+A%1").arg(i - 1, 3, 10, QChar(u'0')),
                                               0, 0, QString(), QString()));
    QTest::newRow("too long") << wide << 0 << "Razvijena formula pozicije A008 je preduga." << 0;
}

void tst_Obrasci::refusedTemplates()
{
    QFETCH(Value, list);
    QFETCH(int, base);
    QFETCH(QString, message);
    QFETCH(int, place);
    if (place > 0) {
        const Result<QString> r = expandFormula(list, place, base);
        QVERIFY(!r.ok());
        QCOMPARE(r.error().message, message);
        return;
    }
    Value formulas = Value::array();
    for (int i = 0; i < list.size(); ++i)
        formulas.arrayPtr()->push_back(list.at(i).at(2));
    const Result<void> r = expandList(list, base);
    QVERIFY(!r.ok());
    QCOMPARE(r.error().message, message);
    // RAZVOJNIZA by name leaves the list as it was and says why.
    const Value args[] = {list, base};
    for (int i = 0; i < list.size(); ++i)
        (*list.at(i).arrayPtr())[2] = formulas.at(i);
    QVERIFY(callByName(u"OBRASCI"_qs, u"RAZVOJNIZA"_qs, args).ok());
    for (int i = 0; i < list.size(); ++i)
        QCOMPARE(list.at(i).at(2).text(), formulas.at(i).text());
    QCOMPARE(m_modal.take(), QStringList{u"Greška|"_qs + message});
}

void tst_Obrasci::evaluationText()
{
    const struct
    {
        const char *formula, *list;
        int base;
        const char *text;
    } cases[] = {
        {"A007", "aAopAkt", 0, "aAopAkt[007,5]"},
        {"A103", "aAopPas", 100, "aAopPas[003,5]"},
        {"A215", "aAop", 200, "aAop[015,5]"},
        {"A612", "aAop", 600, "aAop[012,5]"},
        {"IIF((A001+A002)>0,(A001+A002),0)-A001", "aAopAkt", 0,
         "IIF((aAopAkt[001,5]+aAopAkt[002,5])>0,(aAopAkt[001,5]+aAopAkt[002,5]),0)-aAopAkt[001,5]"},
        {"KTOSUM(\"5 6\",\"N\")", "aAopPas", 100, "KTOSUM(\"5 6\",\"N\")"},
    };
    for (const auto &c : cases)
        QCOMPARE(obrasci::evaluationText(QString::fromLatin1(c.formula), QString::fromLatin1(c.list),
                                         c.base),
                 QString::fromLatin1(c.text));
}

void tst_Obrasci::templateRecords()
{
    // Assets by a first "0"; the annex's nine elements; a short entry refuses the template.
    const QString bs = u"[OBRAZAC]\np1=001;K;C;0001;Prva;D\np2=101;K2;C2;0401;Druga;P\n"
                       u"p3=002;;A001;0002;Zbir;*\n[DRUGO]\nx=1\n"_qs;
    Result<Obrazac> o = readTemplate(bs, Vrsta::BilansStanja);
    QVERIFY(o.ok());
    QCOMPARE(o->first.size(), 2);
    QCOMPARE(o->second.size(), 1);
    QCOMPARE(element(o->second.at(0), 1), u"P"_qs);
    QCOMPARE(element(o->second.at(0), 7), u"Druga"_qs);
    o = readTemplate(u"[OBRAZAC]\np1=001;K;C;9001;Ime;D;U;S\n"_qs, Vrsta::Aneks);
    QVERIFY(o.ok());
    QCOMPARE(o->first.at(0).size(), 9);
    QCOMPARE(element(o->first.at(0), 6), u"U"_qs);
    QCOMPARE(element(o->first.at(0), 9), u"Ime"_qs);
    o = readTemplate(u"[OBRAZAC]\np1=001;K;C;9001;Ime;D\n"_qs, Vrsta::Aneks);
    QVERIFY(!o.ok());
    QCOMPARE(o.error().message, u"Obrazac \"aneks\", stavka p1: ima 6 polja, potrebno je 8."_qs);
    o = readTemplate(QString(), Vrsta::BilansUspeha);
    QVERIFY(o.ok());
    QCOMPARE(o->first.size(), 0);
}

// Every account position of a template against the test's own sums of gknjiga, in thousands:
// the balance sheet's by three-digit account, debit balances for "D" and credit balances for
// "P" (the year's result added to 0410 or 0414), the income statement's net per position,
// nothing below zero. The rounding rule moves a position by one thousand at most.
void tst_Obrasci::checkAccountPositions(const QString &code, const QString &dokId, int firstBase,
                                        int secondBase)
{
    const QString ini = scalar(u"select sadrzaj from postavke where sifra='"_qs + code + u"'"_qs);
    static const QRegularExpression entry(
        u"^p\\d+=(\\d+);LEFT\\(CKONTO,3\\);CK \\$ \"([0-9 ]+)\";([^;]*);[^;]*;([DP])"_qs,
        QRegularExpression::MultilineOption);
    const double year = scalar(u"select round(sum(pot-dug)/1000) from gknjiga where kid='001' "
                               u"and left(konto,1) in ('5','6','7')"_qs).toDouble();
    int first = 0, second = 0, checked = 0, moved = 0;
    for (const QString &line : ini.split(u'\n')) {
        if (!line.startsWith(u'p'))
            continue;
        const bool inSecond = secondBase > 0 && !line.section(u'=', 1).startsWith(u'0');
        const int aop = inSecond ? secondBase + ++second : firstBase + ++first;
        const QRegularExpressionMatch m = entry.match(line);
        if (!m.hasMatch())
            continue;
        const QString accounts = u"'{"_qs + m.captured(2).split(u' ').join(u',') + u"}'"_qs;
        const QString sign = m.captured(4) == u"D" ? u"dug-pot"_qs : u"pot-dug"_qs;
        const QString period = u"kid='001' and datum between '2025-01-01' and '2025-12-31' "
                               u"and left(konto,3) = any(%1::text[])"_qs.arg(accounts);
        double expected = scalar(
            secondBase > 0
                ? u"select round(coalesce(sum(greatest(b,0)),0)/1000) from (select sum(%1) as b from gknjiga "
                  u"where %2 group by left(konto,3)) g"_qs.arg(sign, period)
                : u"select greatest(round(coalesce(sum(%1),0)/1000), 0) from gknjiga where %2"_qs.arg(sign, period))
                              .toDouble();
        if (m.captured(3) == u"0410")
            expected += std::max(year, 0.0);
        if (m.captured(3) == u"0414")
            expected += std::max(-year, 0.0);
        const double got = value(dokId, aop);
        QVERIFY2(qAbs(got - expected) <= 1,
                 qPrintable(u"%1 position %2: %3, the ledger gives %4"_qs.arg(code).arg(aop).arg(got).arg(expected)));
        moved += got != expected;
        ++checked;
    }
    QVERIFY(checked > (secondBase > 0 ? 80 : 35));
    QVERIFY2(moved <= 3, qPrintable(u"%1 positions moved by the rounding"_qs.arg(moved)));
}

// The demo year: both statements pass every check of the form; the year's loss is 0414 and the
// income statement's 1056, the ledger's result in thousands: 23 thousand before the demo's
// service invoice of 30.12.2024 entered on 02.01.2025, whose cost of 10,000.00 (a whole ten
// thousands, so it leaves the rounding as it was) makes it 33.
void tst_Obrasci::balanceSheetBalances()
{
    QCOMPARE(build(Vrsta::BilansStanja, kBs),
             u"Paznja|Bilans stanja uspesno kreiran zakljucno sa 31.12.2025"_qs);
    QCOMPARE(build(Vrsta::BilansUspeha, kBu),
             u"Paznja|Bilans uspeha uspesno kreiran zakljucno sa 31.12.2025"_qs);
    QCOMPARE(scalar(u"select sum(dug-pot) from gknjiga where kid='001'"_qs), u"0"_qs);
    QVERIFY(byCode(kBs, "0059") > 500);
    filingChecks(u"001"_qs, kBs, kBu);
    const double result = scalar(u"select round(sum(pot-dug)/1000) from gknjiga where kid='001' "
                                 u"and left(konto,1) in ('5','6','7')"_qs).toDouble();
    QCOMPARE(result, -33.0);
    QCOMPARE(byCode(kBs, "0414"), 33.0);
    QCOMPARE(byCode(kBs, "0410"), 0.0);
}

// The built balance sheet through its report definition into a PDF, read back as text.
void tst_Obrasci::balanceSheetPrinted()
{
    build(Vrsta::BilansStanja, kBs);
    report::ReportEngine e;
    e.setConnection(m_db.connection());
    const QString def = scalar(u"select sadrzaj from vd_report where sifra='BILANS_STANJA'"_qs);
    auto loaded = e.loadDefinition(def.toUtf8());
    QVERIFY2(loaded.ok(), qPrintable(loaded.error().message));
    e.setParamValue(u"KLIJENT"_qs, u"001"_qs);
    e.setParamValue(u"DOKID"_qs, kBs);
    e.setParamValue(u"POSLSHEMA"_qs, u"posl2025"_qs);
    const QString dir = qEnvironmentVariable("ZPV_SCREENSHOT_DIR", QDir::tempPath());
    QDir().mkpath(dir);
    const QString path = dir + u"/bilans_stanja.pdf"_qs;
    auto saved = e.saveToPdf(path, false);
    QVERIFY2(saved.ok(), qPrintable(saved.error().message + u' ' + saved.error().detail));
    QProcess pdf;
    pdf.start(u"pdftotext"_qs, {u"-layout"_qs, path, u"-"_qs});
    QVERIFY(pdf.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdf.readAllStandardOutput());
    QVERIFY2(text.contains(u"BILANS STANJA na dan 31.12.2025"_qs), qPrintable(text));
    const QString aktiva = QString::number(byCode(kBs, "0059"));
    QVERIFY2(QRegularExpression(u"D. UKUPNA AKTIVA.*\\s0059\\s+"_qs + aktiva + u"\\s"_qs).match(text).hasMatch(),
             qPrintable(text));
    QVERIFY2(QRegularExpression(u"E. UKUPNA PASIVA.*\\s0456\\s+"_qs + aktiva + u"\\s"_qs).match(text).hasMatch(),
             qPrintable(text));
    QVERIFY(text.contains(u"AKTIVA"_qs) && text.contains(u"PASIVA"_qs));
}

void tst_Obrasci::positionsAreTheirAccounts()
{
    build(Vrsta::BilansStanja, kBs);
    checkAccountPositions(u"bs"_qs, kBs, 0, 100);
    build(Vrsta::BilansUspeha, kBu);
    checkAccountPositions(u"bu"_qs, kBu, 200, 0);
}

void tst_Obrasci::incomeStatementIsTheResult()
{
    QCOMPARE(build(Vrsta::BilansUspeha, kBu),
             u"Paznja|Bilans uspeha uspesno kreiran zakljucno sa 31.12.2025"_qs);
    // The net result is the ledger's, in thousands, exactly.
    const double result = scalar(u"select round(sum(pot-dug)/1000) from gknjiga where kid='001' and left(konto,1) in ('5','6','7')"_qs).toDouble();
    QCOMPARE(byCode(kBu, "1055") - byCode(kBu, "1056"), result);
    QCOMPARE(byCode(kBu, "1056"), 33.0);
    // Operating revenue: goods sold 8,805.54 (60) and services 157,876.00 (61).
    QCOMPARE(byCode(kBu, "1002") + byCode(kBu, "1005"), 167.0);
}

void tst_Obrasci::annexColumns()
{
    QCOMPARE(
        build(Vrsta::Aneks, kAn),
        u"Paznja|Dodatni racunovodstveni aneks uspesno kreiran zakljucno sa 31.12.2025\r\n"
        u"To je stariji obrazac statističkog aneksa, a ne tekući statistički izveštaj (9001-9136)."_qs);
    QCOMPARE(scalar(u"select min(aop)||'-'||max(aop) from zpromet where dokid='%1'"_qs.arg(kAn)), u"601-626"_qs);
    // Goods: opening plus turnover, as a balance; the sum of the stock groups.
    const double roba = scalar(u"select round(sum(dug-pot)/1000) from gknjiga where kid='001' and left(konto,2)='13'"_qs).toDouble();
    QCOMPARE(value(kAn, 612), roba);
    QCOMPARE(value(kAn, 615), value(kAn, 609) + value(kAn, 610) + value(kAn, 611) + value(kAn, 612)
                                  + value(kAn, 613) + value(kAn, 614));
    // Opening counts only rows of 1 January: a receipt dated then is opening, not turnover.
    QVERIFY(ledgerRows(
        m_db, u"insert into gknjiga (kid, dokid, konto, rac_datum, datum, dug, pot) values "
              u"('001', '%1', '02300', '2025-01-01', '2025-01-01', 120000, 0), "
              u"('001', '%1', '02300', '2025-06-30', '2025-06-30', 30000, 0), "
              u"('001', '%1', '02300', '2025-07-01', '2025-07-01', 0, 10000)"_qs.arg(kAn)));
    build(Vrsta::Aneks, kAn);
    QCOMPARE(value(kAn, 605), 120.0);
    QCOMPARE(value(kAn, 606), 30.0);
    QCOMPARE(value(kAn, 607), 10.0);
    QCOMPARE(value(kAn, 608), 140.0);
    QVERIFY(exec(u"delete from gknjiga where dokid='%1'"_qs.arg(kAn)));
}

void tst_Obrasci::previousYearAndRebuild()
{
    // Two statements of the same place and kind last year: the later one counts. Its rows go
    // to the position of the same form code and caption: a row of last year's older template
    // whose code now means something else (0410 was the loss), or that no longer exists
    // (0464), is skipped and named.
    QVERIFY(exec(
        u"insert into posl2024.dokument (kid, objekat, vd, vid, broj, dokid, datum, rac_datum, "
        u"stt) values "
        u"('001', '000', '901', '0', '000001', '000901000001', '2024-12-31', '2024-12-31', 'U'), "
        u"('001', '000', '901', '0', '000002', '000901000002', '2024-12-31', '2024-12-31', 'U'), "
        u"('001', '001', '901', '0', '000003', '001901000003', '2024-12-31', '2024-12-31', 'U')"_qs));
    QVERIFY(exec(u"insert into posl2024.zpromet (kid, dokid, datum, aop, grupa, naziv, prethodna, tekuca) values "
                 u"('001', '000901000001', '2024-12-31', 1, '0001', 'A. UPISANI A NEUPLAĆENI KAPITAL', 0, 999), "
                 u"('001', '000901000002', '2024-12-31', 34, '0034', '3. Roba', 0, 12), "
                 u"('001', '000901000002', '2024-12-31', 40, '0040', 'Roba', 0, 13), "
                 u"('001', '000901000002', '2024-12-31', 102, '0402', 'I. Osnovni kapital', 0, 40), "
                 u"('001', '000901000002', '2024-12-31', 110, '0410', 'IX. GUBITAK TEKUĆE GODINE', 0, 7), "
                 u"('001', '000901000002', '2024-12-31', 125, '0464', 'Đ. UKUPNA PASIVA', 0, 5), "
                 u"('001', '001901000003', '2024-12-31', 34, '0034', '3. Roba', 0, 777)"_qs));
    const QString box = build(Vrsta::BilansStanja, kBs);
    QCOMPARE(box, u"Paznja|Bilans stanja uspesno kreiran zakljucno sa 31.12.2025\r\n"
                  u"Pozicije prethodne godine kojih nema u obrascu nisu prenete: 0040, 0410, 0464"_qs);
    QCOMPARE(value(kBs, 34, "prethodna"), 12.0);
    QCOMPARE(value(kBs, 40, "prethodna"), 0.0);
    QCOMPARE(value(kBs, 102, "prethodna"), 40.0);
    QCOMPARE(value(kBs, 110, "prethodna"), 0.0);
    QCOMPARE(value(kBs, 1, "prethodna"), 0.0);
    // Built again: one set of rows, assets 0001 to 0060 at 1 to 60, liabilities 0401 to 0457
    // at 101 to 157.
    build(Vrsta::BilansStanja, kBs);
    QCOMPARE(scalar(u"select count(*)||':'||min(aop)||':'||max(aop) from zpromet where dokid='%1' and aop<100 and grupa::int=aop"_qs.arg(kBs)),
             u"60:1:60"_qs);
    QCOMPARE(scalar(u"select count(*)||':'||min(aop)||':'||max(aop) from zpromet where dokid='%1' and aop>100 and grupa::int=aop+300"_qs.arg(kBs)),
             u"57:101:157"_qs);
    QVERIFY(exec(u"delete from posl2024.zpromet; delete from posl2024.dokument where vd='901'"_qs));
}

void tst_Obrasci::missingDocument()
{
    build(Vrsta::BilansStanja, kBs);
    const QString before = formRows(kBs);
    QCOMPARE(build(Vrsta::BilansStanja, u"000901999999"_qs), u"Paznja|Dokument ne postoji."_qs);
    QCOMPARE(scalar(u"select count(*) from zpromet where dokid='000901999999'"_qs), u"0"_qs);
    QCOMPARE(formRows(kBs), before);
}

void tst_Obrasci::cyclicTemplateRefused()
{
    build(Vrsta::BilansUspeha, kBu);
    const QString before = formRows(kBu);
    const QString saved = scalar(u"select sadrzaj from postavke where sifra='bu'"_qs);
    QVERIFY(exec(u"update postavke set sadrzaj = '[OBRAZAC]\np1=001;LEFT(CKONTO,3);CK $ \"600\";1;Prihod;P\n"
                 u"p2=002;;A203+A201;2;Zbir;*\np3=003;;A202-1;3;Razlika;*\n' where sifra='bu'"_qs));
    QCOMPARE(build(Vrsta::BilansUspeha, kBu),
             u"Greška|Obrazac nije kreiran: Obrazac ima kruznu referencu: A202 -> A203 -> A202."_qs);
    QCOMPARE(formRows(kBu), before);
    // A condition the evaluator refuses: named by its position, nothing written.
    QVERIFY(exec(u"update postavke set sadrzaj = '[OBRAZAC]\np1=001;LEFT(CKONTO,3);NEPOZNATA(CK);1;Prihod;P\n' where sifra='bu'"_qs));
    const QString refused = build(Vrsta::BilansUspeha, kBu);
    QVERIFY2(refused.startsWith(u"Greška|Obrazac nije kreiran: pozicija 201: "_qs), qPrintable(refused));
    QCOMPARE(formRows(kBu), before);
    QVERIFY(setTemplate(u"bu"_qs, saved));
}

void tst_Obrasci::failureLeavesTheOldStatement()
{
    build(Vrsta::BilansStanja, kBs);
    const QString before = formRows(kBs);
    QVERIFY(!before.isEmpty());
    // The server refuses the row of position 110 halfway through the inserts.
    QVERIFY(exec(u"create function pg_temp.odbij_aop() returns trigger language plpgsql as $$ begin "
                 u"if new.aop = 110 then raise exception 'aop 110 odbijen'; end if; return new; end $$"_qs));
    QVERIFY(exec(u"create trigger odbij_aop before insert on posl2025.zpromet for each row "
                 u"execute function pg_temp.odbij_aop()"_qs));
    QVERIFY(ledgerRows(
        m_db, u"insert into gknjiga (kid, dokid, konto, datum, rac_datum, dug, pot) values "
              u"('001', 'TEST00000003', '20400', '2025-06-30', '2025-06-30', 5000, 0), "
              u"('001', 'TEST00000003', '61200', '2025-06-30', '2025-06-30', 0, 5000)"_qs));
    const QString box = build(Vrsta::BilansStanja, kBs);
    QVERIFY2(box.startsWith(u"Greška|Obrazac nije kreiran: "_qs) && box.contains(u"aop 110 odbijen"_qs)
                 && !box.contains(u"uspesno"_qs),
             qPrintable(box));
    QCOMPARE(formRows(kBs), before);
    QVERIFY(exec(u"select zpv_test_ddl('drop trigger odbij_aop on posl2025.zpromet')"_qs));
    // Without the fault the same build goes through and shows the change.
    QCOMPARE(build(Vrsta::BilansStanja, kBs),
             u"Paznja|Bilans stanja uspesno kreiran zakljucno sa 31.12.2025"_qs);
    QVERIFY(formRows(kBs) != before);
    QVERIFY(exec(u"delete from gknjiga where dokid='TEST00000003'"_qs));
}

// Thousands: 499 gives 0, 500 gives 1, a negative total 0; a derived position that comes out
// negative is 0 and is seen as 0 by the one that refers to it; a heading keeps 0.
void tst_Obrasci::thousands()
{
    const QString saved = scalar(u"select sadrzaj from postavke where sifra='bu'"_qs);
    QVERIFY(exec(u"update postavke set sadrzaj = '[OBRAZAC]\n"
                 u"p1=001;CKONTO;CK == \"69901\";1;Petsto manje;P\n"
                 u"p2=002;CKONTO;CK == \"69902\";2;Petsto;P\n"
                 u"p3=003;CKONTO;CK == \"69903\";3;Minus;P\n"
                 u"p4=004;CKONTO;CK == \"69901\" .OR. CK == \"69902\";4;Oba;P\n"
                 u"p5=005;;A201-A204;5;Negativno;*\n"
                 u"p6=006;;A205+7;6;Vidi nulu;*\n"
                 u"p7=007;;;7;Naslov;N\n' where sifra='bu'"_qs));
    QVERIFY(ledgerRows(
        m_db, u"insert into gknjiga (kid, dokid, konto, rac_datum, datum, dug, pot) values "
              u"('001', '%1', '69901', '2025-03-01', '2025-03-01', 0, 499), "
              u"('001', '%1', '69902', '2025-12-31', '2025-12-31', 0, 500), "
              u"('001', '%1', '69903', '2025-03-01', '2025-03-01', 900, 0), "
              u"('001', '%1', '69902', '2026-01-01', '2026-01-01', 0, 70000), "
              u"('001', '%1', '69902', '2024-12-31', '2024-12-31', 0, 70000)"_qs.arg(kBu)));
    build(Vrsta::BilansUspeha, kBu);
    QCOMPARE(formRows(kBu), u"201|0|0;202|1|0;203|0|0;204|1|0;205|0|0;206|7|0;207|0|0"_qs);
    QVERIFY(exec(u"delete from gknjiga where dokid='%1'"_qs.arg(kBu)));
    QVERIFY(setTemplate(u"bu"_qs, saved));
}

// Small ledgers of their own firm, each statement worked by hand from the form: a group's debit
// balance on the asset side and its credit balance on the liability side, once; the year's
// result in 0410 or 0414 as the income statement has it; a loss above capital in 0455; each
// position rounded to thousands and, where the totals then differ, the position nearest to the
// half moved to its other rounding (of equals the larger, then the earlier).
void tst_Obrasci::ledgers_data()
{
    QTest::addColumn<QString>("ledger"); // account debit credit [posting date [invoice date]]; ...
    QTest::addColumn<QString>("bs");     // code=thousands ...
    QTest::addColumn<QString>("bu");
    // The bank in debit, the cash desk in credit, a customer abroad who paid in advance, a
    // supplier abroad paid ahead, goods less their price difference: each counted once on its
    // side (the cash desk's credit 0450, the prepaid customer's 0441). The VAT's 219.5945 rounds
    // up where the cash desk's 50.4055 rounds down: no difference is left. Premiums and other
    // operating revenue (64, 65) are one line.
    QTest::newRow("mixed-sign groups")
        << u"24100 515000 0;24300 0 50405.50;20400 300000 0;20500 0 20000;43500 0 400000;"
           u"43600 30000 0;30000 0 100000;13200 200000 0;13290 0 40000;60200 0 900000;"
           u"50100 700000 0;47000 0 219594.50;64000 0 10000;65000 0 5000"_qs
        << u"0057=515 0039=300 0036=30 0034=160 0031=190 0040=0 0030=1005 0059=1005 "
           u"0450=50 0441=20 0445=400 0451=220 0402=100 0410=215 0401=315 0455=0 0456=1005"_qs
        << u"1003=900 1011=15 1001=915 1014=700 1025=215 1055=215 1056=0"_qs;
    // Three positions of 1.6 thousand round up, the liability of 4.8 up by less: the earliest
    // of the three (goods) goes down.
    QTest::newRow("rounding left a thousand")
        << u"13200 1600 0;20400 1600 0;24100 1600 0;43500 0 4800"_qs
        << u"0034=1 0039=2 0057=2 0059=5 0445=5 0456=5 0401=0 0410=0 0414=0"_qs
        << u"1055=0 1056=0"_qs;
    // Costs of 200 thousand against a capital of 100: the loss is 0414, the capital 0 and the
    // 100 above it 0455, taken off the liabilities.
    QTest::newRow("loss above capital")
        << u"30000 0 100000;24100 50000 0;43500 0 250000;13200 100000 0;55000 200000 0"_qs
        << u"0034=100 0057=50 0059=150 0402=100 0414=200 0412=200 0401=0 0455=100 0445=250 "
           u"0431=250 0456=150"_qs
        << u"1024=200 1013=200 1026=200 1044=200 1046=200 1050=200 1055=0 1056=200"_qs;
    // Own work and finished goods up (62, 630 as operating revenue), depreciation netted in
    // its group, a deferred tax income (722 in credit) against a deferred tax asset, the
    // owner's personal drawings (723) deducted.
    QTest::newRow("profit, inventories up, deferred tax income")
        << u"30000 0 500000;61200 0 1000000;62000 0 50000;63000 0 80000;12000 80000 0;"
           u"51100 300000 0;52000 200000 0;52100 50000 0;54000 40000 0;72100 40000 0;"
           u"72200 0 15000;28800 15000 0;48100 0 40000;02300 600000 0;02390 0 40000;"
           u"72300 10000 0;24100 390000 0"_qs
        << u"0011=560 0009=560 0002=560 0029=15 0033=80 0031=80 0057=390 0030=470 0059=1045 "
           u"0402=500 0410=505 0408=505 0401=1005 0452=40 0449=40 0431=40 0456=1045"_qs
        << u"1006=1000 1005=1000 1008=50 1009=80 1010=0 1001=1130 1015=300 1017=200 1018=50 "
           u"1016=250 1020=40 1013=590 1025=540 1043=1130 1044=590 1049=540 1051=40 1052=0 "
           u"1053=15 1054=10 1055=505 1056=0"_qs;
    // Finished goods down (631 deducted from the operating revenue), a deferred tax expense
    // (722 in debit). The income statement's leaves give 25 where the ledger's result is 24.2:
    // the cost of goods (60.4, the largest of the three at .4) goes up. The balance sheet then
    // has 180 against 179: the earlier of the two stocks at 39.6 goes down.
    QTest::newRow("inventories down, deferred tax expense, rounding on both")
        << u"30000 0 150000;13200 100000 60400;12000 50000 10400;20400 100400 0;"
           u"60200 0 100400;50100 60400 0;63100 10400 0;72200 5400 0;49800 0 5400"_qs
        << u"0033=39 0034=40 0039=100 0059=179 0402=150 0410=24 0429=5 0456=179"_qs
        << u"1003=100 1010=10 1001=90 1014=61 1013=61 1025=29 1049=29 1052=5 1053=0 1055=24"_qs;
    // An incoming service invoice entered on 2 January for a supplier's invoice of 30 December
    // of the year before, 12,000.00 with 20 % VAT: a document of this year, so its cost of
    // 10 thousand is the year's loss (1022, 1056 and 0414), its VAT a receivable (0045) and the
    // supplier a liability (0445); the capital paid in is left at 90 after the loss.
    QTest::newRow("invoice of the year before")
        << u"30000 0 100000 2025-01-01;24100 100000 0 2025-01-01;53900 10000 0 2025-01-02 "
           u"2024-12-30;"
           u"27000 2000 0 2025-01-02 2024-12-30;43500 0 12000 2025-01-02 2024-12-30"_qs
        << u"0057=100 0045=2 0044=2 0030=102 0059=102 0402=100 0414=10 0412=10 0401=90 0445=12 "
           u"0442=12 0431=12 0455=0 0456=102"_qs
        << u"1022=10 1013=10 1026=10 1044=10 1046=10 1050=10 1055=0 1056=10"_qs;
}

void tst_Obrasci::ledgers()
{
    QFETCH(QString, ledger);
    QFETCH(QString, bs);
    QFETCH(QString, bu);
    const QString firm = u"077"_qs, bsDok = u"000901000077"_qs, buDok = u"000902000077"_qs;
    QVERIFY(exec(u"delete from gknjiga where kid='077'; delete from zpromet where kid='077'; "
                 u"delete from dokument where kid='077'"_qs));
    for (const auto &[vd, id] : {std::pair{"901", bsDok}, {"902", buDok}})
        QVERIFY(exec(u"insert into dokument (kid, objekat, vd, vid, broj, dokid, datum, rac_datum, stt) "
                     u"values ('077', '000', '%1', '0', '000077', '%2', '2025-12-31', '2025-12-31', 'U')"_qs
                         .arg(QString::fromLatin1(vd), id)));
    for (const QString &row : ledger.split(u';')) {
        const QStringList f = row.split(u' ');
        const QString datum = f.value(3, u"2025-06-30"_qs);
        QVERIFY(ledgerRows(
            m_db, u"insert into gknjiga (kid, dokid, konto, datum, rac_datum, dug, pot) values "
                  u"('077', 'TEST00000001', '%1', '%4', '%5', %2, %3)"_qs.arg(
                      f[0], f[1], f[2], datum, f.value(4, datum))));
    }
    m_modal.take();
    buildStatement(Vrsta::BilansStanja, firm, bsDok);
    buildStatement(Vrsta::BilansUspeha, firm, buDok);
    QCOMPARE(m_modal.take(), (QStringList{u"Paznja|Bilans stanja uspesno kreiran zakljucno sa 31.12.2025"_qs,
                                          u"Paznja|Bilans uspeha uspesno kreiran zakljucno sa 31.12.2025"_qs}));
    for (const auto &[dok, expected] : {std::pair{bsDok, bs}, {buDok, bu}})
        for (const QString &item : expected.split(u' ')) {
            const QString c = item.section(u'=', 0, 0);
            QVERIFY2(code(firm, dok, c) == item.section(u'=', 1).toDouble(),
                     qPrintable(u"%1: %2"_qs.arg(item).arg(code(firm, dok, c))));
        }
    filingChecks(firm, bsDok, buDok);
    QVERIFY(exec(u"delete from gknjiga where kid='077'; delete from zpromet where kid='077'; "
                 u"delete from dokument where kid='077'"_qs));
}

// A ledger out of balance, a balance no position takes or two positions take: refused by name,
// nothing is written.
void tst_Obrasci::refusedBalances()
{
    build(Vrsta::BilansStanja, kBs);
    const QString before = formRows(kBs);
    QVERIFY(ledgerRows(
        m_db, u"insert into gknjiga (kid, dokid, konto, datum, rac_datum, dug, pot) values "
              u"('001', 'TEST00000002', '20400', '2025-06-30', '2025-06-30', 1000, 0)"_qs));
    QCOMPARE(build(Vrsta::BilansStanja, kBs),
             u"Greška|Obrazac nije kreiran: Glavna knjiga do 31.12.2025 nije u ravnotezi: dugovna strana je veca za 1000.00."_qs);
    QCOMPARE(formRows(kBs), before);
    QVERIFY(exec(u"delete from gknjiga where dokid='TEST00000002'"_qs));
    QVERIFY(ledgerRows(
        m_db, u"insert into gknjiga (kid, dokid, konto, datum, rac_datum, dug, pot) values "
              u"('001', 'TEST00000002', '30000', '2025-06-30', '2025-06-30', 1234.5, 0), "
              u"('001', 'TEST00000002', '24100', '2025-06-30', '2025-06-30', 0, 1234.5)"_qs));
    QCOMPARE(build(Vrsta::BilansStanja, kBs),
             u"Greška|Obrazac nije kreiran: Dugovni saldo konta 300 (%1) nema poziciju u obrascu bilansa stanja."_qs
                 .arg(scalar(u"select to_char(sum(dug-pot), 'FM9999999990.00') from gknjiga where kid='001' and konto like '300%'"_qs)));
    QCOMPARE(formRows(kBs), before);
    QVERIFY(exec(u"delete from gknjiga where dokid='TEST00000002'"_qs));
    const QString saved = scalar(u"select sadrzaj from postavke where sifra='bs'"_qs);
    QVERIFY(exec(u"update postavke set sadrzaj = replace(sadrzaj, 'CK $ \"240 241', 'CK $ \"204 240 241') where sifra='bs'"_qs));
    QCOMPARE(build(Vrsta::BilansStanja, kBs),
             u"Greška|Obrazac nije kreiran: Dugovni saldo konta 204 ulazi u vise pozicija bilansa stanja: 0039, 0057."_qs);
    QCOMPARE(formRows(kBs), before);
    QVERIFY(setTemplate(u"bs"_qs, saved));
}

// The statement kinds as the document window runs them: the kind's stored action ("Skriptovi")
// with the firm and the document the window stands on builds the statement; the kind's print
// is its form, chosen as the window prints the marked documents.
void tst_Obrasci::documentKinds()
{
    const struct
    {
        const char *vd, *report, *heading, *success;
        QString dokId;
    } kinds[] = {
        {"901", "BILANS_STANJA", "BILANS STANJA na dan 31.12.2025", "Bilans stanja uspesno kreiran",
         kBs},
        {"902", "BILANS_USPEHA", "BILANS USPEHA za period od 01.01. do 31.12.2025",
         "Bilans uspeha uspesno kreiran", kBu},
        {"903", "STATISTICKI_ANEKS", "STATISTIČKI ANEKS (STARIJI OBRAZAC) za 2025. godinu",
         "Dodatni racunovodstveni aneks uspesno kreiran", kAn},
    };
    for (const auto &k : kinds) {
        const QString vd = QString::fromLatin1(k.vd);
        QVERIFY(exec(u"delete from zpromet where kid='001' and dokid='%1'"_qs.arg(k.dokId)));
        const QString script = scalar(u"select f.doafter from qakcije a join qform f on f.sifra=a.forma "
                                      u"where a.vd='%1' and a.tip='S'"_qs.arg(vd));
        auto block = script::compileBlock(u"{|bVd,bMb,bDlg,bHdr| "_qs + script::blockBody(script) + u'}');
        QVERIFY2(block.ok(), qPrintable(script));
        Value mb = TType::newObject(), hdr = TType::newObject();
        TType::from(mb)->set(u"Klijent", u"001"_qs);
        TType::from(hdr)->set(u"DokId", k.dokId);
        const Value args[] = {Value(), mb, Value(), hdr};
        m_modal.take();
        QVERIFY(script::run(*block, args).ok());
        const QStringList box = m_modal.take();
        QVERIFY2(box.size() == 1 && box.front().contains(QString::fromUtf8(k.success)), qPrintable(box.join(u'\n')));
        QVERIFY(scalar(u"select count(*) from zpromet where kid='001' and dokid='%1'"_qs.arg(k.dokId)).toInt() > 20);

        const QString def = scalar(u"select r.sadrzaj from vd_report_link l join vd_report r on r.sifra=l.sifra "
                                   u"where l.vd='%1' and l.vid='0'"_qs.arg(vd));
        report::ReportEngine e;
        e.setConnection(m_db.connection());
        auto loaded = e.loadDefinition(def.toUtf8());
        QVERIFY2(loaded.ok(), qPrintable(loaded.error().message));
        e.setParamValue(u"KLIJENT"_qs, u"001"_qs);
        e.setParamValue(u"OBJEKAT"_qs, u"000"_qs);
        e.setParamValue(u"VD"_qs, vd);
        e.setParamValue(u"LISTA"_qs, u"'000001'"_qs);
        e.setParamValue(u"POSLSHEMA"_qs, u"posl2025"_qs);
        const QString dir = qEnvironmentVariable("ZPV_SCREENSHOT_DIR", QDir::tempPath());
        const QString path = dir + u"/"_qs + QString::fromLatin1(k.report).toLower() + u".pdf"_qs;
        auto saved = e.saveToPdf(path, false);
        QVERIFY2(saved.ok(), qPrintable(saved.error().message + u' ' + saved.error().detail));
        QProcess pdf;
        pdf.start(u"pdftotext"_qs, {u"-layout"_qs, path, u"-"_qs});
        QVERIFY(pdf.waitForFinished(30000));
        const QString text = QString::fromUtf8(pdf.readAllStandardOutput());
        QVERIFY2(text.contains(QString::fromUtf8(k.heading)), qPrintable(text));
        // The older annex says it is not the current statistical report; the others say nothing of
        // it.
        QCOMPARE(text.contains(u"nije tekući statistički izveštaj (9001-9136)"_qs), vd == u"903");
        const QString first = scalar(u"select grupa from zpromet where kid='001' and dokid='%1' order by aop limit 1"_qs.arg(k.dokId));
        QVERIFY2(text.contains(first), qPrintable(first));
    }
    // Last of all the kinds' own result: the income statement's net loss on the printed form.
    QCOMPARE(byCode(kBu, "1056"), 33.0);
}

QTEST_MAIN(tst_Obrasci)
#include "tst_obrasci.moc"
