// The statement builders over the demo year: the formula expansion and its refusals, the three
// statements checked against the ledger, last year's values, and the rows kept whole when a
// build fails.
#include "modules/obrasci/izrada.h"
#include "modules/obrasci/obrazac.h"

#include "modules/sifarnik/testsupport/codebooktest.h"

#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "platform/globals.h"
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

bool exec(const QString &sql)
{
    const ExecOutcome r = defaultConnection()->exec(sql);
    if (!r.ok)
        qWarning("%s: %s", qPrintable(sql), qPrintable(r.message + u' ' + r.detail));
    return r.ok;
}

QString rows(const QString &dokId)
{
    return scalar(u"select coalesce(string_agg(aop||':'||tekuca||':'||prethodna, ',' order by aop), '') "
                  u"from zpromet where kid='001' and dokid='"_qs + dokId + u"'"_qs);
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
    prepareSession();
    Value app = TType::newObject();
    TType::from(app)->set(u"Godina", u"2025"_qs);
    setGlobalVariable(u"SysApp", app);
    QVERIFY(exec(u"set search_path to public, root, funkcije, posl2025"_qs));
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

// Every account position of a template against the test's own sums of gknjiga: the accounts
// its condition lists, in thousands, nothing below zero.
void tst_Obrasci::checkAccountPositions(const QString &code, const QString &dokId, int firstBase,
                                        int secondBase)
{
    const QString ini = scalar(u"select sadrzaj from postavke where sifra='"_qs + code + u"'"_qs);
    static const QRegularExpression entry(
        u"^p\\d+=(\\d+);LEFT\\(CKONTO,3\\);CK \\$ \"([0-9 ]+)\";[^;]*;[^;]*;([DP])"_qs,
        QRegularExpression::MultilineOption);
    int first = 0, second = 0, checked = 0;
    for (const QString &line : ini.split(u'\n')) {
        if (!line.startsWith(u'p'))
            continue;
        const bool inSecond = secondBase > 0 && !line.section(u'=', 1).startsWith(u'0');
        const int aop = inSecond ? secondBase + ++second : firstBase + ++first;
        const QRegularExpressionMatch m = entry.match(line);
        if (!m.hasMatch())
            continue;
        const QString accounts = u"'{"_qs + m.captured(2).split(u' ').join(u',') + u"}'"_qs;
        const QString sign = m.captured(3) == u"D" ? u"dug-pot"_qs : u"pot-dug"_qs;
        const double expected = scalar(
            u"select greatest(round(coalesce(sum(%1),0)/1000), 0) from gknjiga where kid='001' "
            u"and coalesce(rac_datum,datum) between '2025-01-01' and '2025-12-31' and left(konto,3) = any(%2::text[])"_qs
                .arg(sign, accounts)).toDouble();
        QVERIFY2(value(dokId, aop) == expected,
                 qPrintable(u"%1 position %2: %3, the ledger gives %4"_qs.arg(code).arg(aop)
                                .arg(value(dokId, aop)).arg(expected)));
        ++checked;
    }
    QVERIFY(checked > 10);
}

void tst_Obrasci::balanceSheetBalances()
{
    QCOMPARE(build(Vrsta::BilansStanja, kBs),
             u"Paznja|Bilans stanja uspesno kreiran zakljucno sa 31.12.2025"_qs);
    const double aktiva = scalar(u"select tekuca from zpromet where dokid='%1' and grupa='0050'"_qs.arg(kBs)).toDouble();
    const double pasiva = scalar(u"select tekuca from zpromet where dokid='%1' and grupa='0464'"_qs.arg(kBs)).toDouble();
    QVERIFY(aktiva > 500);
    // Each position is rounded to thousands on its own: the two totals agree within half a
    // thousand per position summed.
    const double positions = scalar(u"select count(*) from zpromet where dokid='%1' and tekuca<>0"_qs.arg(kBs)).toDouble();
    QVERIFY2(qAbs(aktiva - pasiva) <= positions / 2,
             qPrintable(u"aktiva %1, pasiva %2"_qs.arg(aktiva).arg(pasiva)));
    // In dinars the ledger balances to the cent: assets = equity and liabilities + the result.
    QCOMPARE(scalar(u"select sum(dug-pot) from gknjiga where kid='001'"_qs), u"0"_qs);
    // The equity takes the year's loss before closing; the credit balances of cash and the
    // advances go to the liabilities.
    QCOMPARE(byCode(kBs, "0411"), 23.0); // gubitak tekuce godine pre zakljucka
    QCOMPARE(byCode(kBs, "0408"), 0.0);
    QCOMPARE(byCode(kBs, "0401"), 15.0); // kapital 38 - 23
    QCOMPARE(byCode(kBs, "0047"), 0.0);  // gotovina: credit balances
    QCOMPARE(byCode(kBs, "0424"), 80.0); // 13,350.00 + 2,405.50 + 16,666.67 and the produce purchase's demo season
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
    const QString aktiva = QString::number(byCode(kBs, "0050"));
    QVERIFY2(QRegularExpression(u"0050\\s+D. UKUPNA AKTIVA.*\\s"_qs + aktiva + u"\\s"_qs).match(text).hasMatch(),
             qPrintable(text));
    QVERIFY(text.contains(u"UKUPNA PASIVA"_qs));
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
    const double result = scalar(u"select sum(pot-dug) from gknjiga where kid='001' and left(konto,1) in ('5','6','7')"_qs).toDouble();
    QVERIFY(result < 0); // the demo year ends in a loss
    const double neto = scalar(u"select sum(case when grupa='1032' then tekuca when grupa='1033' then -tekuca end) "
                               u"from zpromet where dokid='%1'"_qs.arg(kBu)).toDouble();
    const double positions = scalar(u"select count(*) from zpromet where dokid='%1' and tekuca<>0"_qs.arg(kBu)).toDouble();
    QVERIFY2(qAbs(neto - result / 1000) <= positions / 2 + 0.5,
             qPrintable(u"neto %1, ledger %2"_qs.arg(neto).arg(result)));
    QCOMPARE(byCode(kBu, "1032"), 0.0);   // neto dobitak
    QCOMPARE(byCode(kBu, "1033"), 23.0);  // neto gubitak
    QCOMPARE(byCode(kBu, "1001"), 167.0); // poslovni prihodi 8,805.54 + 157,876.00
}

void tst_Obrasci::annexColumns()
{
    QCOMPARE(build(Vrsta::Aneks, kAn),
             u"Paznja|Dodatni racunovodstveni aneks uspesno kreiran zakljucno sa 31.12.2025"_qs);
    QCOMPARE(scalar(u"select min(aop)||'-'||max(aop) from zpromet where dokid='%1'"_qs.arg(kAn)), u"601-626"_qs);
    // Goods: opening plus turnover, as a balance; the sum of the stock groups.
    const double roba = scalar(u"select round(sum(dug-pot)/1000) from gknjiga where kid='001' and left(konto,2)='13'"_qs).toDouble();
    QCOMPARE(value(kAn, 612), roba);
    QCOMPARE(value(kAn, 615), value(kAn, 609) + value(kAn, 610) + value(kAn, 611) + value(kAn, 612)
                                  + value(kAn, 613) + value(kAn, 614));
    // Opening counts only rows of 1 January: a receipt dated then is opening, not turnover.
    QVERIFY(exec(u"insert into gknjiga (kid, dokid, konto, rac_datum, datum, dug, pot) values "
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
    // Two statements of the same place and kind last year: the later one counts; a position
    // number this year's template has no place for is skipped and named.
    QVERIFY(exec(u"insert into posl2024.dokument (kid, objekat, vd, vid, broj, dokid, datum, rac_datum, stt) values "
                 u"('001', '000', '901', '0', '000001', '000901000001', '2024-12-31', '2024-12-31', 'U'), "
                 u"('001', '000', '901', '0', '000002', '000901000002', '2024-12-31', '2024-12-31', 'U'), "
                 u"('001', '001', '901', '0', '000003', '001901000003', '2025-01-01', '2024-12-31', 'U')"_qs));
    QVERIFY(exec(u"insert into posl2024.zpromet (kid, dokid, datum, aop, prethodna, tekuca) values "
                 u"('001', '000901000001', '2024-12-31', 1, 0, 999), "
                 u"('001', '000901000002', '2024-12-31', 30, 0, 12), "
                 u"('001', '000901000002', '2024-12-31', 101, 0, 40), "
                 u"('001', '000901000002', '2024-12-31', 199, 0, 5), "
                 u"('001', '001901000003', '2024-12-31', 30, 0, 777)"_qs));
    const QString box = build(Vrsta::BilansStanja, kBs);
    QCOMPARE(box, u"Paznja|Bilans stanja uspesno kreiran zakljucno sa 31.12.2025\r\n"
                  u"Pozicije prethodne godine kojih nema u obrascu nisu prenete: 199"_qs);
    QCOMPARE(value(kBs, 30, "prethodna"), 12.0);
    QCOMPARE(value(kBs, 101, "prethodna"), 40.0);
    QCOMPARE(value(kBs, 1, "prethodna"), 0.0);
    // Built again: one set of rows, assets from 1, liabilities from 101.
    build(Vrsta::BilansStanja, kBs);
    QCOMPARE(scalar(u"select count(*)||':'||min(aop)||':'||max(aop) from zpromet where dokid='%1' and aop<100"_qs.arg(kBs)),
             u"37:1:37"_qs);
    QCOMPARE(scalar(u"select count(*)||':'||min(aop) from zpromet where dokid='%1' and aop>100"_qs.arg(kBs)),
             u"25:101"_qs);
    QVERIFY(exec(u"delete from posl2024.zpromet; delete from posl2024.dokument where vd='901'"_qs));
}

void tst_Obrasci::missingDocument()
{
    build(Vrsta::BilansStanja, kBs);
    const QString before = rows(kBs);
    QCOMPARE(build(Vrsta::BilansStanja, u"000901999999"_qs), u"Paznja|Dokument ne postoji."_qs);
    QCOMPARE(scalar(u"select count(*) from zpromet where dokid='000901999999'"_qs), u"0"_qs);
    QCOMPARE(rows(kBs), before);
}

void tst_Obrasci::cyclicTemplateRefused()
{
    build(Vrsta::BilansUspeha, kBu);
    const QString before = rows(kBu);
    const QString saved = scalar(u"select sadrzaj from postavke where sifra='bu'"_qs);
    QVERIFY(exec(u"update postavke set sadrzaj = '[OBRAZAC]\np1=001;LEFT(CKONTO,3);CK $ \"600\";1;Prihod;P\n"
                 u"p2=002;;A203+A201;2;Zbir;*\np3=003;;A202-1;3;Razlika;*\n' where sifra='bu'"_qs));
    QCOMPARE(build(Vrsta::BilansUspeha, kBu),
             u"Greška|Obrazac nije kreiran: Obrazac ima kruznu referencu: A202 -> A203 -> A202."_qs);
    QCOMPARE(rows(kBu), before);
    // A condition the evaluator refuses: named by its position, nothing written.
    QVERIFY(exec(u"update postavke set sadrzaj = '[OBRAZAC]\np1=001;LEFT(CKONTO,3);NEPOZNATA(CK);1;Prihod;P\n' where sifra='bu'"_qs));
    const QString refused = build(Vrsta::BilansUspeha, kBu);
    QVERIFY2(refused.startsWith(u"Greška|Obrazac nije kreiran: pozicija 201: "_qs), qPrintable(refused));
    QCOMPARE(rows(kBu), before);
    TQuery restore(u"update postavke set sadrzaj = $S where sifra='bu';"_qs);
    restore.setParam(u"S", saved);
    QVERIFY(exec(restore.result()));
}

void tst_Obrasci::failureLeavesTheOldStatement()
{
    build(Vrsta::BilansStanja, kBs);
    const QString before = rows(kBs);
    QVERIFY(!before.isEmpty());
    // The server refuses the row of position 110 halfway through the inserts.
    QVERIFY(exec(u"create function pg_temp.odbij_aop() returns trigger language plpgsql as $$ begin "
                 u"if new.aop = 110 then raise exception 'aop 110 odbijen'; end if; return new; end $$"_qs));
    QVERIFY(exec(u"create trigger odbij_aop before insert on posl2025.zpromet for each row "
                 u"execute function pg_temp.odbij_aop()"_qs));
    QVERIFY(exec(u"update gknjiga set dug = dug + 5000 where kid='001' and konto='20400' and dug > 0 "
                 u"and dokid = (select min(dokid) from gknjiga where konto='20400' and dug > 0)"_qs));
    const QString box = build(Vrsta::BilansStanja, kBs);
    QVERIFY2(box.startsWith(u"Greška|Obrazac nije kreiran: "_qs) && box.contains(u"aop 110 odbijen"_qs)
                 && !box.contains(u"uspesno"_qs),
             qPrintable(box));
    QCOMPARE(rows(kBs), before);
    QVERIFY(exec(u"select zpv_test_ddl('drop trigger odbij_aop on posl2025.zpromet')"_qs));
    // Without the fault the same build goes through and shows the change.
    QCOMPARE(build(Vrsta::BilansStanja, kBs),
             u"Paznja|Bilans stanja uspesno kreiran zakljucno sa 31.12.2025"_qs);
    QVERIFY(rows(kBs) != before);
    QVERIFY(exec(u"update gknjiga set dug = dug - 5000 where kid='001' and konto='20400' and dug > 0 "
                 u"and dokid = (select min(dokid) from gknjiga where konto='20400' and dug > 0)"_qs));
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
    QVERIFY(exec(u"insert into gknjiga (kid, dokid, konto, rac_datum, datum, dug, pot) values "
                 u"('001', '%1', '69901', '2025-03-01', '2025-03-01', 0, 499), "
                 u"('001', '%1', '69902', '2025-12-31', '2025-12-31', 0, 500), "
                 u"('001', '%1', '69903', '2025-03-01', '2025-03-01', 900, 0), "
                 u"('001', '%1', '69902', '2026-01-01', '2026-01-01', 0, 70000), "
                 u"('001', '%1', '69902', '2024-12-31', '2024-12-31', 0, 70000)"_qs.arg(kBu)));
    build(Vrsta::BilansUspeha, kBu);
    QCOMPARE(rows(kBu), u"201:0:0,202:1:0,203:0:0,204:1:0,205:0:0,206:7:0,207:0:0"_qs);
    QVERIFY(exec(u"delete from gknjiga where dokid='%1'"_qs.arg(kBu)));
    TQuery restore(u"update postavke set sadrzaj = $S where sifra='bu';"_qs);
    restore.setParam(u"S", saved);
    QVERIFY(exec(restore.result()));
}

QTEST_MAIN(tst_Obrasci)
#include "tst_obrasci.moc"
