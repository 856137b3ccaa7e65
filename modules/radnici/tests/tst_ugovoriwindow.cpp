// The contracts window on the demo database, opened as its menu row opens it and driven as a
// user drives it: the group tree and its search, a contract entered with every list, corrected
// and deleted, deductions added and removed, and a contract's document filled, saved, read
// back by an outside RTF reader and printed.
#include "modules/radnici/rtfedit.h"
#include "modules/radnici/tradext.h"
#include "modules/radnici/tradniciugovorrtf.h"

#include "db/pgquery.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "gui/arkon/ttype.h"
#include "gui/tdsbrowse.h"
#include "gui/teditstring.h"
#include "gui2/tdialogedit.h"
#include "gui2/tentselect.h"
#include "modules/sifarnik/testsupport/codebooktest.h"
#include "platform/functionregistry.h"
#include "platform/globals.h"
#include "platform/testsupport/modaltest.h"
#include "platform/testsupport/outsideprogram.h"

#include <QApplication>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTreeWidget>

using namespace zpv;
using namespace zpv::test;
using namespace zpv::radnici;

namespace {

QStringList column(TPgTable *t, const QString &name)
{
    QStringList out;
    for (int row = 1; row <= t->rowCount(); ++row)
        out << t->cell(row, t->colPos(name)).toDisplayString().trimmed();
    return out;
}

// The captions of the tree, one line per node, indented two blanks per level.
QStringList treeLines(QTreeWidgetItem *node, int level = 0)
{
    QStringList out;
    for (int i = 0; i < node->childCount(); ++i) {
        out << QString(qsizetype(level) * 2, u' ') + node->child(i)->text(0);
        out += treeLines(node->child(i), level + 1);
    }
    return out;
}

QTreeWidgetItem *nodeOf(QTreeWidget *tree, const QString &captionStart)
{
    const auto items = tree->findItems(captionStart, Qt::MatchStartsWith | Qt::MatchRecursive);
    return items.isEmpty() ? nullptr : items.first();
}

// What the outside reader makes of an RTF text, as HTML.
QString readBackHtml(const QString &rtf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"ugovor.rtf"_qs);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(rtf.toLatin1());
    f.close();
    const test::ProgramRun run = test::runProgram(u"unrtf"_qs, {u"--html"_qs, path});
    return QString::fromUtf8(run.out);
}

QString readBack(const QString &rtf)
{
    QTextDocument html;
    html.setHtml(readBackHtml(rtf));
    return html.toPlainText();
}

void setField(modina2::TDialogEdit *dlg, const QString &name, const Value &v)
{
    dlg->setData(Value(name), v);
}

} // namespace

class tst_UgovoriWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void menuRowOpensOneWindow();
    void treeSearch();
    void contractEnteredCorrectedDeleted();
    void contractOfAPayrollMonthStays();
    void deductionsAddedAndRemoved();
    void commandsNeedAnEmployee();
    void refusedContractInsert();
    void firmWithoutEmployees();
    void dialogCallsAndEntryDefaults();
    void documentFilledSavedReadBackPrinted();
    void failedSaveShowsOnlyTheServer();
    void documentModes();
    void screenshots();

private:
    TRadExt *openWindow();
    void mark(TRadExt *w, const QString &captionStart);

    test::TestDatabase m_db;
    test::BoxRecorder m_modal;
    QTemporaryDir m_dir;
};

void tst_UgovoriWindow::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QVERIFY2(m_db.allowScratchTables(), qPrintable(m_db.error())); // injected faults
    QCOMPARE(test::TestSession::as(QStringLiteral("ADMIN")), QString());
}

void tst_UgovoriWindow::init()
{
    m_modal = test::BoxRecorder();
    setModalService(&m_modal);
}

void tst_UgovoriWindow::cleanup()
{
    test::finishCase(m_modal);
}

// Opens the window the way the menu row "Ugovori o radu" does.
TRadExt *tst_UgovoriWindow::openWindow()
{
    const QString lib = test::scalar(u"select lib from meniji where naziv='Ugovori o radu' and tip='D'"_qs);
    const QString fn = test::scalar(u"select interfejs from meniji where naziv='Ugovori o radu' and tip='D'"_qs);
    return test::openByName<TRadExt>(lib, fn, u"TRadExt"_qs);
}

void tst_UgovoriWindow::mark(TRadExt *w, const QString &captionStart)
{
    QTreeWidgetItem *item = nodeOf(w->tree(), captionStart);
    QVERIFY2(item, qPrintable(captionStart));
    w->tree()->setFocus();
    w->tree()->setCurrentItem(item);
    QCoreApplication::processEvents();
}

void tst_UgovoriWindow::menuRowOpensOneWindow()
{
    TRadExt *w = openWindow();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), u"Ugovori o radu, obustave, dokumenta"_qs);
    QVERIFY(w->searchField()->hasFocus());
    // Groups by their order, their employees by name before their child groups.
    QCOMPARE(treeLines(w->tree()->invisibleRootItem()),
             (QStringList{u"[001] Uprava"_qs, u"  00001 Milan (Petar) Marković"_qs, u"[002] Prodaja"_qs,
                          u"  00004 Ivana (Zoran) Čolić"_qs, u"  00002 Jelena (Dragan) Šarić"_qs,
                          u"  [003] Magacin"_qs, u"    00003 Đorđe (Vukašin) Šćepanović"_qs,
                          u"    00005 Nikola (Milorad) Žunić"_qs}));
    QCOMPARE(w->contracts()->rowCount(), 0);
    QCOMPARE(w->deductions()->rowCount(), 0);
    QVERIFY(w->info()->text().isEmpty());
    QCOMPARE(openWindow(), w);
    QCOMPARE(test::openCount<TRadExt>(u"TRadExt"_qs), 1);
    QVERIFY(w->searchField()->hasFocus());
}

void tst_UgovoriWindow::treeSearch()
{
    TRadExt *w = openWindow();
    const auto search = [w](const QString &text) {
        w->searchField()->setFocus();
        w->searchField()->setData(Value(text));
        QTest::keyClick(w->searchField(), Qt::Key_Return);
        QCoreApplication::processEvents();
        return w->tree()->currentItem() ? w->tree()->currentItem()->text(0) : QString();
    };
    QCOMPARE(search(u"   "_qs), QString());
    // Words in any order and case, blank or ";" between them; the branch opens to show the hit.
    QCOMPARE(search(u"đorđe 0003"_qs), u"00003 Đorđe (Vukašin) Šćepanović"_qs);
    QVERIFY(w->tree()->currentItem()->parent()->isExpanded());
    QCOMPARE(search(u"0003;đorđe"_qs), u"00003 Đorđe (Vukašin) Šćepanović"_qs);
    // Marking an employee shows him.
    QCOMPARE(w->info()->text(), u"00003 Đorđe (Vukašin) Šćepanović Jmbg:1503981710016\r\n"
                                u"Adresa:Ivanjička 33,Čačak Tel:065/333-4455 Mail:djordje@example.rs"_qs);
    QCOMPARE(w->contracts()->rowCount(), 0);
    // A group hit: the employee shown stays.
    QCOMPARE(search(u"magacin"_qs), u"[003] Magacin"_qs);
    QVERIFY(w->info()->text().startsWith(u"00003 "_qs));
    QCOMPARE(search(u"nema takvog"_qs), u"[003] Magacin"_qs);
    // Two contracts, the newest first; the terminated one with its date and basis.
    mark(w, u"00002"_qs);
    QCOMPARE(column(w->contracts(), u"broj"_qs), (QStringList{u"000004"_qs, u"000002"_qs}));
    QCOMPARE(column(w->contracts(), u"status"_qs), (QStringList{u"Aktivan"_qs, u"Raskinut"_qs}));
    QCOMPARE(column(w->contracts(), u"ras_osnov"_qs).at(1), u"01 Sporazumni raskid"_qs);
    QCOMPARE(column(w->contracts(), u"ugo_naziv"_qs).at(0), u"Ugovor o radu - Na neodređeno vreme"_qs);
    QCOMPARE(column(w->deductions(), u"entitet"_qs), QStringList{u"Đerdap trgovina"_qs});
}

// A contract with every list chosen, the dependent lists following their parents; corrected
// with the previous-service proposal of the employee's other contract; deleted on "Da".
// Contract 000001 of employee 00001 is the one the demo's October and November 2025 were
// computed under: "Da" to its delete shows the server's refusal, and it stays.
void tst_UgovoriWindow::contractOfAPayrollMonthStays()
{
    TRadExt *w = openWindow();
    mark(w, u"00001"_qs);
    QVERIFY(column(w->contracts(), u"broj"_qs).contains(u"000001"_qs));
    const int before = w->contracts()->rowCount();
    for (int row = 1; row <= w->contracts()->rowCount(); ++row) {
        w->contracts()->goTo(row);
        if (w->contracts()->get(Value(u"broj"_qs)).text().trimmed() == u"000001")
            break;
    }
    m_modal.answer(2); // "Da"
    m_modal.answer(1); // the server's refusal
    w->ugoDel();
    const QString boxes = m_modal.take().join(u'\n');
    QVERIFY2(boxes.contains(u"Ugovor [000001] se ne može obrisati: postoje obračuni zarada."_qs), qPrintable(boxes));
    QCOMPARE(w->contracts()->rowCount(), before);
    QCOMPARE(test::scalar(u"select count(*) from radnici_ugovori where klijent='001' and broj='000001'"_qs), u"1"_qs);
}

void tst_UgovoriWindow::contractEnteredCorrectedDeleted()
{
    TRadExt *w = openWindow();
    mark(w, u"00002"_qs);
    QVERIFY(exec("update radnici_ugovori set mr_ras_god=2, mr_ras_mes=0, mr_ras_dan=5 "
                 "where klijent='001' and broj='000004';"));
    m_modal.act([](ModalRequest &r) {
        auto *dlg = test::editDialog(r);
        QVERIFY(dlg);
        QCOMPARE(dlg->windowTitle(), u"Ugovori o radu:[UNOS]"_qs);
        QCOMPARE(dlg->palette().color(QPalette::Window), QColor(190, 255, 190));
        QCOMPARE(test::fieldText(dlg, u"qryKarnet"_qs), u"001 Redovan rad"_qs);
        QCOMPARE(test::fieldText(dlg, u"qryRaskid"_qs), u"-1 Ne raskinut"_qs);
        test::typeInto(dlg, {{u"qryUgoMod"_qs, u"002"_qs}, {u"arrUgoTip"_qs, u"O"_qs},
                             {u"qryOsigGrp"_qs, u"02"_qs}});
        // The grounds of the chosen group, the first chosen.
        QCOMPARE(test::fieldText(dlg, u"qryOsigSif"_qs), u"11 Zaposleni kod preduzetnika"_qs);
        test::typeInto(dlg, {{u"qryOsigSif"_qs, u"12"_qs}, {u"qryZanGrp"_qs, u"5"_qs}});
        QCOMPARE(test::fieldText(dlg, u"qryZanVrs"_qs), u"51 Magacioneri i vozači"_qs);
        test::typeInto(dlg, {{u"qryZanVrs"_qs, u"51"_qs}, {u"qryZanSpr"_qs, u"3"_qs}});
        QCOMPARE(test::fieldText(dlg, u"qryZanSif"_qs), u"51001 Magacioner"_qs);
        test::typeInto(dlg, {{u"qryZanSif"_qs, u"51002"_qs}, {u"numSati"_qs, u"35"_qs},
                             {u"qryKarnet"_qs, u"002"_qs}, {u"qryKoefRm"_qs, u"02"_qs},
                             {u"qryObracun"_qs, u"02"_qs}, {u"qryPrimaoc"_qs, u"02"_qs},
                             {u"qryOlaksica"_qs, u"01"_qs}, {u"qryBeneficija"_qs, u"1"_qs},
                             {u"arrFNetoTip"_qs, u"C"_qs}, {u"arrFNetoVid"_qs, u"Z"_qs},
                             {u"qryFNetoCsd"_qs, u"EUR"_qs}, {u"numFNetoIznos"_qs, u"12.5"_qs},
                             {u"qryRaskid"_qs, u"02"_qs}, {u"strInfo"_qs, u"Sezonski posao"_qs}});
        setField(dlg, u"datZasDatum"_qs, Value(QDate(2024, 3, 1)));
        setField(dlg, u"datZasStupa"_qs, Value(QDate(2024, 3, 4)));
        setField(dlg, u"mrdMinuli"_qs, Value(u"051003"_qs));
        setField(dlg, u"datRaskid"_qs, Value(QDate(2026, 2, 28)));
        QTest::keyClick(dlg->okButton(), Qt::Key_Return);
    });
    w->ugoAdd();
    // The new row, last in the list and current.
    QCOMPARE(column(w->contracts(), u"broj"_qs), (QStringList{u"000004"_qs, u"000002"_qs, u"000006"_qs}));
    QCOMPARE(w->contracts()->recNo(), 3);
    QCOMPARE(test::scalar(u"select concat_ws('|', radnik, zas_ugovor, zas_ugovor_tip, to_char(zas_datum, 'YYYY-MM-DD'), to_char(zas_stupa, 'YYYY-MM-DD'), zas_osnov, "
                          u"zas_zprm, zas_sprm, zas_cas, zas_ang, zas_uang, mr_zas_god, mr_zas_mes, mr_zas_dan, "
                          u"to_char(ras_datum, 'YYYY-MM-DD'), ras_osnov, mr_ras_god, mr_ras_mes, mr_ras_dan, mod_koef, mod_karnet, "
                          u"mod_obracun, mod_primaoc, mod_prihod, mod_olaksica, mod_benef, fix_neto_tip, "
                          u"fix_neto_vid, fix_neto_csd, fix_neto_iznos, trim(info)) from radnici_ugovori "
                          u"where klijent='001' and broj='000006'"_qs),
             u"00002|002|O|2024-03-01|2024-03-04|12|51002|3|35|88|100|5|10|3|2026-02-28|02|7|10|3|02|002|02|02|"
             u"101|01|1|C|Z|EUR|12.5|Sezonski posao"_qs);

    // Correction: tabbing through the dates keeps the stored service; a changed date proposes
    // the employee's latest other contract's service, never the corrected one's own.
    m_modal.act([](ModalRequest &r) {
        auto *dlg = test::editDialog(r);
        QVERIFY(dlg);
        QCOMPARE(dlg->windowTitle(), u"Ugovori o radu:[ISPRAVKA]"_qs);
        QCOMPARE(test::fieldText(dlg, u"qryZanSif"_qs), u"51002 Vozač"_qs);
        QCOMPARE(test::fieldText(dlg, u"qryOsigSif"_qs), u"12 Preduzetnik"_qs);
        QCOMPARE(test::fieldText(dlg, u"qryRaskid"_qs), u"02 Istek ugovora na određeno vreme"_qs);
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        const auto service = [dlg] { return dlg->valueOf(dlg->idByItem(Value(u"mrdMinuli"_qs))).text(); };
        // Left with Enter, as a user passes through it.
        const auto leave = [dlg](const QString &field) {
            QWidget *c = dlg->control(dlg->idByItem(Value(field)));
            c->setFocus();
            QCoreApplication::processEvents();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
        };
        QCOMPARE(service(), u"051003"_qs);
        // "Datum" left unchanged: its date goes down to both dates, the service stays.
        leave(u"datDatum"_qs);
        QCOMPARE(service(), u"051003"_qs);
        QCOMPARE(dlg->valueOf(dlg->idByItem(Value(u"datZasStupa"_qs))).date(), QDate::currentDate());
        setField(dlg, u"datZasDatum"_qs, Value(QDate(2024, 3, 2)));
        leave(u"datZasDatum"_qs);
        QCOMPARE(service(), u"020005"_qs);
        test::typeInto(dlg, {{u"qryRaskid"_qs, u"-1"_qs}});
        QTest::keyClick(dlg->okButton(), Qt::Key_Return);
    });
    w->ugoUpd();
    QCOMPARE(test::scalar(u"select concat_ws('|', to_char(zas_datum, 'YYYY-MM-DD'), to_char(zas_stupa, 'YYYY-MM-DD'), mr_zas_god, mr_zas_mes, mr_zas_dan, "
                          u"coalesce(to_char(ras_datum, 'YYYY-MM-DD'), '-'), coalesce(ras_osnov, '-'), mr_ras_god, mr_ras_mes, "
                          u"mr_ras_dan) from radnici_ugovori where klijent='001' and broj='000006'"_qs),
             u"2024-03-02|2024-03-02|2|0|5|-|-|0|0|0"_qs);
    QCOMPARE(column(w->contracts(), u"status"_qs).at(2), u"Aktivan"_qs);

    // A cancelled correction writes nothing.
    m_modal.act([](ModalRequest &r) {
        auto *dlg = test::editDialog(r);
        QVERIFY(dlg);
        test::typeInto(dlg, {{u"numSati"_qs, u"10"_qs}});
        dlg->cancelButton()->click();
    });
    w->ugoUpd();
    QCOMPARE(test::scalar(u"select zas_cas from radnici_ugovori where broj='000006' and klijent='001'"_qs), u"35"_qs);

    m_modal.answer(1); // "Ne"
    w->ugoDel();
    QCOMPARE(w->contracts()->rowCount(), 3);
    m_modal.answer(2); // "Da"
    w->ugoDel();
    const QStringList boxes = m_modal.take();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes.at(1), u"Paznja|Obrisati Ugovor o radu [000006] Ugovor o radu - Na određeno vreme ?"_qs);
    QCOMPARE(w->contracts()->rowCount(), 2);
    QCOMPARE(test::scalar(u"select count(*) from radnici_ugovori where broj='000006'"_qs), u"0"_qs);
    QVERIFY(exec("update radnici_ugovori set mr_ras_god=null, mr_ras_mes=null, mr_ras_dan=null "
                 "where klijent='001' and broj='000004';"));
}

// A deduction to a partner: the class first, then the partner, whose dinar accounts are offered.
void tst_UgovoriWindow::deductionsAddedAndRemoved()
{
    TRadExt *w = openWindow();
    mark(w, u"00003"_qs);
    QCOMPARE(w->deductions()->rowCount(), 0);
    m_modal.act([](ModalRequest &r) {
        auto *dlg = test::editDialog(r);
        QVERIFY(dlg);
        QCOMPARE(dlg->windowTitle(), u"Obustave:[UNOS]"_qs);
        QCOMPARE(test::fieldText(dlg, u"strKonto"_qs), u"46900"_qs);
        QCOMPARE(test::fieldText(dlg, u"qryTekuci"_qs), QString());
        test::typeInto(dlg, {{u"strNaziv"_qs, u"Kredit za bicikl"_qs}, {u"arrTip"_qs, u"F"_qs},
                             {u"numIznos"_qs, u"24000"_qs}, {u"arrVrsta"_qs, u"E"_qs},
                             {u"qryEntitet"_qs, u"P"_qs}});
        // The class alone offers no account yet.
        QCOMPARE(test::fieldText(dlg, u"qryTekuci"_qs), QString());
        auto *creditor = static_cast<modina2::TEntSelect *>(dlg->control(dlg->idByItem(Value(u"entEntitet"_qs))));
        creditor->codeEdit()->setFocus();
        creditor->codeEdit()->clear();
        QTest::keyClicks(creditor->codeEdit(), u"00101"_qs);
        QTest::keyClick(creditor->codeEdit(), Qt::Key_Return);
        QVERIFY2(test::fieldText(dlg, u"qryTekuci"_qs).startsWith(u"160-0000000123456-"_qs),
                 qPrintable(test::fieldText(dlg, u"qryTekuci"_qs)));
        test::typeInto(dlg, {{u"strKonto"_qs, u"46a9012"_qs}, {u"numAnuitet"_qs, u"2000"_qs}});
        QCOMPARE(test::fieldText(dlg, u"strKonto"_qs), u"46901"_qs);
        QTest::keyClick(dlg->okButton(), Qt::Key_Return);
    });
    w->obuAdd();
    QCOMPARE(column(w->deductions(), u"naziv"_qs), QStringList{u"Kredit za bicikl"_qs});
    QCOMPARE(column(w->deductions(), u"entitet"_qs), QStringList{u"Šumadija promet"_qs});
    QCOMPARE(test::scalar(u"select concat_ws('|', radnik, tip, iznos, vrsta, ent_klasa, ent_sifra, konto, tekuci, "
                          u"anuitet, status, coalesce(to_char(period_do, 'YYYY-MM-DD'), '-')) from radnici_obustave "
                          u"where klijent='001' and radnik='00003'"_qs),
             u"00003|F|24000|E|P|00101|46901|"_qs
                 + test::scalar(u"select min(sifra) from tekuci where entitet='P' and id='00101'"_qs)
                 + u"|2000|t|-"_qs);

    // Corrected: read by firm and number, whatever employee the call names.
    m_modal.act([](ModalRequest &r) {
        auto *dlg = test::editDialog(r);
        QVERIFY(dlg);
        QCOMPARE(test::fieldText(dlg, u"strNaziv"_qs).trimmed(), u"Kredit za bicikl"_qs);
        QCOMPARE(test::fieldText(dlg, u"qryEntitet"_qs), u"P Partner"_qs);
        test::fillAndConfirm(dlg, {{u"numIznos"_qs, u"20000"_qs}});
    });
    w->obuUpd();
    QCOMPARE(test::scalar(u"select iznos from radnici_obustave where klijent='001' and radnik='00003'"_qs), u"20000"_qs);

    // A refused insert: the message and the server's words under it, nothing listed.
    QVERIFY(exec("create function pg_temp.napad() returns trigger language plpgsql as $$ begin "
                 "if new.iznos >= 100000 then raise exception 'napad: iznos'; end if; return new; "
                 "end $$; create trigger napad before insert on radnici_obustave for each row "
                 "execute function pg_temp.napad();"));
    test::answerDialog(m_modal, {{u"strNaziv"_qs, u"Prevelika"_qs}, {u"numIznos"_qs, u"500000"_qs}});
    m_modal.answer(1);
    w->obuAdd();
    QVERIFY(exec("select zpv_test_ddl('drop trigger napad on root.radnici_obustave');"));
    const QStringList boxes = m_modal.take();
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.at(0).startsWith(u"Paznja|Neuspeo pokusaj unosa Obustave.\r\n"_qs), qPrintable(boxes.at(0)));
    QVERIFY2(boxes.at(0).contains(u"napad"_qs), qPrintable(boxes.at(0)));
    QCOMPARE(w->deductions()->rowCount(), 1);

    m_modal.answer(2);
    w->obuDel();
    QCOMPARE(m_modal.take(), QStringList{u"Paznja|Obrisati Obustavu [000004] Kredit za bicikl ?"_qs});
    QCOMPARE(w->deductions()->rowCount(), 0);
    QCOMPARE(test::scalar(u"select count(*) from radnici_obustave where radnik='00003'"_qs), u"0"_qs);
}

// With a group marked the lists keep the employee shown before, and the commands that change
// rows do nothing; the deduction print does nothing at all.
void tst_UgovoriWindow::commandsNeedAnEmployee()
{
    TRadExt *w = openWindow();
    mark(w, u"00001"_qs);
    mark(w, u"[002]"_qs);
    QCOMPARE(w->contracts()->rowCount(), 1);
    QCOMPARE(w->deductions()->rowCount(), 2);
    w->ugoAdd();
    w->ugoUpd();
    w->ugoDel();
    w->obuAdd();
    w->obuUpd();
    w->obuDel();
    w->obuPrn();
    QVERIFY(m_modal.seen().isEmpty());
    QCOMPARE(test::scalar(u"select count(*) from radnici_obustave where klijent='001' and radnik='00001'"_qs), u"2"_qs);
}

// A refused insert: the server's words in the database layer's box, then the window's message;
// the list stays as it was.
void tst_UgovoriWindow::refusedContractInsert()
{
    QVERIFY(exec("create function pg_temp.odbij() returns trigger language plpgsql as $$ begin "
                 "raise exception 'ugovor odbijen'; end $$; create trigger odbij before insert on "
                 "radnici_ugovori for each row execute function pg_temp.odbij();"));
    TRadExt *w = openWindow();
    mark(w, u"00001"_qs);
    m_modal.act([](ModalRequest &r) {
        auto *dlg = test::editDialog(r);
        QVERIFY(dlg);
        dlg->okButton()->click();
    });
    m_modal.answer(1);
    m_modal.answer(1);
    w->ugoAdd();
    QVERIFY(exec("select zpv_test_ddl('drop trigger odbij on root.radnici_ugovori');"));
    const QStringList boxes = m_modal.take();
    QCOMPARE(boxes.size(), 2);
    QVERIFY2(boxes.at(0).contains(u"ugovor odbijen"_qs), qPrintable(boxes.at(0)));
    QCOMPARE(boxes.at(1), u"Paznja|Neuspeo pokusaj unosa Ugovora o radu."_qs);
    QCOMPARE(column(w->contracts(), u"broj"_qs), QStringList{u"000001"_qs});
}

// A firm without employees or groups: an empty tree and empty lists.
void tst_UgovoriWindow::firmWithoutEmployees()
{
    test::TestSession::chooseFirm(u"003"_qs);
    TRadExt *w = openWindow();
    test::TestSession::chooseFirm(u"001"_qs);
    QVERIFY(w);
    QCOMPARE(w->tree()->topLevelItemCount(), 0);
    QCOMPARE(w->contracts()->rowCount(), 0);
    QCOMPARE(w->deductions()->rowCount(), 0);
    w->ugoAdd();
    w->obuAdd();
    QVERIFY(m_modal.seen().isEmpty());
}

// Only "I", or "U" with a number, opens a dialog; a contract confirmed as it opens carries the
// entry's defaults and none of the firm, the employee or the number.
void tst_UgovoriWindow::dialogCallsAndEntryDefaults()
{
    const auto call = [](const char *function, const char *mode, const char *number) {
        const Value args[] = {Value(), Value(), Value(QString::fromLatin1(mode)), Value(u"00001"_qs),
                              Value(QString::fromLatin1(number))};
        return callByName(u"RADNICI"_qs, QString::fromLatin1(function), args).value();
    };
    for (const char *function : {"RADNICIEDITUG", "RADNICIEDITOB"}) {
        QVERIFY(call(function, "u", "000001").isNil());
        QVERIFY(call(function, "X", "000001").isNil());
        QVERIFY(call(function, "U", "").isNil());
    }
    QVERIFY(m_modal.seen().isEmpty());
    m_modal.act([](ModalRequest &r) {
        auto *dlg = test::editDialog(r);
        QVERIFY(dlg);
        dlg->okButton()->click();
    });
    const Value rec = call("RADNICIEDITUG", "I", "");
    QVERIFY(TType::from(rec));
    QCOMPARE(TType::from(rec)->count(), 32);
    for (const char *empty : {"Zas_Ugovor", "Zas_Osnov", "Zas_Zprm", "Zas_Sprm", "Ras_Datum", "Ras_Osnov",
                              "Klijent", "Radnik", "Broj"})
        QVERIFY2(member(rec, QString::fromLatin1(empty)).isNil(), empty);
    QString defaults;
    for (const char *m : {"Mod_Karnet", "Mod_Koef", "Mod_Obracun", "Mod_Primaoc", "Mod_Olaksica", "Mod_Benef",
                          "Fix_Neto_Tip", "Fix_Neto_Vid", "Fix_Neto_Csd", "Zas_Ugovor_Tip"})
        defaults += member(rec, QString::fromLatin1(m)).text().trimmed() + u'|';
    QCOMPARE(defaults, u"001|01|01|01|00|0|K|C|RSD|N|"_qs);
    QCOMPARE(member(rec, u"Zas_Cas").number(), 40.0);
    QCOMPARE(member(rec, u"Zas_Ang").number(), 100.0);
    QCOMPARE(member(rec, u"Zas_UAng").number(), 100.0);
    QCOMPARE(member(rec, u"Zas_VPos").logical(), false);
    QCOMPARE(member(rec, u"Fix_Neto_Iznos").number(), 0.0);
    QCOMPARE(member(rec, u"Mr_Ras_God").number() + member(rec, u"Mr_Zas_God").number(), 0.0);
    QCOMPARE(member(rec, u"Datum").date(), QDate::currentDate());
}

// The template filled for an employee whose data hold Serbian letters, braces and backslashes;
// saved, opened again as saved, read back by an outside reader, printed through the dialog.
void tst_UgovoriWindow::documentFilledSavedReadBackPrinted()
{
    QVERIFY(exec("update radnici set ime='Ivana {Iva}', prezime='Čolić\\Đurić' "
                 "where klijent='001' and sifra='00004';"));
    TRadExt *w = openWindow();
    mark(w, u"00004"_qs);
    QCOMPARE(column(w->contracts(), u"broj"_qs), QStringList{u"000005"_qs});
    const QString pdf = m_dir.filePath(u"ugovor.pdf"_qs);
    QString shown;
    m_modal.act([&shown](ModalRequest &r) {
        auto *form = qobject_cast<TRadniciUgovorRTF *>(r.dialog.data());
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), u"00004 Ivana {Iva} (Zoran) Čolić\\Đurić 2307991755026 - Template"_qs);
        const QString text = form->document()->toPlainText();
        QVERIFY2(text.contains(u"Ivana {Iva} Čolić\\Đurić, ime roditelja Zoran, rođen 23.07.1991, JMBG 2307991755026, iz mesta Novi Sad"_qs),
                 qPrintable(text));
        QVERIFY2(text.contains(u"na određeno vreme, u trajanju od 05.02.2024 do 31.01.2025."_qs), qPrintable(text));
        QVERIFY2(text.contains(u"nepunim radnim vremenom od 20 časova nedeljno, 4 časova dnevno, 5 dana"_qs), qPrintable(text));
        QVERIFY2(text.contains(u"(31001) Administrativni radnik, stručne spreme SSS - srednja stručna sprema"_qs), qPrintable(text));
        QVERIFY2(text.contains(u"na osnovu od 520 (RSD) po casu."_qs), qPrintable(text));
        QVERIFY2(text.contains(u"Prva firma d.o.o. za trgovinu i usluge"_qs), qPrintable(text));
        // An edit, then the save: the edit goes with it.
        QTextCursor c(form->document()->document());
        c.movePosition(QTextCursor::End);
        c.insertText(u"Dopuna: šifra 7"_qs);
        QTest::mouseClick(form->findChild<QWidget *>(u"IcoSav"_qs), Qt::LeftButton);
        QCOMPARE(form->windowTitle(), u"00004 Ivana {Iva} (Zoran) Čolić\\Đurić 2307991755026 - Ugovor"_qs);
        shown = form->document()->textRtf();
        QTest::mouseClick(form->findChild<QWidget *>(u"IcoPrn"_qs), Qt::LeftButton);
        form->close();
    });
    m_modal.answer(1); // "Ugovor uspesno snimljen"
    m_modal.act([pdf](ModalRequest &r) {
        auto *dialog = qobject_cast<QPrintDialog *>(r.dialog.data());
        QVERIFY(dialog);
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(pdf);
        // Accepted as chosen here: the dialog's own accept would take the printer from its form.
        dialog->done(QDialog::Accepted);
    });
    w->ugoPrn();
    QCOMPARE(m_modal.take(), QStringList{u"Obavestenje|Ugovor uspesno snimljen"_qs});
    const QString saved = test::scalar(u"select zas_ugovor_txt from radnici_ugovori where klijent='001' and broj='000005'"_qs);
    QCOMPARE(saved, shown.trimmed());
    const QString outside = readBack(saved);
    QVERIFY2(outside.contains(u"Ivana {Iva} Čolić\\Đurić"_qs), qPrintable(outside));
    QVERIFY2(outside.contains(u"Dopuna: šifra 7"_qs), qPrintable(outside));
    // The template's signature table (two rows of two cells) and its two fonts are kept.
    const QString html = readBackHtml(saved).simplified();
    static const QRegularExpression cell(u"<td[^>]*>\\s*(<[^>]*>\\s*)*Za Poslodavca"_qs);
    QVERIFY2(html.contains(u"<table"_qs) && html.contains(cell), qPrintable(html));
    QCOMPARE(html.count(u"<tr"_qs), 2);
    QVERIFY2(html.contains(u"Arial"_qs) && html.contains(u"Times New Roman"_qs), qPrintable(html));
    const test::ProgramRun text = test::runProgram(u"pdftotext"_qs, {pdf, u"-"_qs});
    QVERIFY2(QString::fromUtf8(text.out).contains(u"UGOVOR O RADU"_qs), text.out.constData());
    QVERIFY2(QString::fromUtf8(text.out).contains(u"Dopuna: šifra 7"_qs), text.out.constData());

    // Opened again: the saved text exactly, though the employee's data changed since.
    QVERIFY(exec(
        "update radnici set ime='Ivana', prezime='Čolić' where klijent='001' and sifra='00004';"));
    m_modal.act([saved](ModalRequest &r) {
        auto *form = qobject_cast<TRadniciUgovorRTF *>(r.dialog.data());
        QVERIFY(form);
        QVERIFY(form->windowTitle().endsWith(u" - Ugovor"_qs));
        QVERIFY(form->savedMode());
        QCOMPARE(form->document()->textRtf(), saved);
        QVERIFY(form->document()->toPlainText().contains(u"Ivana {Iva} Čolić\\Đurić"_qs));
        form->close();
    });
    w->ugoPrn();
    QVERIFY(exec(
        "update radnici_ugovori set zas_ugovor_txt=null where klijent='001' and broj='000005';"));
}

// A refused save names the server's reason and nothing of the document.
void tst_UgovoriWindow::failedSaveShowsOnlyTheServer()
{
    QVERIFY(
        exec("create function pg_temp.kvar() returns trigger language plpgsql as $$ begin "
             "raise exception 'kvar pri snimanju'; end $$; create trigger kvar before update on "
             "radnici_ugovori for each row execute function pg_temp.kvar();"));
    TRadExt *w = openWindow();
    mark(w, u"00001"_qs);
    m_modal.act([](ModalRequest &r) {
        auto *form = qobject_cast<TRadniciUgovorRTF *>(r.dialog.data());
        QVERIFY(form);
        form->save();
        QVERIFY(form->windowTitle().endsWith(u" - Template"_qs));
        form->close();
    });
    m_modal.answer(1);
    m_modal.answer(1);
    w->ugoPrn();
    QVERIFY(exec("select zpv_test_ddl('drop trigger kvar on root.radnici_ugovori');"));
    const QStringList boxes = m_modal.take();
    QCOMPARE(boxes.size(), 2);
    QVERIFY2(boxes.at(0).contains(u"kvar pri snimanju"_qs), qPrintable(boxes.at(0)));
    QVERIFY2(!boxes.at(0).contains(u"rtf"_qs) && !boxes.at(0).contains(u"Marković"_qs), qPrintable(boxes.at(0)));
    QCOMPARE(boxes.at(1), u"Greska|Neuspelo snimanje ugovora"_qs);
    QCOMPARE(test::scalar(u"select count(*) from radnici_ugovori where zas_ugovor_txt is not null"_qs), u"0"_qs);
}

// A blank saved text counts as none: the template is filled; a model without a row gives an
// empty document, still in template mode.
void tst_UgovoriWindow::documentModes()
{
    TRadExt *w = openWindow();
    mark(w, u"00001"_qs);
    const auto open = [this, w] {
        QString seen;
        m_modal.act([&seen](ModalRequest &r) {
            auto *form = qobject_cast<TRadniciUgovorRTF *>(r.dialog.data());
            QVERIFY(form);
            seen = form->windowTitle().section(u" - "_qs, -1) + u'|'
                   + form->document()->toPlainText().section(u'\n', 0, 0);
            form->close();
        });
        w->ugoPrn();
        return seen;
    };
    QVERIFY(exec(
        "update radnici_ugovori set zas_ugovor_txt='   ' where klijent='001' and broj='000001';"));
    QCOMPARE(open(), u"Template|UGOVOR O RADU"_qs);
    QVERIFY(exec("update radnici_ugovori set zas_ugovor_txt=null, zas_ugovor='999' "
                 "where klijent='001' and broj='000001';"));
    QCOMPARE(open(), u"Template|"_qs);
    QVERIFY(
        exec("update radnici_ugovori set zas_ugovor='001' where klijent='001' and broj='000001';"));
}

void tst_UgovoriWindow::screenshots()
{
    TRadExt *w = openWindow();
    mark(w, u"00002"_qs);
    QCoreApplication::processEvents();
    test::saveScreenshot(w, u"ugovori_window"_qs);
    m_modal.act([](ModalRequest &r) {
        auto *dlg = test::editDialog(r);
        QVERIFY(dlg);
        QCoreApplication::processEvents();
        test::saveScreenshot(dlg, u"ugovori_dialog"_qs);
        dlg->close();
    });
    w->ugoUpd();
    m_modal.act([](ModalRequest &r) {
        QWidget *form = qobject_cast<QWidget *>(r.dialog.data());
        QVERIFY(form);
        QCoreApplication::processEvents();
        test::saveScreenshot(form, u"ugovori_dokument"_qs);
        form->close();
    });
    w->ugoPrn();
    mark(w, u"00001"_qs);
    m_modal.act([](ModalRequest &r) {
        auto *dlg = test::editDialog(r);
        QVERIFY(dlg);
        QCoreApplication::processEvents();
        test::saveScreenshot(dlg, u"ugovori_obustava"_qs);
        dlg->close();
    });
    w->obuUpd();
}

QTEST_MAIN(tst_UgovoriWindow)
#include "tst_ugovoriwindow.moc"
