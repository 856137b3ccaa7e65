// The item record dialog and the item options dialog driven as a user would, through their
// entry functions by name; the rows are checked on the server afterwards.

#include "db/testsupport/testdatabase.h"
#include "gui/testsupport/testsession.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "gui/arkon/ttype.h"
#include "gui/tdslistbox.h"
#include "gui/teditnumber.h"
#include "gui/teditstring.h"
#include "gui/ticon.h"
#include "modules/artikli/editkit.h"
#include "modules/artikli/tartedit.h"
#include "modules/artikli/tarteditnew.h"
#include "platform/testsupport/modaltest.h"
#include "db/pgquery.h"
#include "db/pgwrite.h"
#include "platform/functionregistry.h"
#include "platform/globals.h"

#include "gui/testsupport/windowtest.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <atomic>
#include <thread>

using namespace zpv;
using namespace zpv::artikli;

namespace {

const QString kMaska = QStringLiteral("000001");

void shoot(QWidget *w, const QString &name)
{
    test::saveScreenshot(w, QString(name).remove(QStringLiteral(".png")));
}

int rowOf(QListWidget *list, const QString &start)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().startsWith(start))
            return i;
    return -1;
}

void mark(QListWidget *list, const QString &start)
{
    const int row = rowOf(list, start);
    QVERIFY2(row >= 0, qPrintable(start));
    list->clearSelection();
    list->setCurrentRow(row);
}

QStringList lines(QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

void choose(QComboBox *box, const QString &start)
{
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemText(i).startsWith(start)) {
            box->setCurrentIndex(i);
            Q_EMIT box->activated(i);
            return;
        }
    }
    QFAIL(qPrintable("no entry " + start));
}

void retype(gui::TEditString *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

} // namespace

class TstArtikliEdit : public QObject
{
    Q_OBJECT

private:
    test::TestDatabase m_db;
    test::BoxRecorder m_modal;
    QString m_code; // the item entered by the first case

    QString item(const QString &columns)
    {
        return m_db.scalar("select " + columns + " from artikli where maska='000001' and sifra='" + m_code + "'");
    }
    // ARTIKLICFG by name; `act` works on the open dialog, then the window is closed.
    bool runOptions(const QString &mode, const QString &sifra, const std::function<void(TArtEdit *)> &act)
    {
        m_modal.act([act](ModalRequest &r) {
            auto *dlg = qobject_cast<TArtEdit *>(r.dialog.data());
            QVERIFY(dlg);
            const auto closeOnFailure = qScopeGuard([dlg] { dlg->close(); });
            act(dlg);
        });
        const Value args[] = {Value(), Value(), Value(mode), Value(kMaska), Value(sifra)};
        const Result<Value> r = callByName("ARTIKLI", "ARTIKLICFG", args);
        return r.ok() && r->logical();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_db.open(), qPrintable(m_db.error()));
        QVERIFY2(m_db.allowScratchTables(), qPrintable(m_db.error())); // scratch tables, injected faults
        setModalService(&m_modal);
        QCOMPARE(zpv::test::TestSession::as(QStringLiteral("ADMIN")), QString());
        setMember(globalVariable(u"SysKli"), u"Pdv_Obv", Value("D"));
    }

    void cleanup()
    {
        QVERIFY2(m_modal.failures().isEmpty(), qPrintable(m_modal.failures().join(u'\n')));
        QCOMPARE(m_modal.pending(), 0);
        m_modal.boxes.clear();
    }

    void barcodeCheckDigits()
    {
        const std::pair<const char *, bool> cases[] = {
            {"8601234567899", true}, {"8601234567890", false}, {"4006381333931", true}, {"4006381333932", false},
            {"96385074", true},      {"96385075", false},      {"12345", true},         {"", true},
            {"860123456789A", true}, {"123456789012", true}};
        for (const auto &[code, ok] : cases)
            QVERIFY2(barcodeAccepted(code) == ok, code);
    }

    // ARTIKLIEDIT in mode "I": the group found by a part of its name, the lowest free code of
    // the group proposed, the producer found by name, the declaration kept; the row, its texts
    // and its unit level are on the server.
    void newItemThroughArtikliEdit()
    {
        m_modal.act([](ModalRequest &r) {
            auto *dlg = qobject_cast<TArtEditNew *>(r.dialog.data());
            QVERIFY(dlg);
            const auto closeOnFailure = qScopeGuard([dlg] { if (QTest::currentTestFailed()) dlg->close(); });
            QCOMPARE(dlg->windowTitle(), QString("Unos"));
            QVERIFY(QTest::qWaitFor([dlg] { return QApplication::focusWidget() == dlg->edtOrgTrazi(); }, 2000));
            QCOMPARE(dlg->lstJm()->getData().toDisplayString(), QString("Kom"));
            QCOMPARE(dlg->lstTip()->getData().toDisplayString(), QString("R"));
            QCOMPARE(dlg->lstTarifa()->getData().toInt(), 1);
            QVERIFY(dlg->chkStatus()->isChecked());
            QCOMPARE(dlg->lstOrgSif()->count(), 1); // no group yet: one code, limit 1
            QTest::keyClicks(dlg->edtOrgTrazi(), "pekar");
            QTest::keyClick(dlg->edtOrgTrazi(), Qt::Key_Return);
            QCOMPARE(dlg->edtSifra1()->text(), QString("12"));
            QCOMPARE(dlg->edtSifra2()->text(), QString("0057"));
            QCOMPARE(dlg->lstOrgSif()->count(), 10);
            retype(dlg->edtNaziv(), "  Kifla   sa  makom ");
            QTest::keyClick(dlg->edtNaziv(), Qt::Key_Tab);
            QCOMPARE(dlg->edtNaziv()->text().trimmed(), QString("Kifla sa makom"));
            retype(dlg->edtBarkod(), "8601234567899");
            retype(dlg->edtProizTrazi(), "cacanska");
            QTest::keyClick(dlg->edtProizTrazi(), Qt::Key_Return);
            QCOMPARE(dlg->edtProizTrazi()->text().trimmed(), QString("00003"));
            QVERIFY(dlg->infProiz()->text().contains("Čačanska pekara"));
            dlg->edtNeto()->setData(Value(0.08));
            dlg->edtBruto()->setData(Value(0.09));
            dlg->chkDekl()->setChecked(true);
            dlg->edtDekl()->setPlainText("Sastav: brašno, mak.\nRok: 2 dana");
            shoot(dlg, "tarteditnew.png");
            QTest::mouseClick(dlg->btnOk(), Qt::LeftButton);
        });
        const Value args[] = {Value(), Value(), Value("I"), Value(kMaska), Value()};
        const Result<Value> code = callByName("ARTIKLI", "ARTIKLIEDIT", args);
        QVERIFY(code.ok());
        m_code = code->toDisplayString();
        QCOMPARE(m_code.size(), 6);
        QCOMPARE(item("orgsifra||'/'||org_grp||'/'||org_sif||'/'||trim(naziv)||'/'||barkod||'/'||proizvodjac||'/'||tarifa"),
                 QString("120057/12/0057/Kifla sa makom/8601234567899/00003/1"));
        QCOMPARE(m_db.scalar("select deklaracija||'|'||coalesce(info,'-') from artikli_inf where maska='000001' and sifra='"
                             + m_code + "'"),
                 QString("Sastav: brašno, mak.\nRok: 2 dana|-"));
        QCOMPARE(m_db.scalar("select jm||'/'||tez_neto from artikli_pak where maska='000001' and sifra='" + m_code
                             + "' and pakovanje='JP'"),
                 QString("Kom/0.080"));
    }

    // F1 shows the help box and leaves the form as it was; Esc cancels: no code comes back and
    // nothing is written.
    void keysOfTheForm()
    {
        const QString before = m_db.scalar("select count(*) from artikli");
        m_modal.act([this](ModalRequest &r) {
            auto *dlg = qobject_cast<TArtEditNew *>(r.dialog.data());
            QVERIFY(dlg);
            const auto closeOnFailure = qScopeGuard([dlg] { if (QTest::currentTestFailed()) dlg->close(); });
            retype(dlg->edtNaziv(), "Ne upisuje se");
            m_modal.answer(1);
            QTest::keyClick(dlg, Qt::Key_F1);
            QCOMPARE(m_modal.boxes.last(), QString("|Help prikaz"));
            QVERIFY(dlg->isVisible());
            QTest::keyClick(dlg, Qt::Key_Escape);
        });
        const Value args[] = {Value(), Value(), Value("I"), Value(kMaska), Value()};
        const Result<Value> code = callByName("ARTIKLI", "ARTIKLIEDIT", args);
        QVERIFY(code.ok() && code->isNil());
        QCOMPARE(m_db.scalar("select count(*) from artikli"), before);
    }

    // Mode "U": the stored item loads with its producer resolved by its code; the item, its unit
    // level and its texts change together.
    void correctionWritesItemUnitAndTexts()
    {
        m_modal.act([](ModalRequest &r) {
            auto *dlg = qobject_cast<TArtEditNew *>(r.dialog.data());
            QVERIFY(dlg);
            const auto closeOnFailure = qScopeGuard([dlg] { if (QTest::currentTestFailed()) dlg->close(); });
            QCOMPARE(dlg->windowTitle(), QString("[12.0057] Kifla sa makom : Ispravka"));
            QVERIFY(QTest::qWaitFor([dlg] { return QApplication::focusWidget() == dlg->edtNaziv(); }, 2000));
            QCOMPARE(dlg->edtSifra2()->text(), QString("0057"));
            QVERIFY(!lines(dlg->lstOrgGrp()).isEmpty());
            QVERIFY(dlg->infProiz()->text().startsWith("101000034 Čačanska pekara"));
            QVERIFY(dlg->chkDekl()->isChecked());
            dlg->chkDekl()->setChecked(false);
            dlg->chkInfo()->setChecked(true);
            dlg->edtInfo()->setPlainText("Info O'Brien");
            dlg->edtNeto()->setData(Value(0.1));
            dlg->edtSirina()->setData(Value(120));
            QTest::keyClick(dlg->btnOk(), Qt::Key_Return); // Enter on the button presses it
        });
        const Value args[] = {Value(), Value(), Value("U"), Value(kMaska), Value(m_code)};
        const Result<Value> code = callByName("ARTIKLI", "ARTIKLIEDIT", args);
        QCOMPARE(code->toDisplayString(), m_code);
        QCOMPARE(item("tez_neto||'/'||zap_x_dim"), QString("0.100/120"));
        QCOMPARE(m_db.scalar("select tez_neto||'/'||zap_x_dim from artikli_pak where maska='000001' and sifra='" + m_code
                             + "' and pakovanje='JP'"),
                 QString("0.100/120"));
        QCOMPARE(m_db.scalar("select coalesce(deklaracija,'null')||'|'||info from artikli_inf where maska='000001' and sifra='"
                             + m_code + "'"),
                 QString("null|Info O'Brien"));
    }

    // What the save refuses before writing: a blank name, an unknown producer, a wrong check
    // digit, a missing group; the dialog stays open and nothing is written. A typed short code
    // is zero-padded.
    void refusedSavesKeepTheDialog()
    {
        const QString before = m_db.scalar("select count(*) from artikli where maska='000001'");
        m_modal.act([this](ModalRequest &r) {
            auto *dlg = qobject_cast<TArtEditNew *>(r.dialog.data());
            QVERIFY(dlg);
            const auto closeOnFailure = qScopeGuard([dlg] { if (QTest::currentTestFailed()) dlg->close(); });
            retype(dlg->edtNaziv(), "   ");
            m_modal.answer(1);
            QTest::mouseClick(dlg->btnOk(), Qt::LeftButton);
            QCOMPARE(m_modal.boxes.last(), QString("Upozorenje|Naziv artikla nije zadat."));
            retype(dlg->edtNaziv(), "Bez grupe");
            m_modal.answer(1);
            QTest::mouseClick(dlg->btnOk(), Qt::LeftButton);
            QVERIFY(m_modal.boxes.last().contains("organizacionu grupu"));
            mark(dlg->lstOrgGrp(), "13");
            Q_EMIT dlg->lstOrgGrp()->itemActivated(dlg->lstOrgGrp()->currentItem());
            QCOMPARE(dlg->edtSifra1()->text(), QString("13"));
            retype(dlg->edtProizTrazi(), "99999");
            m_modal.answer(1);
            QTest::mouseClick(dlg->btnOk(), Qt::LeftButton);
            QVERIFY(m_modal.boxes.last().contains("Proizvođač sa šifrom 99999 ne postoji"));
            retype(dlg->edtProizTrazi(), "");
            retype(dlg->edtBarkod(), "8601234567890");
            m_modal.answer(1);
            QTest::mouseClick(dlg->btnOk(), Qt::LeftButton);
            QVERIFY(m_modal.boxes.last().contains("kontrolnu cifru"));
            retype(dlg->edtBarkod(), "");
            dlg->edtSifra2()->setFocus();
            retype(dlg->edtSifra2(), "99");
            QTest::mouseClick(dlg->btnOk(), Qt::LeftButton);
        });
        const Value args[] = {Value(), Value(), Value("I"), Value(kMaska), Value()};
        const Result<Value> code = callByName("ARTIKLI", "ARTIKLIEDIT", args);
        QVERIFY(!code->isNil());
        QCOMPARE(m_db.scalar("select orgsifra from artikli where maska='000001' and sifra='" + code->toDisplayString() + "'"),
                 QString("130099"));
        QCOMPARE(m_db.scalar("select count(*) from artikli where maska='000001'"), QString::number(before.toInt() + 1));
    }

    // Another workstation takes the proposed code between the choice and the save: the save is
    // refused, the next free code is proposed and the second press saves with it.
    void takenCodeProposesTheNextFree()
    {
        auto other = m_db.connectAgain();
        m_modal.act([this, other](ModalRequest &r) {
            auto *dlg = qobject_cast<TArtEditNew *>(r.dialog.data());
            QVERIFY(dlg);
            const auto closeOnFailure = qScopeGuard([dlg] { if (QTest::currentTestFailed()) dlg->close(); });
            QTest::keyClicks(dlg->edtOrgTrazi(), "12");
            QTest::keyClick(dlg->edtOrgTrazi(), Qt::Key_Return);
            QCOMPARE(dlg->edtSifra2()->text(), QString("0058"));
            retype(dlg->edtNaziv(), "Prva radna stanica");
            QVERIFY(other->query("insert into artikli (maska, orgsifra, naziv) values ('000001', '120058', 'Druga')").ok());
            m_modal.answer(1); // the server's refusal
            m_modal.answer(1); // the dialog's message
            QTest::mouseClick(dlg->btnOk(), Qt::LeftButton);
            QVERIFY2(m_modal.boxes.last().contains("sledeća slobodna: 120059"), qPrintable(m_modal.boxes.join('\n')));
            QCOMPARE(dlg->edtSifra2()->text(), QString("0059"));
            QTest::mouseClick(dlg->btnOk(), Qt::LeftButton);
        });
        const Value args[] = {Value(), Value(), Value("I"), Value(kMaska), Value()};
        const Result<Value> code = callByName("ARTIKLI", "ARTIKLIEDIT", args);
        QCOMPARE(m_db.scalar("select orgsifra||trim(naziv) from artikli where maska='000001' and sifra='"
                             + code->toDisplayString() + "'"),
                 QString("120059Prva radna stanica"));
        QCOMPARE(m_db.scalar("select trim(naziv) from artikli where maska='000001' and orgsifra='120058'"), QString("Druga"));
    }

    // Four workstations enter items at once with the dialog's statements, each taking the lowest
    // free code of one group and the next one when the server refuses: no code is taken twice
    // and nobody's item is lost.
    void workstationsAtOnceNeverShareACode()
    {
        constexpr int kStations = 4, kEach = 10;
        std::vector<std::shared_ptr<TPostGre>> sessions;
        sessions.reserve(kStations);
        for (int i = 0; i < kStations; ++i)
            sessions.push_back(m_db.connectAgain());
        std::atomic<int> saved = 0, refused = 0;
        std::vector<std::thread> threads;
        threads.reserve(kStations);
        for (int s = 0; s < kStations; ++s) {
            threads.emplace_back([&, s] {
                for (int n = 0; n < kEach;) {
                    auto f = sessions[size_t(s)]->query(
                        "select s.org_sif from (select lpad(generate_series::char(4),4,'0')::char(4) as org_sif "
                        "from generate_series(1,9999)) s where s.org_sif not in (select org_sif from artikli "
                        "where maska='000001' and org_grp='17') limit 1;");
                    if (!f || !(*f)->exist())
                        return;
                    const QString code = QStringLiteral("17") + (*f)->rawText(0, 0);
                    const QString insert = "insert into artikli (maska, orgsifra, naziv, status) values ('000001', '"
                        + code + "', 'Stanica " + QString::number(s) + " / " + QString::number(n) + "', true) returning sifra;";
                    if (auto r = sessions[size_t(s)]->query(insert); r) {
                        ++saved;
                        ++n;
                    } else {
                        QCOMPARE(r.error().sqlState, QString("23505"));
                        ++refused;
                    }
                }
            });
        }
        for (std::thread &t : threads)
            t.join();
        QCOMPARE(saved.load(), kStations * kEach);
        QCOMPARE(m_db.scalar("select count(*) from artikli where maska='000001' and naziv like 'Stanica %'"),
                 QString::number(kStations * kEach));
        QCOMPARE(m_db.scalar("select count(distinct orgsifra) from artikli where maska='000001' and naziv like 'Stanica %'"),
                 QString::number(kStations * kEach));
        qInfo() << "saves refused and retried:" << refused.load();
    }

    // The options dialog opens on "Pakovanje"; levels are applied, corrected and removed, and a
    // refused level leaves the item and every level as they were.
    // A page whose read the server refuses says so with the server's words, never an empty
    // page that looks like an item without levels, barcodes, groups, links or modifiers.
    void refusedReadsAreShown_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("page");
        QTest::newRow("packaging units, read as the dialog opens") << "artikli_jm" << int(TArtEdit::Pakovanje);
        QTest::newRow("barcodes") << "artikli_bkd" << int(TArtEdit::Barkod);
        QTest::newRow("groups") << "artikli_grp" << int(TArtEdit::Grupa);
        QTest::newRow("links") << "artikli_lnk_lnk" << int(TArtEdit::Veze);
        QTest::newRow("modifiers") << "artikli_mod" << int(TArtEdit::Mod);
    }

    void refusedReadsAreShown()
    {
        QFETCH(QString, table);
        QFETCH(int, page);
        const auto admin = m_db.connectAsSuperuser();
        QVERIFY(admin && admin->exec("revoke select on root." + table + " from " + m_db.role()).ok);
        if (page == TArtEdit::Pakovanje)
            m_modal.answer(1); // the box comes before the dialog runs
        m_modal.act([this, page](ModalRequest &r) {
            auto *dlg = qobject_cast<TArtEdit *>(r.dialog.data());
            QVERIFY(dlg);
            if (page != TArtEdit::Pakovanje) {
                m_modal.answer(1);
                dlg->tabs()->setCurrentIndex(page);
            }
            dlg->close();
        });
        const Value args[] = {Value(), Value(), Value("U"), Value(kMaska), Value(m_code)};
        (void)callByName("ARTIKLI", "ARTIKLICFG", args);
        QVERIFY(admin->exec("grant select on root." + table + " to " + m_db.role()).ok);
        QVERIFY2(m_modal.boxes.join('\n').contains("permission denied for table " + table), qPrintable(m_modal.boxes.join('\n')));
    }

    // The item form: a refused read is the server's words, not "the item no longer exists"; a
    // correction of an item another workstation deleted meanwhile is refused, never saved.
    void itemFormReadAndVanishedItem()
    {
        const auto admin = m_db.connectAsSuperuser();
        QVERIFY(admin && admin->exec("revoke select on root.artikli_inf from " + m_db.role()).ok);
        m_modal.answer(1);
        m_modal.act([](ModalRequest &r) {
            auto *dlg = qobject_cast<TArtEditNew *>(r.dialog.data());
            QVERIFY(dlg);
            dlg->close();
        });
        const Value args[] = {Value(), Value(), Value("U"), Value(kMaska), Value(m_code)};
        (void)callByName("ARTIKLI", "ARTIKLIEDIT", args);
        QVERIFY(admin->exec("grant select on root.artikli_inf to " + m_db.role()).ok);
        QVERIFY2(m_modal.boxes.join('\n').contains("permission denied for table artikli_inf"), qPrintable(m_modal.boxes.join('\n')));
        QVERIFY(!m_modal.boxes.join('\n').contains("Artikal više ne postoji."));
        m_modal.boxes.clear();

        const QString gone = m_db.scalar("insert into artikli (maska, orgsifra, naziv, jm, tarifa, tip, status) "
                                         "values ('000001', '130777', 'Nestaje', 'Kom', 1, 'R', true) returning sifra");
        QVERIFY(!gone.isEmpty() && !gone.startsWith("<refused"));
        auto other = m_db.connectAgain();
        m_modal.act([this, other, gone](ModalRequest &r) {
            auto *dlg = qobject_cast<TArtEditNew *>(r.dialog.data());
            QVERIFY(dlg);
            const auto closeAtEnd = qScopeGuard([dlg] { dlg->close(); });
            QVERIFY(other->exec("delete from artikli where maska='000001' and sifra='" + gone + "'").ok);
            retype(dlg->edtNaziv(), "Ispravljen");
            m_modal.answer(1);
            m_modal.answer(1);
            QTest::mouseClick(dlg->btnOk(), Qt::LeftButton);
            QVERIFY(dlg->isVisible());
        });
        const Value again[] = {Value(), Value(), Value("U"), Value(kMaska), Value(gone)};
        const Result<Value> code = callByName("ARTIKLI", "ARTIKLIEDIT", again);
        QVERIFY(code.ok() && code->toDisplayString() != gone);
        QVERIFY2(m_modal.boxes.join('\n').contains("Zapis više ne postoji."), qPrintable(m_modal.boxes.join('\n')));
        QVERIFY(m_modal.boxes.last().endsWith("Neuspesna ispravka artikla"));
        QCOMPARE(m_db.scalar("select count(*) from artikli where maska='000001' and sifra='" + gone + "'"), QString("0"));
    }

    void packagingLevels()
    {
        const bool updated = runOptions("U", m_code, [this](TArtEdit *dlg) {
            QCOMPARE(dlg->windowTitle(), QString("[000001] Maloprodaja - Ispravka"));
            QVERIFY(dlg->lblNaslov()->text().startsWith("Id:" + m_code + " Sifra:12.0057 Barkod:8601234567899 Jm:Kom\nNaziv:Kifla sa makom"));
            QCOMPARE(dlg->tabs()->currentIndex(), int(TArtEdit::Pakovanje));
            const auto &pak = dlg->pak();
            QVERIFY(pak[0].chk->isChecked() && !pak[0].chk->isEnabled());
            QVERIFY(pak[0].jm->currentText().startsWith("Kom * Komad"));
            QVERIFY(!pak[1].chk->isChecked());
            QCOMPARE(pak[1].jm->currentIndex(), -1);
            choose(pak[0].jm, "kg ");
            pak[0].neto->setData(Value(1.5));
            pak[0].bruto->setData(Value(1.6));
            pak[0].x->setData(Value(1000));
            pak[0].y->setData(Value(500));
            pak[0].z->setData(Value(200));
            pak[1].chk->setChecked(true);
            choose(pak[1].jm, "Pak");
            pak[1].kom->setData(Value(12));
            pak[1].bruto->setData(Value(20));
            pak[2].chk->setChecked(true);
            pak[2].kom->setData(Value(4));
            shoot(dlg, "tartedit.png");
            m_modal.answer(1);
            QTest::mouseClick(dlg->btnPakOk(), Qt::LeftButton);
            QCOMPARE(m_modal.boxes.last(), QString("|Pakovanja artikla uspesno upisana."));
            QCOMPARE(item("trim(jm)||'/'||tez_neto||'/'||zap_vred"), QString("kg/1.500/100000000"));
            QCOMPARE(m_db.scalar("select string_agg(pakovanje||':'||trim(coalesce(jm,''))||':'||komada||':'||tez_neto||':'||zap_vred, ' ' order by pakovanje) "
                                 "from artikli_pak where maska='000001' and sifra='" + m_code + "'"),
                     QString("JP:kg:1.0000:1.500:100000000 KP:Pak:12.0000:0.000:0 TP::4.0000:0.000:0"));

            // Leaving the page and coming back reads the stored levels again.
            pak[2].kom->setData(Value(99));
            dlg->tabs()->setCurrentIndex(TArtEdit::Barkod);
            dlg->tabs()->setCurrentIndex(TArtEdit::Pakovanje);
            QCOMPARE(pak[2].kom->getData().toInt(), 4);
            QVERIFY(pak[0].jm->currentText().startsWith("kg  * Kilogram"));

            pak[2].chk->setChecked(false);
            m_modal.answer(1);
            QTest::mouseClick(dlg->btnPakOk(), Qt::LeftButton);
            QCOMPARE(m_db.scalar("select string_agg(pakovanje, ',' order by pakovanje) from artikli_pak where maska='000001' and sifra='"
                                 + m_code + "'"),
                     QString("JP,KP"));

            // A level the server refuses: nothing of the apply is stored.
            QVERIFY(m_db.exec("create function pg_temp.odbij_zp() returns trigger language plpgsql as $$ begin "
                              "if new.pakovanje = 'ZP' then raise exception 'ZP odbijen'; end if; return new; end $$"));
            QVERIFY(m_db.exec("create trigger odbij_zp before insert on artikli_pak for each row execute function pg_temp.odbij_zp()"));
            pak[0].neto->setData(Value(9));
            pak[1].chk->setChecked(false);
            pak[3].chk->setChecked(true);
            m_modal.answer(1);
            m_modal.answer(1);
            QTest::mouseClick(dlg->btnPakOk(), Qt::LeftButton);
            QVERIFY2(m_modal.boxes.at(m_modal.boxes.size() - 2).contains("ZP odbijen"), qPrintable(m_modal.boxes.join('\n')));
            QCOMPARE(m_modal.boxes.last(), QString("|Akcija nije uspela !"));
            QVERIFY(m_db.exec("select zpv_test_ddl('drop trigger odbij_zp on artikli_pak')"));
            QCOMPARE(item("tez_neto::text"), QString("1.500"));
            QCOMPARE(m_db.scalar("select string_agg(pakovanje, ',' order by pakovanje) from artikli_pak where maska='000001' and sifra='"
                                 + m_code + "'"),
                     QString("JP,KP"));
        });
        QVERIFY(updated);
    }

    // Barcodes: a wrong check digit refused, two added, one made the default, the default
    // deleted with the item's own barcode emptied in the same write.
    void barcodes()
    {
        const bool updated = runOptions("U", m_code, [this](TArtEdit *dlg) {
            dlg->tabs()->setCurrentIndex(TArtEdit::Barkod);
            const TArtEdit::BkdPage &b = dlg->bkd();
            QCOMPARE(b.pak->currentText(), QString("JP - Jedinacno"));
            QVERIFY(lines(b.lista).isEmpty());
            retype(b.barkod, "8601234567890");
            m_modal.answer(1);
            QTest::mouseClick(b.add, Qt::LeftButton);
            QVERIFY(m_modal.boxes.last().contains("kontrolnu cifru"));
            QVERIFY(lines(b.lista).isEmpty());
            for (const char *code : {"8601234567899", "96385074"}) {
                retype(b.barkod, code);
                QTest::mouseClick(b.add, Qt::LeftButton);
            }
            QCOMPARE(lines(b.lista), (QStringList{"8601234567899", "96385074     "}));
            QVERIFY(b.barkod->text().trimmed().isEmpty());
            // The same barcode again: the server refuses it and nothing changes.
            retype(b.barkod, "96385074");
            m_modal.answer(1);
            QTest::mouseClick(b.add, Qt::LeftButton);
            QCOMPARE(lines(b.lista).size(), 2);
            retype(b.barkod, "");
            // Coming back marks the item's default.
            dlg->tabs()->setCurrentIndex(TArtEdit::Grupa);
            dlg->tabs()->setCurrentIndex(TArtEdit::Barkod);
            QCOMPARE(lines(b.lista), (QStringList{"8601234567899 *", "96385074     "}));
            mark(b.lista, "96385074");
            QTest::mouseClick(b.def, Qt::LeftButton);
            QCOMPARE(lines(b.lista), (QStringList{"8601234567899", "96385074      *"}));
            QCOMPARE(item("trim(barkod)"), QString("96385074"));
            mark(b.lista, "96385074");
            m_modal.answer(1); // "~Ne"
            QTest::mouseClick(b.del, Qt::LeftButton);
            QCOMPARE(lines(b.lista).size(), 2);
            m_modal.answer(2); // "~Da"
            QTest::mouseClick(b.del, Qt::LeftButton);
            QVERIFY(m_modal.boxes.last().contains("Obrisati barkod '96385074' ?"));
            QCOMPARE(lines(b.lista), QStringList{"8601234567899"});
            QCOMPARE(item("coalesce(trim(barkod),'')"), QString());
            QCOMPARE(m_db.scalar("select string_agg(trim(barkod)||pakovanje, ',') from artikli_bkd where maska='000001' and sifra='"
                                 + m_code + "'"),
                     QString("8601234567899JP"));
            // A higher level shows its own barcodes; the default icon does nothing there.
            choose(b.pak, "KP");
            QVERIFY(lines(b.lista).isEmpty());
        });
        QVERIFY(updated);
    }

    // Groups: joined and left at once, the lists kept in code order.
    void groups()
    {
        const bool updated = runOptions("U", m_code, [this](TArtEdit *dlg) {
            dlg->tabs()->setCurrentIndex(TArtEdit::Grupa);
            const TArtEdit::GrpPage &g = dlg->grp();
            QCOMPARE(lines(g.lista), (QStringList{"AKC Akcijska ponuda", "DOM Domaći proizvođači", "NOV Novi artikli",
                                                  "SEZ Sezonski artikli", "VAG Merni artikli (vaga)"}));
            QVERIFY(lines(g.pripada).isEmpty());
            for (const char *code : {"NOV", "AKC", "VAG"}) {
                mark(g.lista, code);
                QTest::mouseClick(g.add, Qt::LeftButton);
            }
            QCOMPARE(lines(g.pripada), (QStringList{"AKC Akcijska ponuda", "NOV Novi artikli", "VAG Merni artikli (vaga)"}));
            QCOMPARE(lines(g.lista), (QStringList{"DOM Domaći proizvođači", "SEZ Sezonski artikli"}));
            QCOMPARE(g.lista->currentRow(), 1); // the removed last line: the new last one
            mark(g.pripada, "NOV");
            QTest::mouseClick(g.del, Qt::LeftButton);
            QCOMPARE(lines(g.lista), (QStringList{"DOM Domaći proizvođači", "NOV Novi artikli", "SEZ Sezonski artikli"}));
            QCOMPARE(m_db.scalar("select string_agg(grupa, ',' order by grupa) from artikli_lnk where maska='000001' and sifra='"
                                 + m_code + "'"),
                     QString("AKC,VAG"));
        });
        QVERIFY(updated);
    }

    // Links: a target found by its code in another catalogue, both ways; a second link into the
    // same catalogue refused; deletes name the target item.
    void links()
    {
        const QString target = m_db.scalar("select sifra from artikli where maska='000002' and orgsifra='200001'");
        const QString second = m_db.scalar("select sifra from artikli where maska='000002' and orgsifra='200002'");
        const bool updated = runOptions("U", m_code, [&](TArtEdit *dlg) {
            dlg->tabs()->setCurrentIndex(TArtEdit::Veze);
            const TArtEdit::LnkPage &l = dlg->lnk();
            QCOMPARE(l.maska->getData().toDisplayString(), QString("000002"));
            for (int i = 0; i < l.maska->count(); ++i)
                QVERIFY(!l.maska->itemText(i).startsWith("000001"));
            m_modal.answer(1);
            QTest::mouseClick(l.add, Qt::LeftButton);
            QCOMPARE(m_modal.boxes.last(), QString("Upozorenje|Nevalidno odabran artikal"));
            retype(l.art, "200001");
            m_modal.answer(1); // the pick list: the first row
            l.art->focusOut();
            QVERIFY(l.infArt->text().startsWith("ID:" + target + " Sifra:200001"));
            m_modal.answer(2); // both ways
            QTest::mouseClick(l.add, Qt::LeftButton);
            QCOMPARE(lines(l.lista).size(), 1);
            QVERIFY(lines(l.lista).at(0).startsWith("[000002." + target + "] 200001 "));
            QVERIFY(l.art->text().trimmed().isEmpty());

            retype(l.art, "200002");
            m_modal.answer(1);
            l.art->focusOut();
            m_modal.answer(1);
            QTest::mouseClick(l.add, Qt::LeftButton);
            QVERIFY(m_modal.boxes.last().contains("već povezan sa artiklom " + target));

            mark(l.lista, "[000002");
            QVERIFY(l.konv->text().startsWith("(1.5[kg]) / ("));
            m_modal.answer(2);
            m_modal.answer(1); // the mirror stays
            QTest::mouseClick(l.del, Qt::LeftButton);
            QVERIFY(lines(l.lista).isEmpty());
        });
        QVERIFY(!updated);
        Q_UNUSED(second);
        QCOMPARE(m_db.scalar("select count(*) from artikli_lnk_lnk where izv_maska='000001' and izv_sifra='" + m_code + "'"),
                 QString("0"));
        QCOMPARE(m_db.scalar("select izv_maska||izv_sifra from artikli_lnk_lnk where odr_maska='000001' and odr_sifra='" + m_code + "'"),
                 QString("000002" + target));
        // The target's own dialog lists the edited item; deleting all both ways clears them.
        m_modal.act([this](ModalRequest &r) {
            auto *dlg = qobject_cast<TArtEdit *>(r.dialog.data());
            QVERIFY(dlg);
            dlg->tabs()->setCurrentIndex(TArtEdit::Veze);
            QCOMPARE(lines(dlg->lnk().lista).size(), 1);
            QVERIFY(lines(dlg->lnk().lista).at(0).startsWith("[000001." + m_code + "] 120057 Kifla sa makom"));
            m_modal.answer(2);
            m_modal.answer(2);
            QTest::mouseClick(dlg->lnk().delAll, Qt::LeftButton);
            QVERIFY(lines(dlg->lnk().lista).isEmpty());
            dlg->close();
        });
        const Value args[] = {Value(), Value(), Value("U"), Value("000002"), Value(target)};
        QVERIFY(callByName("ARTIKLI", "ARTIKLICFG", args).ok());
        QCOMPARE(m_db.scalar("select count(*) from artikli_lnk_lnk where '" + m_code + "' in (izv_sifra, odr_sifra)"), QString("0"));
    }

    // Modifiers: codes from the highest one, a typed order kept, a correction rewrites its line,
    // deletes without a question.
    void modifiers()
    {
        const bool updated = runOptions("U", m_code, [this](TArtEdit *dlg) {
            dlg->tabs()->setCurrentIndex(TArtEdit::Mod);
            const TArtEdit::ModPage &m = dlg->mod();
            for (const char *name : {"Bez maka", "Duplo", "Toplo"}) {
                retype(m.naziv, name);
                QTest::mouseClick(m.add, Qt::LeftButton);
            }
            QCOMPARE(lines(m.lista), (QStringList{" 1. 01 Bez maka", " 2. 02 Duplo", " 3. 03 Toplo"}));
            mark(m.lista, " 2.");
            QCOMPARE(m.naziv->text().trimmed(), QString("Duplo"));
            m.por->setData(Value(7));
            retype(m.naziv, "Dupla");
            QTest::mouseClick(m.upd, Qt::LeftButton);
            QCOMPARE(lines(m.lista).at(1), QString(" 7. 02 Dupla     "));
            mark(m.lista, " 3.");
            QTest::mouseClick(m.del, Qt::LeftButton);
            m.por->setData(Value(0));
            retype(m.naziv, "Hladno");
            QTest::mouseClick(m.add, Qt::LeftButton);
            QCOMPARE(lines(m.lista).last(), QString(" 8. 03 Hladno"));
            QTest::mouseClick(m.ref, Qt::LeftButton);
            QCOMPARE(lines(m.lista), (QStringList{" 1. 01 Bez maka", " 7. 02 Dupla", " 8. 03 Hladno"}));
            QCOMPARE(m_db.scalar("select string_agg(mod||poredak||trim(naziv), ',' order by mod) from artikli_mod where maska='000001' and sifra='"
                                 + m_code + "'"),
                     QString("011Bez maka,027Dupla,038Hladno"));
            // A modifier another workstation deleted meanwhile: its correction is refused, not
            // shown as written.
            QVERIFY(m_db.exec("delete from artikli_mod where maska='000001' and sifra='" + m_code + "' and mod='03'"));
            mark(m.lista, " 8.");
            retype(m.naziv, "Mlako");
            m_modal.answer(1);
            QTest::mouseClick(m.upd, Qt::LeftButton);
            QCOMPARE(m_modal.boxes.last(), QString("Greška|Zapis više ne postoji."));
            QCOMPARE(lines(m.lista).last(), QString(" 8. 03 Hladno"));
            QTest::mouseClick(m.delAll, Qt::LeftButton);
            QVERIFY(lines(m.lista).isEmpty());
        });
        QVERIFY(!updated);
        QCOMPARE(m_db.scalar("select count(*) from artikli_mod where maska='000001' and sifra='" + m_code + "'"), QString("0"));
    }

    // Mode "I": an item for which nothing was written goes with its side rows; one that got
    // only a modifier stays (any write keeps it).
    void newItemModeKeepsOnlyWrittenItems()
    {
        auto add = [this](const QString &org) {
            return m_db.scalar("insert into artikli (maska, orgsifra, naziv) values ('000001', '" + org + "', 'Novi') returning sifra");
        };
        const QString empty = add("150091");
        QVERIFY(!runOptions("I", empty, [](TArtEdit *) {}));
        QCOMPARE(m_db.scalar("select count(*) from artikli where maska='000001' and sifra='" + empty + "'"), QString("0"));
        QCOMPARE(m_db.scalar("select count(*) from artikli_pak where maska='000001' and sifra='" + empty + "'"), QString("0"));

        const QString kept = add("150092");
        QVERIFY(!runOptions("I", kept, [](TArtEdit *dlg) {
            dlg->tabs()->setCurrentIndex(TArtEdit::Mod);
            retype(dlg->mod().naziv, "Ljuto");
            QTest::mouseClick(dlg->mod().add, Qt::LeftButton);
        }));
        QCOMPARE(m_db.scalar("select count(*) from artikli where maska='000001' and sifra='" + kept + "'"), QString("1"));
        // Lower case is no "I": nothing is deleted.
        const QString lower = add("150093");
        QVERIFY(!runOptions("i", lower, [](TArtEdit *) {}));
        QCOMPARE(m_db.scalar("select count(*) from artikli where maska='000001' and sifra='" + lower + "'"), QString("1"));
    }

    // Stored scripts reach the options dialog by its class function.
    void classFunctionByName()
    {
        const Result<Value> cls = callByName("ARTIKLI", "TARTEDIT", {});
        QVERIFY(cls.ok());
        const Value noOwner[] = {Value(), Value()};
        const Value w = zpv::callMethod(*cls, u"New", noOwner);
        QVERIFY(w.isObject());
        QCOMPARE(w.object()->className(), QString("TArtEdit"));
        QVERIFY(setMember(w, u"Maska", Value(kMaska)));
        QVERIFY(setMember(member(w, u"InpParam"), u"Sifra", Value(m_code)));
        zpv::callMethod(w, u"Create");
        QCOMPARE(member(member(w, u"InpParam"), u"Org_Sif").toDisplayString(), QString("0057"));
        QCOMPARE(member(member(w, u"OutParam"), u"Updated").logical(), false);
        zpv::callMethod(w, u"Destroy");
    }

    void cleanupTestCase()
    {
        setModalService(nullptr);
    }
};

QTEST_MAIN(TstArtikliEdit)
#include "tst_artikli_edit.moc"
