// The monthly bills print window as a clerk uses it: opened for natural persons or legal
// entities, a numbering place and a month chosen, the tree of places, streets and customers
// built, the chosen entry shown, and the bills under it printed; the bill's print definition
// rendered to PDF and read back.
#include "modules/utilon/tkomobrstampa.h"
#include "modules/sifarnik/testsupport/codebooktest.h"

#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "gui/tdslistbox.h"
#include "report/reportengine.h"

#include <QLabel>
#include <QProcess>
#include <QTreeWidget>

using namespace zpv;
using namespace zpv::test;
using utilon::TKomObrStampa;

namespace {

TKomObrStampa *open(const Value &kind)
{
    const Value args[] = {kind};
    const Result<Value> r = callByName(QStringLiteral("UTILON"), QStringLiteral("KOMOBRSTAMPA"), args);
    if (!r.ok())
        qWarning("%s", qPrintable(r.error().message));
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *s = qobject_cast<TKomObrStampa *>(w); s && s->isVisible())
            return s;
    return nullptr;
}

// The entry of the tree by its captions from the top: place, street, customer.
QTreeWidgetItem *entry(QTreeWidget *tree, const QStringList &path)
{
    QTreeWidgetItem *item = tree->invisibleRootItem();
    for (const QString &caption : path) {
        QTreeWidgetItem *next = nullptr;
        for (int i = 0; i < item->childCount(); ++i)
            if (item->child(i)->text(0).trimmed() == caption)
                next = item->child(i);
        if (!next)
            return nullptr;
        item = next;
    }
    return item;
}

QStringList captions(QTreeWidgetItem *item)
{
    QStringList out;
    for (int i = 0; i < item->childCount(); ++i)
        out << item->child(i)->text(0).trimmed();
    return out;
}

} // namespace

class tst_Utilon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_db.open(), qPrintable(m_db.error()));
        QCOMPARE(
            TestSession::as(QStringLiteral("ADMIN"), TestSession().firm(QStringLiteral("002"))),
            QString());
        // November: a second bill of customer 1, and a bill of a customer without a place.
        const auto super = m_db.connectAsSuperuser();
        QVERIFY(super->exec(QStringLiteral(
                                "set search_path to public, root, funkcije, posl2025;"
                                "insert into root.komitenti (klijent, sifra, tip, naziv) values ('002', '9', 'F', 'Bez Adrese');"
                                "insert into dokument (kid, objekat, vd, vid, broj, dokid, entitet, sifra, datum, rac_datum, stt) "
                                "values ('002', '080', '400', '8', '', '', 'K', '1', '2025-11-30', '2025-11-15', 'U'),"
                                "       ('002', '080', '400', '8', '', '', 'K', '9', '2025-11-30', '2025-11-30', 'U'),"
                                "       ('002', '080', '400', '8', '', '', 'K', '2', '2025-03-30', '2025-03-30', 'U');"),
                            false)
                    .ok);
    }
    void init() { startScript(m_modal); }
    void cleanup()
    {
        closeAllWindows();
        QVERIFY2(m_modal.failures().isEmpty(), qPrintable(m_modal.failures().join(u'\n')));
        QCOMPARE(m_modal.pending(), 0);
        setModalService(nullptr);
    }

    void kindOfTheWindow_data();
    void kindOfTheWindow();
    void oneWindowKeepsItsKind();
    void placeAndMonths();
    void monthNeeded();
    void treeOfTheMonth();
    void billsOfTheEntry_data();
    void billsOfTheEntry();
    void nothingToPrint();
    void billPrinted_data();
    void billPrinted();
    void printOpensTheBills();
    void otherPrintsAreNotAvailable();

private:
    TKomObrStampa *withMonth(int month);

    TestDatabase m_db;
    ScriptedModalService m_modal;
};

void tst_Utilon::kindOfTheWindow_data()
{
    QTest::addColumn<Value>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("vd");
    QTest::newRow("none") << Value() << "Fizička lica - Štampa mesečnih obračuna" << "400";
    QTest::newRow("F") << Value(QStringLiteral("F")) << "Fizička lica - Štampa mesečnih obračuna" << "400";
    QTest::newRow("f") << Value(QStringLiteral("f")) << "Pravna lica - Štampa mesečnih obračuna" << "401";
    QTest::newRow("blank F") << Value(QStringLiteral(" F")) << "Pravna lica - Štampa mesečnih obračuna" << "401";
    QTest::newRow("P") << Value(QStringLiteral("P")) << "Pravna lica - Štampa mesečnih obračuna" << "401";
}

void tst_Utilon::kindOfTheWindow()
{
    QFETCH(Value, kind);
    QFETCH(QString, title);
    QFETCH(QString, vd);
    TKomObrStampa *w = open(kind);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), title);
    QCOMPARE(w->vd(), vd);
}

void tst_Utilon::oneWindowKeepsItsKind()
{
    TKomObrStampa *w = open(Value(QStringLiteral("F")));
    QCOMPARE(open(Value(QStringLiteral("P"))), w);
    QCOMPARE(w->vd(), QStringLiteral("400"));
    QCOMPARE(openCount<TKomObrStampa>(QStringLiteral("TKomObrStampa")), 1);
}

// The first place is shown, no month; choosing the place lists its months, highest first,
// none chosen.
void tst_Utilon::placeAndMonths()
{
    TKomObrStampa *w = open(Value());
    QCOMPARE(w->lstMb()->getData().text(), QStringLiteral("080"));
    QCOMPARE(w->lstMb()->currentText(), QStringLiteral("080 Toplana"));
    QCOMPARE(w->lstMesec()->count(), 0);
    QCOMPARE(w->treeLista()->topLevelItemCount(), 0);
    w->lblMesto()->setText(QStringLiteral("x"));
    w->odaberiMb();
    QStringList months;
    for (int i = 0; i < w->lstMesec()->count(); ++i)
        months << w->lstMesec()->itemText(i);
    QCOMPARE(months, (QStringList{"11 Mesec", "10 Mesec", "03 Mesec"}));
    QVERIFY(w->lstMesec()->getData().isNil());
    QCOMPARE(w->lblMesto()->text(), QString());
}

void tst_Utilon::monthNeeded()
{
    TKomObrStampa *w = open(Value());
    w->odaberiMb();
    m_modal.answer(1);
    w->odaberiMesec();
    QCOMPARE(m_modal.seen().last().title + u'|' + m_modal.seen().last().text,
             QStringLiteral("Upozorenje|Odaberite mesec za pripremu liste."));
}

TKomObrStampa *tst_Utilon::withMonth(int month)
{
    TKomObrStampa *w = open(Value());
    w->odaberiMb();
    w->lstMesec()->setData(Value(double(month)), false);
    w->odaberiMesec();
    return w;
}

// Places by name (the one without a name last), streets, customers; a customer with two bills
// stands twice; the marked entry shows in the labels.
void tst_Utilon::treeOfTheMonth()
{
    TKomObrStampa *w = withMonth(11);
    QTreeWidget *tree = w->treeLista();
    QCOMPARE(captions(tree->invisibleRootItem()), (QStringList{"Beograd", ""}));
    QCOMPARE(captions(entry(tree, {"Beograd"})), QStringList{"Knez Mihailova"});
    QCOMPARE(captions(entry(tree, {"Beograd", "Knez Mihailova"})), (QStringList{"Nikolić Dragan", "Nikolić Dragan"}));
    QCOMPARE(entry(tree, {""})->childCount(), 0);
    tree->setCurrentItem(entry(tree, {"Beograd", "Knez Mihailova"})->child(0));
    QCOMPARE(w->lblMesto()->text(), QStringLiteral("11000 Beograd"));
    QCOMPARE(w->lblUlica()->text(), QStringLiteral("00001 Knez Mihailova"));
    QCOMPARE(w->lblKomitent()->text(), QStringLiteral("1 Nikolić Dragan"));
    tree->setCurrentItem(entry(tree, {"Beograd"}));
    QCOMPARE(w->lblMesto()->text(), QStringLiteral("11000 Beograd"));
    QCOMPARE(w->lblUlica()->text(), QString());
    // The entry without a place code leaves the labels as they are.
    tree->setCurrentItem(entry(tree, {""}));
    QCOMPARE(w->lblMesto()->text(), QStringLiteral("11000 Beograd"));
    // Choosing the month again builds the tree anew.
    w->odaberiMesec();
    QCOMPARE(captions(tree->invisibleRootItem()), (QStringList{"Beograd", ""}));
    QCOMPARE(w->lblMesto()->text(), QString());
}

// A place, a street and a customer print what stands under them; the entry of customers
// without a place prints only their bills, never every bill of the month.
void tst_Utilon::billsOfTheEntry_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<int>("bills");
    QTest::newRow("place") << QStringList{"Beograd"} << 2;
    QTest::newRow("street") << QStringList{"Beograd", "Knez Mihailova"} << 2;
    QTest::newRow("customer") << QStringList{"Beograd", "Knez Mihailova", "Nikolić Dragan"} << 2;
    QTest::newRow("without a place") << QStringList{""} << 1;
}

void tst_Utilon::billsOfTheEntry()
{
    QFETCH(QStringList, path);
    QFETCH(int, bills);
    TKomObrStampa *w = withMonth(11);
    w->treeLista()->setCurrentItem(entry(w->treeLista(), path));
    const QString lista = w->lista();
    QCOMPARE(lista.split(u',').size(), bills);
    QVERIFY(QRegularExpression(QStringLiteral("^'[0-9]{6}'(,'[0-9]{6}')*$")).match(lista).hasMatch());
    const QString sifre = test::scalar(QStringLiteral("select string_agg(distinct sifra, ',') from dokument "
                                                      "where kid='002' and objekat='080' and vd='400' and broj in (%1)")
                                           .arg(lista));
    QCOMPARE(sifre, path.isEmpty() || path.first().isEmpty() ? QStringLiteral("9") : QStringLiteral("1"));
}

void tst_Utilon::nothingToPrint()
{
    TKomObrStampa *w = withMonth(11);
    w->treeLista()->setCurrentItem(nullptr);
    m_modal.answer(1);
    w->stampa();
    QCOMPARE(m_modal.seen().last().text, QStringLiteral("Nista nije odabrano za stampu !"));
}

// The bill as printed for a place, a street and one customer: the customer, his billing place,
// the services with VAT, the total, the payment reference and the due date.
void tst_Utilon::billPrinted_data()
{
    QTest::addColumn<QStringList>("tree");
    QTest::newRow("place") << QStringList{"Beograd"};
    QTest::newRow("street") << QStringList{"Beograd", "Knez Mihailova"};
    QTest::newRow("customer") << QStringList{"Beograd", "Knez Mihailova", "Nikolić Dragan"};
}

void tst_Utilon::billPrinted()
{
    QFETCH(QStringList, tree);
    TKomObrStampa *w = withMonth(10);
    w->treeLista()->setCurrentItem(entry(w->treeLista(), tree));
    report::ReportEngine e;
    e.setConnection(m_db.connection());
    QVERIFY(e.loadDefinition(test::scalar(QStringLiteral("select sadrzaj from vd_report where sifra='RACUN_KOMITENTA'"))
                                 .toUtf8())
                .ok());
    e.setParamValue(QStringLiteral("KLIJENT"), Value(QStringLiteral("002")));
    e.setParamValue(QStringLiteral("OBJEKAT"), Value(QStringLiteral("080")));
    e.setParamValue(QStringLiteral("VD"), Value(QStringLiteral("400")));
    e.setParamValue(QStringLiteral("ARTSHEMA"), Value(QStringLiteral("000004")));
    e.setParamValue(QStringLiteral("LISTA"), Value(w->lista()));
    const QString path = QDir::temp().filePath(QStringLiteral("racuni.pdf"));
    const auto saved = e.saveToPdf(path, false);
    QVERIFY2(saved.ok(), qPrintable(saved.error().message + u' ' + saved.error().detail));
    QProcess pdf;
    pdf.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    QVERIFY(pdf.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdf.readAllStandardOutput());
    for (const char *part : {"Račun broj 000001 za period 10.2025", "1 Nikolić Dragan", "Knez Mihailova 20/8",
                             "Grejanje po m2", "7,347.00", "734.70", "Ukupno za uplatu", "8,081.70",
                             "10-25-080-000001-001", "15.11.2025", "080 Toplana"})
        QVERIFY2(text.contains(QString::fromUtf8(part)), qPrintable(QString::fromUtf8(part) + u'\n' + text));
}

// The bills go to the report with the chosen object's own catalogue: Toplana (080) of the
// firm 002 keeps its items under "000004".
void tst_Utilon::printOpensTheBills()
{
    TKomObrStampa *w = withMonth(10);
    w->treeLista()->setCurrentItem(entry(w->treeLista(), {QStringLiteral("Beograd")}));
    const QList<QWidget *> before = QApplication::topLevelWidgets();
    w->stampa();
    QWidget *report = nullptr;
    for (QWidget *t : QApplication::topLevelWidgets())
        if (!before.contains(t) && t->isVisible() &&
            QByteArray(t->metaObject()->className()).endsWith("TReportDlg"))
            report = t;
    QVERIFY2(report, qPrintable(m_modal.failures().join(u'\n')));
    const Value inp = member(objectValue(report, dynamic_cast<Dyn *>(report)), u"InpType");
    QCOMPARE(member(inp, u"ArtShema").text(), QStringLiteral("000004"));
    QCOMPARE(member(inp, u"Objekat").text(), QStringLiteral("080"));
    QCOMPARE(member(inp, u"Lista").text(), w->lista());
    report->close();
}

void tst_Utilon::otherPrintsAreNotAvailable()
{
    for (const char *fn : {"KOMOPOSTAMPA", "KOMIOSSTAMPA"}) {
        m_modal.answer(1);
        const Value none[] = {Value()};
        QVERIFY(callByName(QStringLiteral("UTILON"), QString::fromLatin1(fn), none).ok());
        QCOMPARE(m_modal.seen().last().title + u'|' + m_modal.seen().last().text,
                 QStringLiteral("Pažnja|Operacija van funkcije"));
    }
    QCOMPARE(openCount<TKomObrStampa>(QStringLiteral("TKomObrStampa")), 0);
}

QTEST_MAIN(tst_Utilon)

#include "tst_utilon.moc"
