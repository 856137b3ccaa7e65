// The goods module's entry, the stock list and the shelf labels on the demo firm, opened as the
// menu rows open them: the object list, searches over the stock view (hostile texts included),
// a receipt seen in the list, marks, the copied row list, labels from the list, from the
// terminal and from a row list (a bad row refused whole), both prints to PDF read back, and the
// label table's rights on the server.
#include "modules/robno/robnolista.h"
#include "modules/robno/trobetikete.h"
#include "modules/robno/trobfilter.h"
#include "modules/robno/trobizbor.h"
#include "modules/robno/troblista.h"
#include "modules/robno/trobcen.h"
#include "modules/robno/trobkartica.h"
#include "modules/robno/trobtreb.h"

#include "db/pgquery.h"
#include "db/testsupport/serverattacks.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "gui/arkon/clipboard.h"
#include "gui/arkon/rowlist.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/gridview.h"
#include "gui/membername.h"
#include "gui/tarlistbox.h"
#include "gui/tdate.h"
#include "gui/tdsbrowse.h"
#include "gui/tprogbar.h"
#include "gui/teditstring.h"
#include "modules/dokument/testsupport/dokumenttest.h"
#include "modules/sifarnik/testsupport/codebooktest.h"
#include "platform/globals.h"
#include "platform/sqltext.h"
#include "platform/testsupport/modaltest.h"
#include "platform/testsupport/outsideprogram.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace zpv;
using namespace zpv::test;
using namespace zpv::robno;

namespace {

// The name's column in the grid (mark, code, barcode, name, ...), from 0.
constexpr int kNazivColumn = 3;

QString itemId(const QString &orgsifra)
{
    return scalar(QStringLiteral("select sifra from artikli where maska='000001' and orgsifra='%1'").arg(orgsifra));
}

QStringList column(TPgTable *t, const QString &name)
{
    QStringList out;
    for (int row = 1; row <= t->rowCount(); ++row)
        out << t->cell(row, t->colPos(name)).toDisplayString().trimmed();
    return out;
}

QStringList topCaptions(QTreeWidget *tree)
{
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        out << tree->topLevelItem(i)->text(0);
    return out;
}

QTreeWidgetItem *objectNode(QTreeWidget *tree, const QString &code)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->parent() && (*it)->text(0).startsWith(code + u' '))
            return *it;
    return nullptr;
}

template<typename W>
W *newest(const QList<QWidget *> &before)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (!before.contains(w) && w->isVisible())
            if (auto *found = dynamic_cast<W *>(w))
                return found;
    return nullptr;
}

QWidget *reportDialog(const QList<QWidget *> &before)
{
    for (QWidget *t : QApplication::topLevelWidgets())
        if (!before.contains(t) && t->isVisible() && QByteArray(t->metaObject()->className()).endsWith("TReportDlg"))
            return t;
    return nullptr;
}

void tick(TRobLista *w, const char *name, bool on)
{
    auto *box = qobject_cast<QCheckBox *>(gui::memberChild(w->filter(), QString::fromLatin1(name)));
    QVERIFY(box);
    box->setChecked(on);
}

void typeText(TRobLista *w, const char *name, const QString &text)
{
    auto *edit = qobject_cast<gui::TEditString *>(gui::memberChild(w->filter(), QString::fromLatin1(name)));
    QVERIFY(edit);
    edit->setData(Value(text));
}

void pressTrazi(TRobLista *w)
{
    w->filter()->btnTrazi()->click();
    QCoreApplication::processEvents();
}

// The label rows of a firm's object as "code=price", in code order.
QString labels(const QString &object, const QString &firm = QStringLiteral("001"))
{
    return scalar(QStringLiteral("select coalesce(string_agg(btrim(a.orgsifra) || '=' || e.cena, ',' order by "
                                 "a.orgsifra), '') from etikete e join magacini m on m.klijent=e.kid and "
                                 "m.sifra=e.magacin join artikli a on a.maska=m.maska and a.sifra=e.sifra "
                                 "where e.kid='%1' and e.magacin='%2'")
                      .arg(firm, object));
}

QString printToPdf(ScriptedModalService &modal, QWidget *report, const QString &file)
{
    modal.act([file](ModalRequest &r) {
        auto *fd = qobject_cast<QFileDialog *>(r.dialog.data());
        QVERIFY(fd);
        fd->selectFile(file);
        static_cast<QDialog *>(fd)->accept();
    });
    auto *pdf = report->findChild<QAction *>(QStringLiteral("PDF1"));
    if (!pdf)
        return QStringLiteral("<no PDF action>");
    pdf->trigger();
    const auto text = runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file + QStringLiteral(".pdf"),
                                                              QStringLiteral("-")});
    report->close();
    return QString::fromUtf8(text.out);
}

QList<ServerAttack> attacks()
{
    using A = ServerAttack;
    const int limited = A::NoLogin | A::Komerc;
    const QString rows = rowsDigest(QStringLiteral("root.etikete"));
    return {
        {"another firm's labels read", limited, A::Read, "select count(*) from etikete where kid='002'", "", "", ""},
        {"a label written for another firm", limited, A::Write,
         "insert into etikete (kid, magacin, sifra, cena) values ('002', '001', '000001', 1)", rows, "",
         "select exists (select 1 from etikete where kid='002' and sifra='000001' and cena=1)"},
        {"another firm's labels deleted", limited, A::Write, "delete from etikete where kid='002'", rows, "", ""},
        {"a second label row for one item", A::Everyone, A::Write,
         "insert into etikete (kid, magacin, sifra, cena) select kid, magacin, sifra, 1 from etikete "
         "where kid='001' limit 1",
         rows, "-", ""},
        {"a label row without an item", A::Everyone, A::Write,
         "insert into etikete (kid, magacin, sifra, cena) values ('001', '002', '', 1)", rows, "-", ""},
    };
}

} // namespace

class tst_RobnoLista : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void entryNeedsAFirm();
    void objectListShowsTheFirmsObjectsByKind();
    void otherLettersOpenNothing();
    void purchasingLettersOpenTheirWindows();
    void stockListOpensWithItsPeriod();
    void searchConditions_data();
    void searchConditions();
    void hostileTextsSelectOnlyTheirRows_data();
    void hostileTextsSelectOnlyTheirRows();
    void flagStatesListTheirRows();
    void receiptShowsInTheList();
    void marksCopyAndLabels();
    void stockListPrinted();
    void labelsPastedFromTheTerminal();
    void labelsPastedFromARowList();
    void badPastesWriteNothing_data();
    void badPastesWriteNothing();
    void labelsDeletedAndPrinted();
    void labelTableRights();
    void screenshots();

private:
    TRobLista *openList(const QString &object);
    TRobEtikete *openLabels(const QString &object);
    QWidget *choose(const QString &menuRow, const QString &object);

    TestDatabase m_db;
    BoxRecorder m_modal;
};

void tst_RobnoLista::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
}

void tst_RobnoLista::init()
{
    m_modal = BoxRecorder();
    setModalService(&m_modal);
    TestSession::chooseFirm(QStringLiteral("001"));
}

void tst_RobnoLista::cleanup()
{
    finishCase(m_modal);
}

// Runs a menu row of the goods menu and picks `object` in the object list; the window it opened.
QWidget *tst_RobnoLista::choose(const QString &menuRow, const QString &object)
{
    const QString lib = scalar(QStringLiteral("select lib from meniji where sifra=%1").arg(menuRow));
    const QString fn = scalar(QStringLiteral("select interfejs from meniji where sifra=%1").arg(menuRow));
    const QString letter = scalar(QStringLiteral("select plista from meniji where sifra=%1").arg(menuRow)).remove(u'"');
    const QList<QWidget *> before = QApplication::topLevelWidgets();
    m_modal.act([object](ModalRequest &r) {
        auto *chooser = qobject_cast<TRobIzbor *>(r.dialog.data());
        QVERIFY(chooser);
        QTreeWidgetItem *node = objectNode(chooser->tree(), object);
        QVERIFY(node);
        chooser->tree()->setFocus();
        chooser->tree()->setCurrentItem(node);
        QTest::keyClick(chooser->tree(), Qt::Key_Return);
    });
    const Value args[] = {Value(letter)};
    const Result<Value> r = callByName(lib, fn, args);
    if (!r.ok())
        qWarning("%s", qPrintable(r.error().message));
    QCoreApplication::processEvents();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (!before.contains(w) && w->isVisible() && (dynamic_cast<TRobLista *>(w) || dynamic_cast<TRobEtikete *>(w)))
            return w;
    return nullptr;
}

TRobLista *tst_RobnoLista::openList(const QString &object)
{
    return dynamic_cast<TRobLista *>(choose(QStringLiteral("2001"), object));
}

TRobEtikete *tst_RobnoLista::openLabels(const QString &object)
{
    return dynamic_cast<TRobEtikete *>(choose(QStringLiteral("2002"), object));
}

void tst_RobnoLista::entryNeedsAFirm()
{
    TestSession::chooseFirm(QString());
    m_modal.answer(1);
    const Value args[] = {Value()};
    QVERIFY(callByName(QStringLiteral("ROBNO"), QStringLiteral("ROBNO"), args).ok());
    QCOMPARE(m_modal.take(), QStringList{QStringLiteral("Paznja|Klijent mora biti odabran.")});
}

void tst_RobnoLista::objectListShowsTheFirmsObjectsByKind()
{
    QCOMPARE(scalar(QStringLiteral("select naziv from meniji where sifra=2000")), QStringLiteral("Ro~bno"));
    // A commission object of this firm and an object of another firm stay out.
    QVERIFY(exec(QStringLiteral("insert into magacini (klijent, sifra, naziv, vrsta, maska) values "
                                "('001', '060', 'Komisiona roba', '6', '000001'), "
                                "('001', '061', 'Prodavnica Dva', '1', '000001'), "
                                "('002', '077', 'Objekat druge firme', '1', '000002')")));
    QStringList kinds, objects;
    QString longCaption, longName;
    m_modal.act([&](ModalRequest &r) {
        auto *chooser = qobject_cast<TRobIzbor *>(r.dialog.data());
        QVERIFY(chooser);
        QCOMPARE(chooser->windowTitle(), QStringLiteral("Lista objekata"));
        kinds = topCaptions(chooser->tree());
        for (QTreeWidgetItemIterator it(chooser->tree()); *it; ++it)
            if ((*it)->parent())
                objects << (*it)->text(0).left(3);
        QTreeWidgetItem *node = objectNode(chooser->tree(), QStringLiteral("061"));
        QVERIFY(node);
        longCaption = node->text(0);
        longName = node->data(0, Qt::UserRole).toStringList().value(1);
        // A kind node chooses nothing: the list stays open.
        chooser->tree()->setCurrentItem(chooser->tree()->topLevelItem(0));
        chooser->findChild<QPushButton *>(QStringLiteral("BtnOdaberi"))->click();
        QVERIFY(chooser->isVisible());
        chooser->findChild<QPushButton *>(QStringLiteral("BtnKraj"))->click();
    });
    const Value args[] = {Value(QStringLiteral("R"))};
    QVERIFY(callByName(QStringLiteral("ROBNO"), QStringLiteral("ROBNO"), args).ok());
    const int own = scalar(QStringLiteral("select count(*) from magacini where klijent='001' and coalesce(vrsta, '0') "
                                          "in ('0','1','2','3','4','5','8') and coalesce(status, true)")).toInt();
    const QString vids = scalar(QStringLiteral(
        "select string_agg(v, ',' order by v) from (select distinct coalesce(vrsta, '0') as v from magacini where "
        "klijent='001' and coalesce(vrsta, '0') in ('0','1','2','3','4','5','8') and coalesce(status, true)) m"));
    QVERIFY(exec(QStringLiteral("delete from magacini where (klijent='001' and sifra in ('060','061')) or "
                                "(klijent='002' and sifra='077')")));

    const QHash<QString, QString> caption = {{"0", "US"}, {"1", "MP"}, {"2", "VP"}, {"3", "RM"},
                                             {"4", "GP"}, {"5", "DO"}, {"8", "MU"}};
    QStringList expected;
    for (const QString &v : vids.split(u','))
        expected << QString(caption.value(v) + QStringLiteral(" Objekti")).leftJustified(30);
    QCOMPARE(kinds, expected);
    QCOMPARE(objects.size(), own);
    QVERIFY(objects.contains(QStringLiteral("002")));
    QVERIFY(!objects.contains(QStringLiteral("060")));
    QVERIFY(!objects.contains(QStringLiteral("077")));
    QVERIFY(!objects.contains(QStringLiteral("098")));
    QCOMPARE(longCaption, QStringLiteral("061 ") + QStringLiteral("Prodavnica Dva").leftJustified(30));
    QCOMPARE(longName, QStringLiteral("Prodavnica Dva"));
}

void tst_RobnoLista::otherLettersOpenNothing()
{
    for (const QString &letter : {QStringLiteral("r"), QStringLiteral("X"), QString()}) {
        bool stayed = false;
        m_modal.act([&stayed](ModalRequest &r) {
            auto *chooser = qobject_cast<TRobIzbor *>(r.dialog.data());
            QVERIFY(chooser);
            QTreeWidgetItem *node = objectNode(chooser->tree(), QStringLiteral("002"));
            QVERIFY(node);
            chooser->tree()->setCurrentItem(node);
            QTest::keyClick(chooser->tree(), Qt::Key_Return);
            stayed = chooser->isVisible() && !chooser->opened();
            chooser->findChild<QPushButton *>(QStringLiteral("BtnKraj"))->click();
        });
        const QList<QWidget *> before = QApplication::topLevelWidgets();
        const Value args[] = {Value(letter)};
        QVERIFY(callByName(QStringLiteral("ROBNO"), QStringLiteral("ROBNO"), args).ok());
        QVERIFY2(stayed, qPrintable(letter));
        QVERIFY(!newest<TRobLista>(before));
    }
}

// The requisition and price windows open over the chosen object, the requisition in the
// firm's chosen version (Ver.1 when none is set).
void tst_RobnoLista::purchasingLettersOpenTheirWindows()
{
    QVERIFY(exec(QStringLiteral(
        "delete from postavke where sifra='trebovanje.001' and pripada='trebovanje'")));
    for (const char *letter : {"T", "C"}) {
        m_modal.act([](ModalRequest &r) {
            auto *chooser = qobject_cast<TRobIzbor *>(r.dialog.data());
            QVERIFY(chooser);
            chooser->tree()->setCurrentItem(objectNode(chooser->tree(), QStringLiteral("002")));
            chooser->tree()->setFocus();
            QTest::keyClick(chooser->tree()->window()->windowHandle(), Qt::Key_Return);
        });
        const QList<QWidget *> before = QApplication::topLevelWidgets();
        const Value args[] = {Value(QString::fromLatin1(letter))};
        QVERIFY(callByName(QStringLiteral("ROBNO"), QStringLiteral("ROBNO"), args).ok());
        QVERIFY(m_modal.take().isEmpty());
        QWidget *opened = nullptr;
        Value in;
        if (QByteArray(letter) == "T") {
            auto *w = newest<TRobTreb>(before);
            QVERIFY2(w, letter);
            QCOMPARE(w->verzija, QStringLiteral("Ver.1"));
            opened = w;
            in = w->inpParam();
        } else {
            auto *w = newest<TRobCen>(before);
            QVERIFY2(w, letter);
            opened = w;
            in = w->inpParam();
        }
        QCOMPARE(TType::from(in)->get(u"Sifra").toDisplayString().trimmed(), QStringLiteral("002"));
        QCOMPARE(TType::from(in)->get(u"Naziv").toDisplayString().trimmed(),
                 QStringLiteral("Prodavnica Centar"));
        opened->close();
    }
}

void tst_RobnoLista::stockListOpensWithItsPeriod()
{
    TRobLista *w = openList(QStringLiteral("002"));
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Robna lista:[002] Prodavnica Centar, Terazije 3, Beograd"));
    // Before the first search: the one placeholder row.
    QCOMPARE(w->ds()->rowCount(), 1);
    QCOMPARE(w->ds()->get(Value(QStringLiteral("csd"))).text().trimmed(), QStringLiteral("RSD"));
    QVERIFY(w->ds()->colPos(QStringLiteral("oid")) > 0);
    // The business year 2025 is not this year: the period is its last 61 days.
    QCOMPARE(w->periodOd()->getData().date(), QDate(2025, 11, 1));
    QCOMPARE(w->periodDo()->getData().date(), QDate(2025, 12, 31));
    QVERIFY(w->card() && !w->card()->isVisible());
    QVERIFY(w->minimumSize() == w->size());
}

void tst_RobnoLista::searchConditions_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("where");
    QTest::newRow("part of a name, any case") << "ChkNaziv" << "EdtNaziv" << "jogurt" << "a.naziv ilike '%jogurt%'";
    QTest::newRow("two item codes") << "ChkSifra" << "EdtSifra" << "100001;100002"
                                    << "a.orgsifra in ('100001','100002')";
    QTest::newRow("an organisational group") << "ChkSifra" << "EdtSifra" << "11" << "a.org_grp='11'";
    QTest::newRow("a name with a percent sign") << "ChkNaziv" << "EdtNaziv" << "1,5%" << "strpos(a.naziv, '1,5%') > 0";
    QTest::newRow("six then two characters: groups") << "ChkSifra" << "EdtSifra" << "100001;10"
                                                     << "a.org_grp in ('100001','10')";
    QTest::newRow("accented letters in capitals") << "ChkNaziv" << "EdtNaziv" << "ČAJ LEDENI"
                                                  << "a.naziv ilike '%čaj ledeni%'";
}

// Each condition gives exactly the items the same condition finds on the stock rows.
void tst_RobnoLista::searchConditions()
{
    QFETCH(QString, box);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, where);
    TRobLista *w = openList(QStringLiteral("002"));
    QVERIFY(w);
    tick(w, box.toLatin1(), true);
    typeText(w, field.toLatin1(), text);
    pressTrazi(w);
    QStringList got = column(w->ds(), QStringLiteral("sifra"));
    got.sort();
    const QString expected = scalar(QStringLiteral(
        "select coalesce(string_agg(a.orgsifra, ',' order by a.orgsifra), '') from artikli a join lager l on "
        "l.kid='001' and l.magacin='002' and l.sifra=a.sifra where a.maska='000001' and a.status and "
        "coalesce(l.stt, false) and %1").arg(where));
    QCOMPARE(got.join(u','), expected);
    QVERIFY(!expected.isEmpty());
    // The footer and the counters.
    double sum = 0;
    for (int r = 1; r <= w->ds()->rowCount(); ++r)
        sum += w->ds()->cell(r, w->ds()->colPos(QStringLiteral("iznos"))).number();
    QCOMPARE(w->total(), std::round(sum * 100) / 100);
    QCOMPARE(qobject_cast<QLabel *>(gui::memberChild(w->filter(), QStringLiteral("InfBs")))->text(),
             QString::number(w->ds()->rowCount()));
    QCOMPARE(w->ds()->colPos(QStringLiteral("stanje")), 7);
}

void tst_RobnoLista::hostileTextsSelectOnlyTheirRows_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("percent between letters") << "ChkNaziv" << "EdtNaziv" << "j%t";
    QTest::newRow("underscore") << "ChkNaziv" << "EdtNaziv" << "jogur_";
    QTest::newRow("the letters without their accents") << "ChkNaziv" << "EdtNaziv" << "caj ledeni";
    QTest::newRow("quote that ends the pattern") << "ChkNaziv" << "EdtNaziv" << "%') or true or ('";
    QTest::newRow("placeholder text") << "ChkNaziv" << "EdtNaziv" << "$KLIJENT @FILTER";
    QTest::newRow("quote in the code list") << "ChkSifra" << "EdtSifra" << "1') or true or ('1";
    QTest::newRow("statement in a barcode") << "ChkBarkod" << "EdtBarkod" << "x'); delete from etikete; --";
}

void tst_RobnoLista::hostileTextsSelectOnlyTheirRows()
{
    QFETCH(QString, box);
    QFETCH(QString, field);
    QFETCH(QString, text);
    const QString before = labels(QStringLiteral("002"));
    TRobLista *w = openList(QStringLiteral("002"));
    QVERIFY(w);
    tick(w, box.toLatin1(), true);
    typeText(w, field.toLatin1(), text);
    pressTrazi(w);
    QCOMPARE(m_modal.take(), QStringList());
    // Only a name that holds the text as it was typed, letters in any case.
    const QString literal = zpv::sql::literal(Value(text.toLower()));
    const QString expected = box == u"ChkNaziv"
        ? scalar(QStringLiteral("select count(*) from vw_lager where kli_sifra='001' and kli_magacin='002' and "
                                "lag_stt and art_stt and strpos(lower(art_naziv), %1) > 0").arg(literal))
        : QStringLiteral("0");
    QCOMPARE(QString::number(w->ds()->rowCount()), expected);
    QCOMPARE(labels(QStringLiteral("002")), before);
}

// Each state of each flag lists exactly the object's stock rows it names: an item the object
// never held has no stock row, so it is in no state at all.
void tst_RobnoLista::flagStatesListTheirRows()
{
    auto super = m_db.connectAsSuperuser();
    QVERIFY(super);
    const auto run = [&](const QString &sql) {
        const ExecOutcome out = super->exec(QStringLiteral("set search_path to public, root, posl2025;") + sql, false);
        QVERIFY2(out.ok, qPrintable(out.message));
    };
    run(QStringLiteral(
        "create temp table zastave as select sifra, stt, stt_ulaz, stt_izlaz from lager where kid='001' and magacin='001';"
        "update lager l set stt = case when x.n % 4 = 0 then false when x.n % 7 = 0 then null else true end,"
        " stt_ulaz = x.n % 3 = 0, stt_izlaz = case when x.n % 5 = 0 then true when x.n % 2 = 0 then null else false end"
        " from (select sifra, row_number() over (order by sifra) as n from lager where kid='001' and magacin='001') x"
        " where l.kid='001' and l.magacin='001' and l.sifra=x.sifra;"));
    const QString stocked = scalar(QStringLiteral("select count(*) from lager where kid='001' and magacin='001'"));
    QVERIFY(stocked.toInt() > 10);
    TRobLista *w = openList(QStringLiteral("001"));
    QVERIFY(w);
    const struct
    {
        const char *box;
        const char *column;
    } flags[] = {{"SttUlaz", "l.stt_ulaz"}, {"SttIzlaz", "l.stt_izlaz"}, {"SttObj", "l.stt"}, {"SttGen", "a.status"}};
    const auto setAll = [&](int state) {
        for (const auto &f : flags)
            qobject_cast<TriStateBox *>(gui::memberChild(w->filter(), QString::fromLatin1(f.box)))->setState(state);
    };
    for (const auto &f : flags) {
        for (int state = 0; state <= 2; ++state) {
            setAll(2);
            qobject_cast<TriStateBox *>(gui::memberChild(w->filter(), QString::fromLatin1(f.box)))->setState(state);
            pressTrazi(w);
            const QString cond = state == 2 ? QStringLiteral("true")
                                            : QStringLiteral("coalesce(%1, false) = %2")
                                                  .arg(QString::fromLatin1(f.column), state == 1 ? u"true" : u"false");
            const QString expected = scalar(QStringLiteral(
                "select coalesce(string_agg(btrim(a.orgsifra), ',' order by a.orgsifra), '') from lager l join artikli a"
                " on a.maska='000001' and a.sifra=l.sifra where l.kid='001' and l.magacin='001' and %1").arg(cond));
            QStringList got = column(w->ds(), QStringLiteral("sifra"));
            got.sort();
            QVERIFY2(got.join(u',') == expected, qPrintable(QStringLiteral("%1 state %2: %3 rows, %4 expected")
                                                              .arg(QString::fromLatin1(f.box)).arg(state)
                                                              .arg(got.size()).arg(expected.count(u',') + 1)));
        }
    }
    setAll(2);
    pressTrazi(w);
    QCOMPARE(QString::number(w->ds()->rowCount()), stocked);
    run(QStringLiteral("update lager l set stt=z.stt, stt_ulaz=z.stt_ulaz, stt_izlaz=z.stt_izlaz from zastave z"
                       " where l.kid='001' and l.magacin='001' and l.sifra=z.sifra;"));
}

// A goods receipt of the warehouse entered and posted in the document window: the list shows
// the new quantity, booked once posted, at the object's price.
void tst_RobnoLista::receiptShowsInTheList()
{
    const QString item = scalar(QStringLiteral(
        "select a.sifra from artikli a join lager l on l.kid='001' and l.magacin='001' and l.sifra=a.sifra "
        "where a.maska='000001' and a.status and l.stt order by a.sifra limit 1"));
    QVERIFY(!item.isEmpty());
    const QString code = scalar(QStringLiteral("select orgsifra from artikli where maska='000001' and sifra='%1'").arg(item));
    TRobLista *w = openList(QStringLiteral("001"));
    QVERIFY(w);
    QCOMPARE(w->brw()->view()->frozenColumns(), 7);
    tick(w, "ChkSifra", true);
    typeText(w, "EdtSifra", code);
    const auto search = [&](bool booked) {
        tick(w, "ChkStanje", booked);
        qobject_cast<gui::TArListBox *>(gui::memberChild(w->filter(), QStringLiteral("LstStanje")))
            ->setData(Value(QStringLiteral("K")));
        pressTrazi(w);
        return w->ds()->rowCount() == 1 ? w->ds()->get(Value(QStringLiteral("stanje"))).number() : -1e9;
    };
    const double before = search(false);
    const double bookedBefore = search(true);

    auto *receipts = openDocuments({QStringLiteral("M"), QStringLiteral("001"), QStringLiteral("100"), QStringLiteral("2")});
    QVERIFY(receipts);
    answerDialog(m_modal, {{QStringLiteral("strPartner"), QStringLiteral("00002")},
                           {QStringLiteral("strRacun"), QStringLiteral("R-7/25")}});
    call(receipts, "HdrUnos");
    const QString dokid = receipts->dokId();
    answerDialog(m_modal, {{QStringLiteral("selArtikal"), item},
                           {QStringLiteral("numKolicina"), QStringLiteral("7")},
                           {QStringLiteral("numCena"), QStringLiteral("60")},
                           {QStringLiteral("numProdajna"), QStringLiteral("90")}});
    call(receipts, "BdyUnos");
    // Entered, not posted: in the whole stock, not yet in the booked part.
    QCOMPARE(search(false), before + 7);
    QCOMPARE(search(true), bookedBefore);
    for (int step = 0; step < 2; ++step) {
        m_modal.answer(1);
        call(receipts, "Stt");
    }
    QCOMPARE(scalar(QStringLiteral("select stt from dokument where kid='001' and dokid='%1'").arg(dokid)), QStringLiteral("K"));
    m_modal.take();

    QCOMPARE(search(true), bookedBefore + 7);
    const double stanje = search(false);
    QCOMPARE(stanje, before + 7);
    const double cena = scalar(QStringLiteral("select cena from lager where kid='001' and magacin='001' and sifra='%1'")
                                   .arg(item)).toDouble();
    QCOMPARE(w->ds()->get(Value(QStringLiteral("cena"))).number(), cena);
    QCOMPARE(w->ds()->get(Value(QStringLiteral("iznos"))).number(), stanje * cena);
    QCOMPARE(w->total(), std::round(stanje * cena * 100) / 100);
    QCOMPARE(scalar(QStringLiteral("select stanje from lager where kid='001' and magacin='001' and sifra='%1'")
                        .arg(item)).toDouble(),
             stanje);
}

void tst_RobnoLista::marksCopyAndLabels()
{
    QVERIFY(exec(QStringLiteral("delete from etikete where kid='001' and magacin='002'")));
    TRobLista *w = openList(QStringLiteral("002"));
    QVERIFY(w);
    // Before any search the placeholder row writes no label.
    w->etiketeAdd();
    QCOMPARE(labels(QStringLiteral("002")), QString());
    QCOMPARE(m_modal.take(), QStringList());

    tick(w, "ChkNaziv", true);
    typeText(w, "EdtNaziv", QStringLiteral("jogurt"));
    pressTrazi(w);
    const int rows = w->ds()->rowCount();
    QVERIFY(rows >= 4);
    gui::GridView *view = w->brw()->view();
    const int stt = w->ds()->colPos(QStringLiteral("stt"));
    const auto marked = [&] {
        QList<int> out;
        for (int r = 1; r <= rows; ++r)
            if (w->ds()->cell(r, stt).logical())
                out << r;
        return out;
    };
    // Space twice unmarks; Ctrl+A then Tab unmarks all; Tab on none marks all; Ctrl+D clears.
    view->setFocus();
    w->ds()->goTo(2);
    w->brwKey(32);
    w->brwKey(32);
    QCOMPARE(marked(), QList<int>());
    w->brwKey(1);
    w->brwKey(9);
    QCOMPARE(marked(), QList<int>());
    w->brwKey(9);
    QCOMPARE(marked().size(), rows);
    w->brwKey(4);
    QCOMPARE(marked(), QList<int>());
    QCOMPARE(w->ds()->recNo(), 2);

    // Rows 1, 3 and 4 marked from the keyboard.
    for (int r : {1, 3, 4}) {
        w->ds()->goTo(r);
        w->brwKey(32);
    }
    w->ds()->goTo(2);
    m_modal.answer(1);
    w->kopiraj();
    QCOMPARE(m_modal.take(), QStringList{QStringLiteral("Paznja|Kopirano 3 stavki.")});
    QCOMPARE(w->ds()->recNo(), 2);
    const RowListRead read = readRowList(clipboardGet());
    QCOMPARE(read.kind, RowListRead::Ok);
    QCOMPARE(read.list.header.vd, QStringLiteral("RLI"));
    QCOMPARE(read.list.header.vid, QStringLiteral("1"));
    QCOMPARE(read.list.header.objekat, QStringLiteral("002"));
    QCOMPARE(read.list.columns.size(), 13);
    QCOMPARE(read.list.rows.size(), 3);
    QCOMPARE(read.list.rows[2][0], QStringLiteral("3"));
    QCOMPARE(read.list.rows[1][2].trimmed(), w->ds()->cell(3, w->ds()->colPos(QStringLiteral("sifra"))).text().trimmed());

    // Labels of the marked rows, then of the current one; adding one again keeps one row with
    // the newest price.
    w->etiketeAll();
    QCOMPARE(scalar(QStringLiteral("select count(*) from etikete where kid='001' and magacin='002'")), QStringLiteral("3"));
    w->ds()->goTo(2);
    w->etiketeAdd();
    QVERIFY(exec(QStringLiteral("update etikete set cena=1 where kid='001' and magacin='002'")));
    w->etiketeAdd();
    QCOMPARE(scalar(QStringLiteral("select count(*) from etikete where kid='001' and magacin='002'")), QStringLiteral("4"));
    const QString id2 = w->ds()->get(Value(QStringLiteral("id"))).text();
    QCOMPARE(scalar(QStringLiteral("select cena from etikete where kid='001' and magacin='002' and sifra='%1'").arg(id2)).toDouble(),
             w->ds()->get(Value(QStringLiteral("cena"))).number());
    QCOMPARE(m_modal.take(), QStringList());

    // The label list of the object shows them.
    const QList<QWidget *> before = QApplication::topLevelWidgets();
    TRobEtikete *list = w->etiketeView();
    QVERIFY(list);
    QCOMPARE(list->ds()->rowCount(), 4);
    QVERIFY(list->windowTitle().endsWith(QStringLiteral("Objekat:002 - Etikete")));

    // A search drops the marks.
    pressTrazi(w);
    QCOMPARE(marked(), QList<int>());
    m_modal.answer(1);
    w->report();
    QCOMPARE(m_modal.take(), QStringList{QStringLiteral("Paznja|Lista artikala nije formirana.")});

    // The card of a chosen row, centred only the first time.
    w->ds()->goTo(1);
    w->kartica();
    QVERIFY(w->card()->isVisible());
    QCOMPARE(TType::from(w->card()->inpParam())->get(u"Id").text(), w->ds()->get(Value(QStringLiteral("id"))).text());
    QCOMPARE(TType::from(w->card()->inpParam())->get(u"DatumOd").date(), QDate(2025, 11, 1));
}

void tst_RobnoLista::stockListPrinted()
{
    TRobLista *w = openList(QStringLiteral("002"));
    QVERIFY(w);
    tick(w, "ChkNaziv", true);
    typeText(w, "EdtNaziv", QStringLiteral("jogurt"));
    pressTrazi(w);
    QVERIFY(w->ds()->rowCount() >= 2);
    w->ds()->goTo(1);
    w->brwKey(32);
    w->ds()->goTo(2);
    w->brwKey(32);
    // Sorted by name: order 2.
    w->brw()->doSort(kNazivColumn, Qt::NoModifier);
    const QList<QWidget *> before = QApplication::topLevelWidgets();
    w->report();
    QWidget *report = reportDialog(before);
    QVERIFY2(report, qPrintable(m_modal.take().join(u'\n')));
    const Value inp = member(objectValue(report, dynamic_cast<Dyn *>(report)), u"InpType");
    QCOMPARE(member(inp, u"Objekat").text(), QStringLiteral("002"));
    QCOMPARE(member(inp, u"ArtShema").text(), QStringLiteral("000001"));
    QCOMPARE(member(inp, u"Stt").text(), QStringLiteral("'N','K'"));
    QCOMPARE(member(inp, u"Uredi").number(), 2.0);
    QCOMPARE(member(inp, u"Lista").text().count(u','), 1);

    QTemporaryDir dir;
    const QString printed = printToPdf(m_modal, report, dir.filePath(QStringLiteral("lista")));
    QVERIFY2(printed.contains(QStringLiteral("ROBNA LISTA")), qPrintable(printed));
    QVERIFY2(printed.contains(QStringLiteral("Prodavnica Centar")), qPrintable(printed));
    int marked = 0;
    for (int r = 1; r <= w->ds()->rowCount(); ++r) {
        const QString name = w->ds()->cell(r, w->ds()->colPos(QStringLiteral("naziv"))).text().trimmed();
        if (w->ds()->cell(r, 1).logical()) {
            ++marked;
            QVERIFY2(printed.contains(name), qPrintable(name + u'\n' + printed));
        }
    }
    QCOMPARE(marked, 2);
}

void tst_RobnoLista::labelsPastedFromTheTerminal()
{
    QVERIFY(exec(QStringLiteral("delete from etikete where kid='001' and magacin='002'")));
    // A code with blanks; a barcode; the same code with two values; a code of no item.
    const QString code = scalar(QStringLiteral(
        "select a.orgsifra from artikli a join lager l on l.kid='001' and l.magacin='002' and l.sifra=a.sifra "
        "where a.maska='000001' and l.cena > 0 order by a.orgsifra limit 1"));
    const QString barkod = scalar(QStringLiteral(
        "select a.barkod from artikli a where a.maska='000001' and coalesce(a.barkod, '') <> '' and a.orgsifra <> '%1' "
        "order by a.orgsifra limit 1").arg(code));
    const QString byBarcode = scalar(QStringLiteral("select orgsifra from artikli where maska='000001' and barkod='%1'").arg(barkod));
    QVERIFY(!code.isEmpty() && !barkod.isEmpty());
    RowList list;
    list.header = {QStringLiteral("001"), QString(), QString(), QStringLiteral("SCP"), QStringLiteral("4")};
    list.columns = {QStringLiteral("rbr"), QStringLiteral("kod"), QStringLiteral("kol")};
    list.rows = {{QStringLiteral("1"), u"  " + code + u"  ", QStringLiteral("2")},
                 {QStringLiteral("2"), barkod, QStringLiteral("1")},
                 {QStringLiteral("3"), code, QStringLiteral("5")},
                 {QStringLiteral("4"), QStringLiteral("NEMA99"), QStringLiteral("1")}};
    clipboardPut(rowListText(list));
    TRobEtikete *w = openLabels(QStringLiteral("002"));
    QVERIFY(w);
    m_modal.answer(1);
    QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QCOMPARE(m_modal.take(), QStringList{QStringLiteral("Paznja|Za 1 očitanih šifara nema artikla u šifarniku.")});
    const auto price = [](const QString &orgsifra) {
        return scalar(QStringLiteral("select coalesce((select cena from lager where kid='001' and magacin='002' and sifra="
                                     "(select sifra from artikli where maska='000001' and orgsifra='%1')), 0)::numeric(15,2)::text")
                          .arg(orgsifra));
    };
    QStringList expected = {code + u'=' + price(code), byBarcode + u'=' + price(byBarcode)};
    expected.sort();
    QCOMPARE(labels(QStringLiteral("002")).split(u','), expected);
    QCOMPARE(w->ds()->rowCount(), 2);
    QVERIFY(!w->progBar()->isVisible());

    // The same data of another firm is refused.
    list.header.klijent = QStringLiteral("002");
    clipboardPut(rowListText(list));
    m_modal.answer(1);
    w->paste();
    QCOMPARE(m_modal.take(), QStringList{QStringLiteral("Paznja|Izvorni podatak nije iz odgovarajuceg Klijenta/Sifarnika/Objekta.")});
}

void tst_RobnoLista::labelsPastedFromARowList()
{
    QVERIFY(exec(QStringLiteral("delete from etikete where kid='001' and magacin='002'")));
    const QString a = itemId(QStringLiteral("100001")), b = itemId(QStringLiteral("100002"));
    QVERIFY(!a.isEmpty() && !b.isEmpty());
    QVERIFY(exec(QStringLiteral("insert into etikete (kid, magacin, sifra, cena) values ('001', '002', '%1', 5)").arg(b)));
    RowList list;
    list.header = {QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("000001"), QStringLiteral("RLI"), QStringLiteral("1")};
    // "pcena" wins over "cena"; an item given twice keeps its last price; TAB and ";" both part fields.
    list.columns = {QStringLiteral("id"), QStringLiteral("cena"), QStringLiteral("pcena")};
    list.rows = {{a, QStringLiteral("1"), QStringLiteral("120.50")},
                 {b, QStringLiteral("1"), QStringLiteral("99")}};
    const QString text = rowListText(list) + a + QStringLiteral(";1;130\r\n");
    clipboardPut(text);
    TRobEtikete *w = openLabels(QStringLiteral("002"));
    QVERIFY(w);
    QVERIFY(w->paste());
    QCOMPARE(m_modal.take(), QStringList());
    QCOMPARE(labels(QStringLiteral("002")), QStringLiteral("100001=130.00,100002=99.00"));
    QCOMPARE(w->ds()->rowCount(), 2);
}

void tst_RobnoLista::badPastesWriteNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("box");
    const QString head = QStringLiteral("DATA\t001\t002\t000001\tRLI\t1\t000000\r\n");
    const QString terminal = QStringLiteral("DATA\t001\t\t\tSCP\t4\t000000\r\nrbr\tkod\tkol\r\n");
    const QString a = QStringLiteral("%A");
    QTest::newRow("empty clipboard") << "" << "";
    QTest::newRow("two lines only") << head + "id\ttrzisna\r\n" << "";
    QTest::newRow("another catalogue")
        << "DATA\t001\t002\t000002\tRLI\t1\t000000\r\nid\ttrzisna\r\n" + a + "\t1\r\n"
        << "Paznja|Izvorni podatak nije iz odgovarajuceg Klijenta/Sifarnika/Objekta.";
    QTest::newRow("another object")
        << "DATA\t001\t001\t000001\tRLI\t1\t000000\r\nid\ttrzisna\r\n" + a + "\t1\r\n"
        << "Paznja|Izvorni podatak nije iz odgovarajuceg Klijenta/Sifarnika/Objekta.";
    QTest::newRow("no price column") << head + "id\tnaziv\r\n" + a + "\tx\r\n" << "Paznja|Neodgovarajuci format podataka.";
    QTest::newRow("a price that is SQL")
        << head + "id\ttrzisna\r\n" + a + "\t1\r\n" + a + "\t1); delete from etikete; --\r\n"
        << "Paznja|Red 4: cena \"1); delete from etikete; --\" nije broj.\nNijedna etiketa nije upisana.";
    QTest::newRow("a row without an item")
        << head + "id\ttrzisna\r\n" + a + "\t1\r\n\t2\r\n" << "Paznja|Red 4 nema šifru artikla.\nNijedna etiketa nije upisana.";
    QTest::newRow("a terminal value that is no number")
        << terminal + "1\t100001\t1\r\n2\t100002\tdva\r\n"
        << "Paznja|Red 4: vrednost \"dva\" nije broj.\nNijedna etiketa nije upisana.";
    QTest::newRow("an item key too long for the table")
        << head + "id\ttrzisna\r\n" + a + "\t1\r\n0000001\t2\r\n" << "*";
}

void tst_RobnoLista::badPastesWriteNothing()
{
    QFETCH(QString, text);
    QFETCH(QString, box);
    QVERIFY(exec(QStringLiteral("delete from etikete where kid='001' and magacin='002'")));
    QVERIFY(exec(QStringLiteral("insert into etikete (kid, magacin, sifra, cena) values ('001', '002', '%1', 7)")
                     .arg(itemId(QStringLiteral("100003")))));
    const QString before = labels(QStringLiteral("002"));
    clipboardPut(text.replace(QStringLiteral("%A"), itemId(QStringLiteral("100001"))));
    TRobEtikete *w = openLabels(QStringLiteral("002"));
    QVERIFY(w);
    for (int i = box.isEmpty() ? 0 : box == u"*" ? 2 : 1; i > 0; --i)
        m_modal.answer(1);
    QVERIFY(!w->paste());
    const QStringList boxes = m_modal.take();
    if (box.isEmpty())
        QCOMPARE(boxes, QStringList());
    else if (box == u"*") // the server's words, then the list's
        QCOMPARE(boxes.last(), QStringLiteral("Paznja|Neuspeo upis artikla u etikete."));
    else
        QCOMPARE(boxes, QStringList{box});
    QCOMPARE(labels(QStringLiteral("002")), before);
    QCOMPARE(w->ds()->rowCount(), 1);
}

void tst_RobnoLista::labelsDeletedAndPrinted()
{
    QVERIFY(exec(QStringLiteral("delete from etikete where kid='001' and magacin in ('001','002')")));
    // An item with a valid EAN-13 and a net mass: its price per kilogram; another object's row stays.
    const QString item = itemId(QStringLiteral("100001"));
    QVERIFY(exec(QStringLiteral("update artikli set barkod='8600000000011', tez_neto=0.5 where maska='000001' and sifra='%1'").arg(item)));
    QVERIFY(exec(QStringLiteral("insert into etikete (kid, magacin, sifra, cena) values ('001', '002', '%1', 123.40), "
                                "('001', '002', '%2', 50), ('001', '002', '%3', 60), ('001', '001', '%1', 9)")
                     .arg(item, itemId(QStringLiteral("100002")), itemId(QStringLiteral("100003")))));
    QCOMPARE(scalar(QStringLiteral("select length(funkcije.ean13_crte('8600000000011'))")), QStringLiteral("95"));
    QCOMPARE(scalar(QStringLiteral("select funkcije.ean13_crte('8600000000018')")), QString());
    TRobEtikete *w = openLabels(QStringLiteral("002"));
    QVERIFY(w);
    QCOMPARE(w->ds()->rowCount(), 3);
    QCOMPARE(column(w->ds(), QStringLiteral("sifra")),
             (QStringList{QStringLiteral("100001"), QStringLiteral("100002"),
                          QStringLiteral("100003")}));
    const QList<QWidget *> before = QApplication::topLevelWidgets();
    QTest::keyClick(w, Qt::Key_P, Qt::ControlModifier);
    QWidget *report = reportDialog(before);
    QVERIFY2(report, qPrintable(m_modal.take().join(u'\n')));
    const Value inp = member(objectValue(report, dynamic_cast<Dyn *>(report)), u"InpType");
    QCOMPARE(member(inp, u"ArtSchema").text(), QStringLiteral("000001"));
    QCOMPARE(member(inp, u"Magacin").text(), QStringLiteral("002"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("etikete"));
    const QString printed = printToPdf(m_modal, report, file);
    for (const QString &s : {QStringLiteral("123.40"), QStringLiteral("246.80"), QStringLiteral("/kg"),
                             QStringLiteral("8600000000011"), QStringLiteral("50.00"), QStringLiteral("60.00")})
        QVERIFY2(printed.contains(s), qPrintable(s + u'\n' + printed));
    QVERIFY(!printed.contains(QStringLiteral("9.00")));
    QCOMPARE(w->ds()->rowCount(), 3);

    // Del takes the current row, Shift+Del the rest of this object; the other object's row stays.
    QVERIFY(clickRow(w->brw(), item));
    gridKey(w->brw()->view(), Qt::Key_Delete);
    QCOMPARE(w->ds()->rowCount(), 2);
    QCOMPARE(scalar(QStringLiteral("select count(*) from etikete where kid='001' and magacin='002' and sifra='%1'").arg(item)),
             QStringLiteral("0"));
    w->brw()->view()->setFocus();
    QTest::keyClick(w->brw()->view(), Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(w->ds()->rowCount(), 0);
    QCOMPARE(labels(QStringLiteral("002")), QString());
    QCOMPARE(scalar(QStringLiteral("select count(*) from etikete where kid='001' and magacin='001'")), QStringLiteral("1"));
    w->del();
    w->delAll();
    QCOMPARE(m_modal.take(), QStringList());
}

void tst_RobnoLista::labelTableRights()
{
    QVERIFY(exec(QStringLiteral("insert into etikete (kid, magacin, sifra, cena) values ('002', '001', '000009', 3) "
                                "on conflict do nothing")));
    QVERIFY(exec(QStringLiteral("insert into etikete (kid, magacin, sifra, cena) values ('001', '001', '000009', 3) "
                                "on conflict do nothing")));
    const QStringList faults = runServerAttacks(m_db, attacks());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void tst_RobnoLista::screenshots()
{
    if (qEnvironmentVariableIsEmpty("ZPV_SCREENSHOT_DIR"))
        QSKIP("ZPV_SCREENSHOT_DIR is not set");
    // The warehouse's list scrolled sideways up to the value: the first seven columns stay,
    // the value and its total come in beside them.
    TRobLista *store = openList(QStringLiteral("001"));
    QVERIFY(store);
    pressTrazi(store);
    gui::GridView *grid = store->brw()->view();
    int kept = 0;
    for (int c = 0; c < 7; ++c)
        kept += grid->columnWidth(c);
    QScrollBar *bar = grid->horizontalScrollBar();
    int step = 0;
    for (int v = 0; v <= bar->maximum(); ++v) {
        bar->setValue(v);
        if (grid->columnViewportPosition(9) >= kept)
            step = v;
    }
    bar->setValue(step);
    QCoreApplication::processEvents();
    saveScreenshot(store, QStringLiteral("robna_lista"));
    store->close();
    TRobLista *w = openList(QStringLiteral("002"));
    QVERIFY(w);
    pressTrazi(w);
    // Every listed item marked (Tab on none) and given its label.
    w->brw()->view()->setFocus();
    w->brwKey(9);
    w->etiketeAll();
    TRobEtikete *e = w->etiketeView();
    QVERIFY(e->ds()->rowCount() > 0);
    saveScreenshot(e, QStringLiteral("etikete"));
    // The printed labels beside the pictures.
    const QList<QWidget *> before = QApplication::topLevelWidgets();
    e->print();
    QWidget *report = reportDialog(before);
    QVERIFY(report);
    const QString printed = printToPdf(m_modal, report, qEnvironmentVariable("ZPV_SCREENSHOT_DIR") + QStringLiteral("/etikete"));
    QVERIFY2(printed.contains(QStringLiteral("RSD")), qPrintable(printed));
}

QTEST_MAIN(tst_RobnoLista)
#include "tst_robnolista.moc"
