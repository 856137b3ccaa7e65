// The employee register on the demo database, opened as its menu row opens it and driven as a
// user drives it: searches, an employee entered with a photo, corrected with another, deleted;
// marks and the group change; bank accounts with one default account.
#include "modules/radnici/traddosije.h"
#include "modules/radnici/tradnici.h"

#include "db/pgquery.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "gui/arkon/ttype.h"
#include "gui/gridmodel.h"
#include "gui/gridview.h"
#include "gui/tarlistbox.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "gui/teditstring.h"
#include "gui2/tdialogedit.h"
#include "modules/radnici/radnicifoto.h"
#include "modules/sifarnik/testsupport/codebooktest.h"
#include "platform/globals.h"
#include "platform/testsupport/modaltest.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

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

bool goToCode(TRadnici *w, const QString &code)
{
    TPgTable *t = w->employees();
    for (int row = 1; row <= t->rowCount(); ++row) {
        if (t->cell(row, t->colPos(u"sifra"_qs)).text().trimmed() == code) {
            gui::GridView *view = w->employeeGrid()->view();
            view->setFocus();
            view->setCurrentIndex(w->employeeGrid()->model()->index(row - 1, 2));
            QCoreApplication::processEvents();
            return t->recNo() == row;
        }
    }
    return false;
}

// A JPEG of one colour, written into `dir`; its bytes.
QByteArray makeJpeg(const QString &path, QColor colour)
{
    QImage img(60, 80, QImage::Format_RGB32);
    img.fill(colour);
    img.save(path, "JPG");
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

class tst_RadniciRegister : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void menuRowOpensOneWindow();
    void search_data();
    void search();
    void accountsOfTheWindowsFirm();
    void employeeWithPhotoEnteredCorrectedDeleted();
    void photoChosenAndRemovedStoresNone();
    void employeeDeletedOnAnotherWorkstation();
    void deleteRefusedWhileContractsExist();
    void marksAndGroupChange();
    void accountsKeepOneDefault();
    void failedAccountKeepsTheOldDefault();
    void photoFillsTheAreaWithoutSmoothing();
    void recordEditDialog();
    void contractsFromTheRegister();
    void screenshots();

private:
    TRadnici *openRegister();
    void setFilter(TRadnici *w, bool code, const QString &codeText, bool name,
                   const QString &nameText, bool status = true, bool active = true);

    test::TestDatabase m_db;
    test::BoxRecorder m_modal;
    QTemporaryDir m_dir;
};

void tst_RadniciRegister::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QVERIFY2(m_db.allowScratchTables(), qPrintable(m_db.error())); // injected faults
    QCOMPARE(test::TestSession::as(QStringLiteral("ADMIN")), QString());
}

void tst_RadniciRegister::init()
{
    m_modal = test::BoxRecorder();
    setModalService(&m_modal);
}

void tst_RadniciRegister::cleanup()
{
    test::finishCase(m_modal);
}

// Opens the register the way the menu row "Šifarnik radnika" does.
TRadnici *tst_RadniciRegister::openRegister()
{
    const QString lib = test::scalar(u"select lib from meniji where naziv='Šifarnik radnika' and tip='D'"_qs);
    const QString fn = test::scalar(u"select interfejs from meniji where naziv='Šifarnik radnika' and tip='D'"_qs);
    TRadnici *w = test::openByName<TRadnici>(lib, fn, u"TRadnici"_qs);
    if (w)
        new QAbstractItemModelTester(w->employeeGrid()->model(),
                                     QAbstractItemModelTester::FailureReportingMode::QtTest, w);
    return w;
}

void tst_RadniciRegister::setFilter(TRadnici *w, bool code, const QString &codeText, bool name,
                                    const QString &nameText, bool status, bool active)
{
    w->check("ChkSifra")->setChecked(code);
    w->codeField()->setData(Value(codeText));
    w->check("ChkIme")->setChecked(name);
    w->nameField()->setData(Value(nameText));
    w->check("ChkStatus")->setChecked(status);
    w->check("ChkAktivan")->setChecked(active);
}

void tst_RadniciRegister::menuRowOpensOneWindow()
{
    TRadnici *w = openRegister();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), u"Sifarnik radnika"_qs);
    QCOMPARE(w->employees()->rowCount(), 0);
    QCOMPARE(w->accounts()->rowCount(), 0);
    QCOMPARE(w->contracts()->rowCount(), 0);
    QCOMPARE(w->groupList()->currentText(), u"001 Uprava"_qs);
    QCOMPARE(w->sexList()->currentText(), u"M-Muski"_qs);
    QCOMPARE(w->detailRows().size(), 20);
    QCOMPARE(w->detailRows().at(0).at(0).text(), u"Sifra     "_qs);
    // No employee yet: every value is its column's empty value.
    QCOMPARE(w->detailRows().at(19).at(1).text(), QString(20, u' '));
    QCOMPARE(w->actionMenu()->actions().size(), 1);
    QVERIFY(w->codeField()->hasFocus());
    // A second call focuses the open window.
    QCOMPARE(openRegister(), w);
    QCOMPARE(test::openCount<TRadnici>(u"TRadnici"_qs), 1);
    // Growing the window widens the list and the contracts; the accounts keep their size.
    const QSize grid = w->employeeGrid()->size();
    const QSize accounts = w->accountGrid()->size();
    w->resize(w->width() + 100, w->height() + 50);
    QCoreApplication::processEvents();
    QCOMPARE(w->employeeGrid()->size(), grid + QSize(100, 50));
    QCOMPARE(w->accountGrid()->size(), accounts);
    QCOMPARE(w->contractGrid()->width(), 431 + 100);
}

void tst_RadniciRegister::search_data()
{
    QTest::addColumn<bool>("byCode");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("byName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("status");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QStringList>("found");
    const QStringList none;
    QTest::newRow("active employees") << false << "" << false << "" << true << true
                                      << QStringList{"00001", "00002", "00003", "00004"};
    QTest::newRow("inactive ones") << false << "" << false << "" << true << false << QStringList{"00005"};
    QTest::newRow("everyone") << false << "" << false << "" << false << false
                              << QStringList{"00001", "00002", "00003", "00004", "00005"};
    QTest::newRow("code filled with zeros") << true << "3" << false << "" << false << true << QStringList{"00003"};
    QTest::newRow("identity number") << true << "2307991755026" << false << "" << true << true
                                     << QStringList{"00004"};
    QTest::newRow("code criterion left empty") << true << "" << false << "" << true << true << none;
    QTest::newRow("name without accents") << false << "" << true << "scepan" << true << true
                                          << QStringList{"00003"};
    QTest::newRow("accents and capitals") << false << "" << true << "ČOLIĆ" << true << true
                                          << QStringList{"00004"};
    QTest::newRow("first and last name") << false << "" << true << "jelena sar" << true << true
                                         << QStringList{"00002"};
    QTest::newRow("percent is a character") << false << "" << true << "%" << true << true << none;
    QTest::newRow("underscore is a character") << false << "" << true << "_" << true << true << none;
    QTest::newRow("quote") << false << "" << true << "O'" << true << true << none;
    QTest::newRow("placeholder text") << false << "" << true << "$KLIJENT" << true << true << none;
    QTest::newRow("statement text") << false << "" << true << "x'); delete from radnici; --" << true
                                    << true << none;
}

void tst_RadniciRegister::search()
{
    QFETCH(bool, byCode);
    QFETCH(QString, code);
    QFETCH(bool, byName);
    QFETCH(QString, name);
    QFETCH(bool, status);
    QFETCH(bool, active);
    QFETCH(QStringList, found);
    TRadnici *w = openRegister();
    QVERIFY(w);
    setFilter(w, byCode, code, byName, name, status, active);
    // Enter in the name field searches.
    w->nameField()->setFocus();
    QTest::keyClick(w->nameField(), Qt::Key_Return);
    QCOMPARE(column(w->employees(), u"sifra"_qs), found);
    QCOMPARE(test::scalar(u"select count(*) from radnici where klijent='001'"_qs), u"5"_qs);
    if (!found.isEmpty()) {
        // The dependent areas follow the first employee.
        QCOMPARE(w->detailRows().at(0).at(1).text().trimmed(), found.first());
    }
}

// The register works for the firm it was opened for, its employees' accounts too: another firm
// chosen meanwhile (whose employee 00001 has an account of his own) changes nothing.
void tst_RadniciRegister::accountsOfTheWindowsFirm()
{
    TRadnici *w = openRegister();
    QVERIFY(w);
    test::TestSession::chooseFirm(u"002"_qs);
    setFilter(w, true, u"1"_qs, false, {});
    w->nameField()->setFocus();
    QTest::keyClick(w->nameField(), Qt::Key_Return);
    const QStringList employees = column(w->employees(), u"sifra"_qs);
    const QStringList accounts = column(w->accounts(), u"tekuci"_qs);
    test::TestSession::chooseFirm(u"001"_qs);
    QCOMPARE(employees, QStringList{u"00001"_qs});
    QCOMPARE(accounts.size(), 2);
    QVERIFY2(accounts.join(u',').contains(u"0000000555123"_qs) && accounts.join(u',').contains(u"0000000777444"_qs),
             qPrintable(accounts.join(u',')));
}

void tst_RadniciRegister::employeeWithPhotoEnteredCorrectedDeleted()
{
    TRadnici *w = openRegister();
    QVERIFY(w);
    const QString first = m_dir.filePath(u"prva.jpg"_qs);
    const QString second = m_dir.filePath(u"druga.jpg"_qs);
    const QByteArray firstBytes = makeJpeg(first, Qt::red);
    const QByteArray secondBytes = makeJpeg(second, Qt::blue);

    // A new employee: the presets, a name, a photo chosen.
    m_modal.act([&](ModalRequest &r) {
        auto *dlg = qobject_cast<TRadDosije *>(r.dialog.data());
        QVERIFY(dlg);
        QCOMPARE(dlg->windowTitle(), u"Dosije radnika"_qs);
        auto *ime = dlg->findChild<gui::TEditString *>(u"EdtIme"_qs);
        QVERIFY(ime);
        QVERIFY(dlg->photo()->image().isNull());
        QCOMPARE(dlg->findChild<QCheckBox *>(u"ChkStatus"_qs)->isChecked(), true);
        QCOMPARE(dlg->findChild<TDsListBox *>(u"LstNac"_qs)->getData().text(), u"068"_qs);
        QCOMPARE(dlg->findChild<TDsListBox *>(u"LstPraznik"_qs)->getData().text(), u"000"_qs);
        ime->setData(Value(u"Zoran"_qs));
        dlg->findChild<gui::TEditString *>(u"EdtPrezime"_qs)->setData(Value(u"Ćirić"_qs));
        dlg->findChild<gui::TEditString *>(u"EdtRoditelj"_qs)->setData(Value(u"Nenad"_qs));
        test::chooseFile(m_modal, first);
        dlg->fotoUpd();
        QVERIFY(!dlg->photo()->image().isNull());
        dlg->okButton()->click();
    });
    w->add();
    const QString code = test::scalar(u"select sifra from radnici where prezime='Ćirić'"_qs);
    QCOMPARE(code, u"00006"_qs);
    QCOMPARE(readPhoto(u"001"_qs, code).value(), firstBytes);
    QCOMPARE(test::scalar(u"select coalesce(nac_nacia,'')||id_tip||status from radnici where sifra='00006'"_qs),
             u"0681true"_qs);
    // The list shows the new employee only when its filter admits him.
    QCOMPARE(w->employees()->rowCount(), 0);

    // Corrected: the photo replaced in place, its bytes read back identical.
    setFilter(w, false, {}, true, u"Ćirić"_qs);
    w->trazi();
    QCOMPARE(column(w->employees(), u"sifra"_qs), QStringList{code});
    const QString oid = test::scalar(u"select lo_oid from arhiva where klijent='RAD' and dokid='001:00006'"_qs);
    m_modal.act([&](ModalRequest &r) {
        auto *dlg = qobject_cast<TRadDosije *>(r.dialog.data());
        QVERIFY(dlg);
        QVERIFY(!dlg->photo()->image().isNull()); // the stored photo
        QCOMPARE(dlg->findChild<gui::TEditString *>(u"EdtRoditelj"_qs)->getData().text().trimmed(), u"Nenad"_qs);
        dlg->findChild<gui::TEditString *>(u"EdtTel"_qs)->setData(Value(u"011/123"_qs));
        test::chooseFile(m_modal, second);
        dlg->fotoUpd();
        dlg->okButton()->click();
    });
    w->upd();
    QCOMPARE(readPhoto(u"001"_qs, code).value(), secondBytes);
    QCOMPARE(test::scalar(u"select lo_oid from arhiva where klijent='RAD' and dokid='001:00006'"_qs), oid);
    QCOMPARE(test::scalar(u"select kon_telefon from radnici where sifra='00006'"_qs), u"011/123"_qs);
    QCOMPARE(column(w->employees(), u"telefon"_qs), QStringList{u"011/123"_qs});

    // Deleted: the question names him, "Da" takes him with his photo.
    m_modal.answer(2);
    w->del();
    QVERIFY(m_modal.boxes.contains(u"Paznja|Obrisati radnika [00006] Zoran (Nenad) Ćirić ?"_qs));
    QCOMPARE(w->employees()->rowCount(), 0);
    QCOMPARE(test::scalar(u"select count(*) from radnici where sifra='00006'"_qs), u"0"_qs);
    QCOMPARE(test::scalar(u"select count(*) from arhiva where klijent='RAD' and dokid='001:00006'"_qs), u"0"_qs);
    QCOMPARE(test::scalar(u"select count(*) from pg_largeobject_metadata where oid="_qs + oid), u"0"_qs);
}

void tst_RadniciRegister::photoChosenAndRemovedStoresNone()
{
    TRadnici *w = openRegister();
    const QString file = m_dir.filePath(u"treca.jpg"_qs);
    makeJpeg(file, Qt::green);
    Value out;
    m_modal.act([&](ModalRequest &r) {
        auto *dlg = qobject_cast<TRadDosije *>(r.dialog.data());
        QVERIFY(dlg);
        dlg->findChild<gui::TEditString *>(u"EdtPrezime"_qs)->setData(Value(u"Bezlični"_qs));
        test::chooseFile(m_modal, file);
        dlg->fotoUpd();
        m_modal.answer(2);
        dlg->fotoDel();
        QVERIFY(dlg->photo()->image().isNull());
        dlg->okButton()->click();
        out = dlg->outParam();
    });
    w->add();
    QCOMPARE(member(out, u"FotoChanged").logical(), true);
    QCOMPARE(member(out, u"FotoFile").text(), QString());
    QCOMPARE(m_modal.take(), QStringList{u"Paznja|Obrisati fotografiju ?"_qs});
    const QString code = test::scalar(u"select sifra from radnici where prezime='Bezlični'"_qs);
    QCOMPARE(code.size(), 5);
    QCOMPARE(test::scalar(u"select count(*) from arhiva where klijent='RAD' and dokid='001:"_qs + code + u"'"_qs),
             u"0"_qs);
    QVERIFY(exec(u"delete from radnici where prezime='Bezlični'"_qs));
}

// A correction of an employee another workstation deleted meanwhile is not reported as saved.
void tst_RadniciRegister::employeeDeletedOnAnotherWorkstation()
{
    QVERIFY(exec(u"insert into radnici (klijent, ime, prezime, status) "
                 u"values ('001', 'Kratko', 'Zadržani', true)"_qs));
    TRadnici *w = openRegister();
    setFilter(w, false, {}, true, u"zadrzani"_qs);
    w->trazi();
    QCOMPARE(w->employees()->rowCount(), 1);
    const auto other = m_db.connectAgain();
    QVERIFY(other);
    QVERIFY(other->exec(u"delete from radnici where prezime='Zadržani'"_qs).ok);
    m_modal.act([](ModalRequest &r) {
        auto *dlg = qobject_cast<TRadDosije *>(r.dialog.data());
        QVERIFY(dlg);
        dlg->findChild<gui::TEditString *>(u"EdtIme"_qs)->setData(Value(u"Dugo"_qs));
        dlg->okButton()->click();
    });
    m_modal.answer(1); // the database layer's box
    m_modal.answer(1); // the register's message
    w->upd();
    const QStringList boxes = m_modal.take();
    QCOMPARE(boxes.size(), 2);
    QVERIFY2(boxes.at(0).contains(u"Zapis više ne postoji."_qs), qPrintable(boxes.at(0)));
    QCOMPARE(boxes.at(1), u"Upozorenje|Nuspesna ispravka radnika"_qs);
    QCOMPARE(test::scalar(u"select count(*) from radnici where prezime='Zadržani'"_qs), u"0"_qs);
}

void tst_RadniciRegister::deleteRefusedWhileContractsExist()
{
    TRadnici *w = openRegister();
    setFilter(w, true, u"1"_qs, false, {});
    w->trazi();
    QCOMPARE(w->contracts()->rowCount(), 1);
    QCOMPARE(column(w->contracts(), u"status"_qs), QStringList{u"Aktivan"_qs});
    m_modal.answer(2); // "Da"
    m_modal.answer(1); // the server's refusal
    w->del();
    QCOMPARE(test::scalar(u"select count(*) from radnici where sifra='00001' and klijent='001'"_qs), u"1"_qs);
    const QString shown = m_modal.boxes.join(u'\n');
    QVERIFY2(shown.contains(u"ugovori o radu"_qs), qPrintable(shown));
    QCOMPARE(w->employees()->rowCount(), 1);
}

void tst_RadniciRegister::marksAndGroupChange()
{
    TRadnici *w = openRegister();
    setFilter(w, false, {}, false, {});
    w->trazi();
    QCOMPARE(w->employees()->rowCount(), 4);
    // Nothing marked: the change is refused with a box.
    m_modal.answer(1);
    w->cfg(u"GRP"_qs);
    QCOMPARE(m_modal.take(), QStringList{u"Upozorenje|Nema selektovanog/ih radnika"_qs});
    QVERIFY(goToCode(w, u"00002"_qs));
    gui::GridView *view = w->employeeGrid()->view();
    QTest::keyClick(view, Qt::Key_Space);
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Space);
    QCOMPARE(column(w->employees(), u"sel"_qs), QStringList({".F.", ".T.", ".T.", ".F."}));
    QTest::keyClick(view, Qt::Key_Tab); // inverts, the current row stays
    QCOMPARE(column(w->employees(), u"sel"_qs), QStringList({".T.", ".F.", ".F.", ".T."}));
    QCOMPARE(w->employees()->recNo(), 3);
    m_modal.act([](ModalRequest &r) {
        auto *dlg = test::editDialog(r);
        QVERIFY(dlg);
        QCOMPARE(dlg->windowTitle(), u"Masovna ispravka grupe"_qs);
        test::fillAndConfirm(dlg, {{u"qryGrupa"_qs, u"003"_qs}});
    });
    w->cfg(u"GRP"_qs);
    QCOMPARE(test::scalar(u"select string_agg(sifra||'='||coalesce(grupa,'-'), ',' order by sifra) from radnici "
                          u"where klijent='001' and status"_qs),
             u"00001=003,00002=002,00003=003,00004=003"_qs);
    QCOMPARE(column(w->employees(), u"sel"_qs), QStringList({".F.", ".F.", ".F.", ".F."}));
    // "*** Nedefinisano ***" leaves them without a group.
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    m_modal.act([](ModalRequest &r) { test::fillAndConfirm(test::editDialog(r), {{u"qryGrupa"_qs, u"---"_qs}}); });
    w->cfg(u"GRP"_qs);
    QCOMPARE(test::scalar(u"select count(*) from radnici where klijent='001' and status and grupa is null"_qs), u"4"_qs);
}

void tst_RadniciRegister::accountsKeepOneDefault()
{
    TRadnici *w = openRegister();
    setFilter(w, true, u"1"_qs, false, {});
    w->trazi();
    QCOMPARE(column(w->accounts(), u"tekuci"_qs),
             QStringList({u"160-0000000555123-03"_qs, u"205-0000000777444-24"_qs}));
    // A new default account: the bank's code and the control digits are filled in.
    test::answerDialog(m_modal, {{u"qryBan"_qs, u"265"_qs}, {u"strRnRacun"_qs, u"1234567"_qs}}, true,
                       [](modina2::TDialogEdit *dlg) {
                           QCOMPARE(dlg->windowTitle(), u"Tekuci racun:[UNOS]"_qs);
                           QCOMPARE(test::fieldText(dlg, u"strDKonto"_qs), u"45000"_qs);
                       });
    w->trnAdd();
    QCOMPARE(test::scalar(u"select string_agg(rn_banka||'/'||rn_racun||'/'||rn_kb||'/'||aktivan, ',' order by sifra) "
                          u"from tekuci where entitet='R' and id='001:00001'"_qs),
             u"160/0000000555123/03/false,205/0000000777444/24/false,265/1234567/57/true"_qs);
    QCOMPARE(column(w->accounts(), u"ak"_qs), QStringList({".F.", ".F.", ".T."}));
    QCOMPARE(w->accounts()->recNo(), 3);
    // A wrong control number typed over is refused and the dialog opens again.
    m_modal.act([](ModalRequest &r) {
        auto *dlg = test::editDialog(r);
        test::fillAndConfirm(dlg, {{u"strRnKb"_qs, u"11"_qs}});
    });
    m_modal.answer(1); // the refusal's box
    m_modal.act([](ModalRequest &r) { test::editDialog(r)->cancelButton()->click(); });
    w->trnUpd();
    QVERIFY(m_modal.boxes.join(u'\n').contains(u"Neispravan kontrolni broj"_qs));
    // The first account made default again takes the mark from the new one.
    w->accounts()->goTo(1);
    m_modal.act([](ModalRequest &r) {
        auto *dlg = test::editDialog(r);
        QCOMPARE(dlg->windowTitle(), u"Tekuci racun:[ISPRAVKA]"_qs);
        // The row of the chosen account, not the insert values.
        QCOMPARE(test::fieldText(dlg, u"strRnBanka"_qs), u"160"_qs);
        QCOMPARE(test::fieldText(dlg, u"strRnRacun"_qs), u"0000000555123"_qs);
        test::typeInto(dlg, {});
        dlg->setData(Value(u"logAktivan"_qs), Value(true));
        QTest::keyClick(dlg->okButton(), Qt::Key_Return);
    });
    w->trnUpd();
    QCOMPARE(column(w->accounts(), u"ak"_qs), QStringList({".T.", ".F.", ".F."}));
    QCOMPARE(w->accounts()->recNo(), 1);
    // Deleted after the question.
    m_modal.answer(2);
    w->trnDel();
    QCOMPARE(test::scalar(u"select count(*) from tekuci where entitet='R' and id='001:00001'"_qs), u"2"_qs);
}

// The clearing of the other marks and the write are one transaction: a refused write leaves the
// old default account marked.
void tst_RadniciRegister::failedAccountKeepsTheOldDefault()
{
    QVERIFY(exec(
        u"create function pg_temp.kvar() returns trigger language plpgsql as $$ begin "
        u"raise exception 'kvar u racunima'; end $$; create trigger kvar before insert on tekuci "
        u"for each row execute function pg_temp.kvar()"_qs));
    TRadnici *w = openRegister();
    setFilter(w, true, u"2"_qs, false, {});
    w->trazi();
    QCOMPARE(column(w->accounts(), u"ak"_qs), QStringList{u".T."_qs});
    test::answerDialog(m_modal, {{u"qryBan"_qs, u"160"_qs}, {u"strRnRacun"_qs, u"98765"_qs}});
    m_modal.answer(1); // the server's refusal
    m_modal.answer(1); // the register's message
    w->trnAdd();
    QVERIFY(exec(u"select zpv_test_ddl('drop trigger kvar on root.tekuci')"_qs));
    const QStringList boxes = m_modal.take();
    QCOMPARE(boxes.size(), 2);
    QVERIFY2(boxes.at(0).contains(u"kvar u racunima"_qs), qPrintable(boxes.at(0)));
    QCOMPARE(boxes.at(1), u"Paznja|Neuspeo pokusaj unosa Tekuceg racuna."_qs);
    QCOMPARE(test::scalar(u"select string_agg(rn_banka||'/'||aktivan, ',') from tekuci where entitet='R' and id='001:00002'"_qs),
             u"265/true"_qs);
    QCOMPARE(column(w->accounts(), u"ak"_qs), QStringList{u".T."_qs});
}

// A picture of any proportions fills the area less 2 pixels at the left and bottom and 4 at the
// right and top, stretched each way on its own, its pixels repeated rather than blended.
void tst_RadniciRegister::photoFillsTheAreaWithoutSmoothing()
{
    QWidget host;
    PhotoArea area(&host);
    area.resize(164, 217);
    QImage two(2, 1, QImage::Format_RGB32);
    two.setPixel(0, 0, qRgb(255, 0, 0));
    two.setPixel(1, 0, qRgb(0, 0, 255));
    area.setImage(two);
    QCOMPARE(area.target(), QRect(QPoint(2, 4), QPoint(164 - 5, 217 - 3)));
    const QImage shot = area.grab().toImage();
    QCOMPARE(shot.pixelColor(2, 4), QColor(255, 0, 0));
    QCOMPARE(shot.pixelColor(80, 200), QColor(255, 0, 0));
    QCOMPARE(shot.pixelColor(81, 200), QColor(0, 0, 255));
    QCOMPARE(shot.pixelColor(159, 214), QColor(0, 0, 255));
    QVERIFY(shot.pixelColor(161, 100) != QColor(0, 0, 255));
    QVERIFY(shot.pixelColor(100, 2) != QColor(0, 0, 255));
}

void tst_RadniciRegister::recordEditDialog()
{
    // Refused modes show nothing.
    for (const char *mode : {"i", "u", "I ", ""}) {
        const Value args[] = {Value(), Value(), Value(QString::fromLatin1(mode)), Value(u"00001"_qs)};
        QVERIFY(callByName(u"RADNICI"_qs, u"RADNICIEDIT"_qs, args).value().isNil());
    }
    const Value blankCode[] = {Value(), Value(), Value(u"U"_qs), Value(u"  "_qs)};
    QVERIFY(callByName(u"RADNICI"_qs, u"RADNICIEDIT"_qs, blankCode).value().isNil());
    m_modal.act([](ModalRequest &r) {
        auto *dlg = test::editDialog(r);
        QCOMPARE(dlg->windowTitle(), u"Radnici:[ISPRAVKA]"_qs);
        QCOMPARE(test::fieldText(dlg, u"strIme"_qs), u"Jelena"_qs.leftJustified(20));
        // A number the server's check refuses is marked, and still taken.
        test::typeInto(dlg, {{u"strJmbg"_qs, u"0202985715020"_qs}});
        QCOMPARE(member(dlg->item(Value(u"strJmbg"_qs)), u"Valid").logical(), false);
        test::typeInto(dlg, {{u"strJmbg"_qs, u"0202985715027"_qs}});
        QCOMPARE(member(dlg->item(Value(u"strJmbg"_qs)), u"Valid").logical(), true);
        test::fillAndConfirm(dlg, {{u"strPreUlica"_qs, u"Nova 5"_qs}});
    });
    const Value args[] = {Value(), Value(), Value(u"U"_qs), Value(u"00002"_qs)};
    const Value rec = callByName(u"RADNICI"_qs, u"RADNICIEDIT"_qs, args).value();
    QCOMPARE(TType::from(rec)->count(), 24);
    QCOMPARE(member(rec, u"PRE_Ulica").text(), u"Nova 5"_qs.leftJustified(40));
    QCOMPARE(member(rec, u"PRE_Mesto").text(), u"11000"_qs);
    QCOMPARE(member(rec, u"Pol").text(), u"Z"_qs);
    QCOMPARE(member(rec, u"NAC_Nacia").text(), u"068"_qs);
}

// The register's contract icons open the contracts part's dialog and document for its
// employee; a cancelled dialog writes nothing.
void tst_RadniciRegister::contractsFromTheRegister()
{
    TRadnici *w = openRegister();
    setFilter(w, true, u"2"_qs, false, {});
    w->trazi();
    QCOMPARE(column(w->contracts(), u"broj"_qs), (QStringList{u"000004"_qs, u"000002"_qs}));
    m_modal.act([](ModalRequest &r) {
        auto *dlg = test::editDialog(r);
        QVERIFY(dlg);
        QCOMPARE(dlg->windowTitle(), u"Ugovori o radu:[UNOS]"_qs);
        dlg->cancelButton()->click();
    });
    w->ugoAdd();
    m_modal.act([](ModalRequest &r) {
        auto *form = qobject_cast<QWidget *>(r.dialog.data());
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), u"00002 Jelena (Dragan) Šarić 0202985715022 - Template"_qs);
        form->close();
    });
    w->ugoPrn();
    QCOMPARE(test::scalar(u"select count(*) from radnici_ugovori"_qs), u"5"_qs);
}

void tst_RadniciRegister::screenshots()
{
    TRadnici *w = openRegister();
    setFilter(w, false, {}, false, {});
    w->trazi();
    QVERIFY(goToCode(w, u"00002"_qs));
    QCoreApplication::processEvents();
    test::saveScreenshot(w, u"radnici_register"_qs);
    m_modal.act([](ModalRequest &r) {
        auto *dlg = qobject_cast<TRadDosije *>(r.dialog.data());
        QVERIFY(dlg);
        QVERIFY(!dlg->photo()->image().isNull());
        QCoreApplication::processEvents();
        test::saveScreenshot(dlg, u"radnici_dosije"_qs);
        dlg->close();
    });
    w->upd();
}

QTEST_MAIN(tst_RadniciRegister)
#include "tst_radniciregister.moc"
