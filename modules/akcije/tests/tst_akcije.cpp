// The promotions window and the rule editor as a user drives them: rules added through the
// editor, renumbered, marked, copied into another shop and exported; a rule tried on the
// session's sample receipt with the discount worked out by hand; rule texts that write or run
// too long refused with nothing changed; two sessions' sample receipts kept apart.
#include "modules/akcije/takcije.h"
#include "modules/akcije/takcijeedit.h"
#include "modules/sifarnik/testsupport/codebooktest.h"

#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "gui/arkon/clipboard.h"
#include "gui/arkon/rowlist.h"
#include "gui/tarlistbox.h"
#include "gui/teditnumber.h"

#include <QCheckBox>
#include <cmath>
#include <QMenu>
#include <QPlainTextEdit>

using namespace zpv;
using namespace zpv::test;
using akcije::TAkcije;
using akcije::TAkcijeEdit;

namespace {

template<typename C>
C *child(QWidget *w, const char *name)
{
    return w->findChild<C *>(QString::fromLatin1(name));
}

void setText(TAkcijeEdit *e, const char *editor, const QString &text)
{
    child<QPlainTextEdit>(e, editor)->setPlainText(text);
}

} // namespace

class tst_Akcije : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_db.open(), qPrintable(m_db.error()));
        QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
        m_super = m_db.connectAsSuperuser();
        QVERIFY(m_super->exec(QStringLiteral(
                                  "insert into root.magacini (klijent, sifra, naziv, vrsta, maska, status) "
                                  "values ('001', '006', 'Prodavnica Dorćol', '1', '000001', true);"))
                    .ok);
    }
    void init() { startScript(m_modal); }
    void cleanup()
    {
        closeAllWindows();
        QVERIFY2(m_modal.failures().isEmpty(), qPrintable(m_modal.failures().join(u'\n')));
        setModalService(nullptr);
    }

    void menuEntryOpensOneWindow()
    {
        TAkcije *w = open();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Uslovi i Akcije"));
        QCOMPARE(w->dsObj()->rowCount(), 2);
        QCOMPARE(w->dsAkc()->rowCount(), 3); // the demo shop's rules show at once
        QCOMPARE(w->mnuAkc()->actions().size(), 2);
        QCOMPARE(w->mnuAkc()->actions().at(1)->text(), QStringLiteral("Kopiraj u 006"));
        QCOMPARE(open(), w);
        QCOMPARE(openCount<TAkcije>(QStringLiteral("TAkcije")), 1);
    }

    // A new rule through the editor: the next position proposed, a percentage out of range
    // refused in the editor, the code given by the server.
    void addThroughTheEditor()
    {
        TAkcije *w = open();
        m_modal.act([](ModalRequest &r) {
            auto *e = qobject_cast<TAkcijeEdit *>(r.dialog.data());
            QVERIFY(e);
            QCOMPARE(child<gui::TEditNumber>(e, "EdtPoredak")->getData().number(), 4.0);
            child<gui::TEditString>(e, "EdtNaslov")->setData(Value(QStringLiteral("Hleb -20%")));
            child<QCheckBox>(e, "EdtStatus")->setChecked(true);
            setText(e, "EdtUslov", QStringLiteral("$STV.ORG='12'"));
            setText(e, "EdtIznos", QStringLiteral("120"));
            e->onOk(); // refused: the box below, the editor stays
            QCOMPARE(e->modalResult(), 0);
            setText(e, "EdtIznos", QStringLiteral("20"));
            e->onOk();
        });
        m_modal.answer(1);
        w->add();
        QCOMPARE(m_modal.failures(), QStringList());
        QCOMPARE(scalar(QStringLiteral("select sifra || '/' || poredak || '/' || iznos || '/' || status "
                                       "from akcije where klijent='001' and objekat='002' and naziv='Hleb -20%'")),
                 QStringLiteral("4/4/20/true"));
        QCOMPARE(w->dsAkc()->rowCount(), 4);
        QCOMPARE(w->dsAkc()->get(Value(QStringLiteral("id"))).number(), 4.0);
        // Cancelled: nothing written.
        m_modal.act([](ModalRequest &r) {
            auto *e = qobject_cast<TAkcijeEdit *>(r.dialog.data());
            child<QPushButton>(e, "BtnCancel")->click();
        });
        w->add();
        QCOMPARE(scalar(QStringLiteral("select count(*) from akcije where klijent='001' and objekat='002'")),
                 QStringLiteral("4"));
    }

    // + and - change the stored position of the current rule only, never below 1.
    void renumber()
    {
        TAkcije *w = open();
        w->dsAkc()->goTop();
        const int id = int(w->dsAkc()->get(Value(QStringLiteral("id"))).number());
        const QString por = QStringLiteral("select poredak from akcije where klijent='001' and objekat='002' "
                                           "and sifra=%1").arg(id);
        w->brwKey('+');
        QCOMPARE(scalar(por), QStringLiteral("2"));
        QCOMPARE(w->dsAkc()->recNo(), 1);
        QCOMPARE(w->dsAkc()->get(Value(QStringLiteral("por"))).number(), 2.0);
        w->brwKey('-');
        w->brwKey('-');
        QCOMPARE(scalar(por), QStringLiteral("1"));
    }

    // Marked rules copied into the other shop get its next codes and positions; the closing
    // message counts what was copied; the marks stay.
    void copyToAnotherShop()
    {
        TAkcije *w = open();
        const int n = w->dsAkc()->rowCount() - 1;
        QVERIFY(n >= 2);
        w->brwKey(1);  // Ctrl+A
        w->brwKey(32); // the first one unmarked again
        m_modal.answer(1);
        QCOMPARE(w->akc(2), n);
        QCOMPARE(scalar(QStringLiteral("select count(*) || '/' || max(sifra) || '/' || max(poredak) from akcije "
                                       "where klijent='001' and objekat='006'")),
                 QStringLiteral("%1/%1/%1").arg(n));
        w->brwKey(4);  // Ctrl+D
        w->dsAkc()->goTop();
        w->brwKey(32);
        m_modal.answer(1);
        QCOMPARE(w->akc(2), 1);
        QCOMPARE(scalar(QStringLiteral("select max(sifra) || '/' || max(poredak) from akcije "
                                       "where klijent='001' and objekat='006'")),
                 QStringLiteral("%1/%1").arg(n + 1));
    }

    void exportToClipboard()
    {
        auto *rec = new BoxRecorder;
        setModalService(rec);
        TAkcije *w = open();
        QCOMPARE(w->izvoz(), 0);
        QCOMPARE(rec->take(), QStringList{QStringLiteral("Paznja|Nije označena nijedna akcija.")});
        w->brwKey(1);
        QCOMPARE(w->izvoz(), w->dsAkc()->rowCount());
        const RowListRead read = readRowList(clipboardGet());
        QCOMPARE(read.kind, RowListRead::Ok);
        QCOMPARE(read.list.header.vd, QStringLiteral("AKC"));
        QCOMPARE(read.list.header.objekat, QStringLiteral("002"));
        QCOMPARE(read.list.header.vid, QStringLiteral("1"));
        QCOMPARE(read.list.columns.size(), 12);
        QCOMPARE(read.list.rows.first().at(0), QStringLiteral("1"));
        QCOMPARE(read.list.rows.first().at(1), QStringLiteral("1"));
        QVERIFY(rec->take().first().startsWith(QStringLiteral("Paznja|Kopirano ")));
        setModalService(&m_modal);
        delete rec;
    }

    // 10 % on the promotion group's line of 3 pieces at 9.99: 8.99 and 26.97; the other line
    // keeps its 100.00; a gross of 129.97 gives 126.97 and a discount of 3.00. The item search
    // adds a line at the shop's price.
    void testOnTheSampleReceipt()
    {
        TAkcije *w = open();
        m_modal.act([this](ModalRequest &r) {
            auto *e = qobject_cast<TAkcijeEdit *>(r.dialog.data());
            QVERIFY(e->dokId().startsWith(QStringLiteral("TST")));
            QVERIFY(m_super->exec(QStringLiteral(
                                      "insert into posl2025.kasa_stav (kid, dokid, dokstav, sifra, kol, cena, iznos) "
                                      "select '001', '%1', 1, a.sifra, 3, 9.99, 29.97 from root.artikli_lnk a "
                                      "where a.maska='000001' and a.grupa='AKC' order by a.sifra limit 1;"
                                      "insert into posl2025.kasa_stav (kid, dokid, dokstav, sifra, kol, cena, iznos) "
                                      "select '001', '%1', 2, a.sifra, 1, 100, 100 from root.artikli a "
                                      "where a.maska='000001' and not exists (select 1 from root.artikli_lnk g "
                                      "where g.maska=a.maska and g.sifra=a.sifra) order by a.sifra limit 1;")
                                      .arg(e->dokId()))
                        .ok);
            child<gui::TEditNumber>(e, "InfBruto")->setData(Value(129.97));
            setText(e, "EdtUslov", QStringLiteral("$STV.GRP='AKC'"));
            setText(e, "EdtIznos", QStringLiteral("10"));
            child<QCheckBox>(e, "ChkPoruka")->setChecked(true);
            setText(e, "EdtPoruka", QStringLiteral("Popust $POPUST%: $IZNOS din."));
            e->test();
            const QString lines = QStringLiteral("select string_agg(cena || '*' || iznos || '*' || pop_uslov, ',' "
                                                 "order by dokstav) from posl2025.kasa_stav where dokid='%1'")
                                      .arg(e->dokId());
            QCOMPARE(value(lines), QStringLiteral("8.99*26.97*DA,100.00*100.00*"));
            QCOMPARE(child<QPlainTextEdit>(e, "InfTestEkran")->toPlainText(), QStringLiteral("Popust 10%: 3 din."));
            QCOMPARE(child<gui::TEditNumber>(e, "InfNeto")->getData().number(), 126.97);
            // Not combining: a second test leaves the line alone.
            e->test();
            QCOMPARE(value(lines), QStringLiteral("8.99*26.97*DA,100.00*100.00*"));
            // The item search: "2*" and a code add two pieces at the shop's price.
            const QString code = value(QStringLiteral(
                "select a.orgsifra from posl2025.lager l join root.artikli a on a.maska='000001' "
                "and a.sifra=l.sifra where l.kid='001' and l.magacin='002' and l.cena>0 order by a.orgsifra limit 1"));
            const double price = value(QStringLiteral(
                                           "select l.cena from posl2025.lager l join root.artikli a on a.maska='000001' "
                                           "and a.sifra=l.sifra where a.orgsifra='%1' and l.kid='001' and l.magacin='002'")
                                           .arg(code))
                                     .toDouble();
            child<gui::TEditString>(e, "EdtTrazi")->setData(Value(QStringLiteral("2*") + code));
            e->trazi();
            QCOMPARE(e->ds()->rowCount(), 3);
            QCOMPARE(child<gui::TEditNumber>(e, "InfBruto")->getData().number(),
                     std::round((129.97 + 2 * price) * 100) / 100);
            child<QPushButton>(e, "BtnCancel")->click();
        });
        w->add();
    }

    // Lines of the sample receipt as a cashier rings them up: quantities before "*" (a decimal
    // comma, more than three decimals, no number), scale labels, barcodes, part of a name;
    // items the shop does not sell and pattern characters find nothing.
    void sampleLineEntry()
    {
        QVERIFY(m_super->exec(QStringLiteral(
                                  "insert into root.artikli (maska, sifra, orgsifra, naziv, tarifa, status) values "
                                  "('000001', '977001', '977001', 'Uzorak vaga', '1', true), "
                                  "('000001', '977002', '977002', 'Uzorak vagani drugi', '1', true), "
                                  "('000001', '977003', '977003', 'Uzorak zabranjen', '1', true), "
                                  "('000001', '977004', '977004', 'Uzorak bez cene', '1', true), "
                                  "('000001', '977005', '977005', 'Uzorak van prodavnice', '1', true), "
                                  "('000001', '977006', '977006', 'Uzorak d''Or', '1', true);"
                                  "insert into root.artikli_bkd (maska, sifra, barkod) values "
                                  "('000001', '977001', '2777771'), ('000001', '977001', '277777');"
                                  "insert into posl2025.lager (kid, magacin, sifra, cena, stt) values "
                                  "('001', '002', '977001', 250, true), ('001', '002', '977002', 260, true), "
                                  "('001', '002', '977003', 270, false), ('001', '002', '977004', 0, true), "
                                  "('001', '002', '977006', 100, true);"))
                    .ok);
        struct Case {
            const char *typed;
            const char *line; // item|quantity|amount of the line added, empty for none
        };
        const Case cases[] = {
            {"3*977001", "977001|3.000|750.00"},
            {"977001", "977001|1.000|250.00"},
            {"*977001", "977001|1.000|250.00"},
            {"1,5*977001", "977001|1.500|375.00"},
            {"1.2345*977001", "977001|1.235|308.63"},
            {"x*977001", "977001|0.000|0.00"},
            {"2777771012345", "977001|1.234|308.50"},
            {"5*2777771002500", "977001|0.250|62.50"},
            {"2777771", "977001|0.000|0.00"},
            {"2777771012", "977001|0.012|3.00"},
            {"277777", "977001|1.000|250.00"},
            {"UZORAK VAG", "977001|1.000|250.00"},
            {"vagani", "977002|1.000|260.00"},
            {"977003", ""},
            {"977004", ""},
            {"977005", ""},
            {"k d'o", "977006|1.000|100.00"},
            {"k d'x", ""},
            {"Uzorak%vaga", ""},
            {"nema_takvog", ""},
        };
        TAkcije *w = open();
        m_modal.act([&](ModalRequest &r) {
            auto *e = qobject_cast<TAkcijeEdit *>(r.dialog.data());
            auto *bruto = child<gui::TEditNumber>(e, "InfBruto");
            auto *trazi = child<gui::TEditString>(e, "EdtTrazi");
            const QString last = QStringLiteral("select concat_ws('|', sifra, kol, iznos) from posl2025.kasa_stav "
                                                "where dokid='%1' order by dokstav desc limit 1")
                                     .arg(e->dokId());
            int lines = e->ds()->rowCount();
            for (const Case &c : cases) {
                const double before = bruto->getData().number();
                const QString previous = value(last);
                trazi->setData(Value(QString::fromUtf8(c.typed)));
                e->trazi();
                QVERIFY2(trazi->text().isEmpty(), c.typed);
                const QString expected = QString::fromUtf8(c.line);
                if (expected.isEmpty()) {
                    QCOMPARE(e->ds()->rowCount(), lines);
                    QCOMPARE(value(last), previous);
                    QCOMPARE(bruto->getData().number(), before);
                    continue;
                }
                QCOMPARE(e->ds()->rowCount(), ++lines);
                QCOMPARE(value(last), expected);
                QCOMPARE(bruto->getData().number(), std::round((before + expected.section(u'|', 2).toDouble()) * 100) / 100);
            }
            // Enter in the field rings the item up; on an empty field it adds nothing
            trazi->setData(Value(QStringLiteral("2*977002")));
            QTest::keyClick(trazi, Qt::Key_Return);
            QVERIFY(trazi->text().isEmpty());
            QCOMPARE(e->ds()->rowCount(), ++lines);
            QCOMPARE(value(last), QStringLiteral("977002|2.000|520.00"));
            QTest::keyClick(trazi, Qt::Key_Return);
            QCOMPARE(e->ds()->rowCount(), lines);
            QCOMPARE(value(QStringLiteral("select string_agg(dokstav::text, ',' order by dokstav) from "
                                          "posl2025.kasa_stav where dokid='%1'")
                               .arg(e->dokId())),
                     QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15"));
            child<QPushButton>(e, "BtnCancel")->click();
        });
        w->add();
    }

    // A voucher: its condition on the receipt header and a value query, its amount query's
    // row filling the message; a false condition writes nothing.
    void voucherTest()
    {
        TAkcije *w = open();
        m_modal.act([](ModalRequest &r) {
            auto *e = qobject_cast<TAkcijeEdit *>(r.dialog.data());
            child<gui::TArListBox>(e, "LstTip")->setData(Value(QStringLiteral("V")));
            child<gui::TEditNumber>(e, "InfBruto")->setData(Value(6000.0));
            setText(e, "EdtUpit", QStringLiteral("select count(*) + 2 as stavki from $RACUN"));
            setText(e, "EdtUslov", QStringLiteral("$DOK.IZNOS >= 5000 and $AGG.STAVKI >= 2"));
            setText(e, "EdtIznos", QStringLiteral("select 500 as vrednost"));
            child<QCheckBox>(e, "ChkPoruka")->setChecked(true);
            setText(e, "EdtPoruka", QStringLiteral("Vaučer $VREDNOST din."));
            e->test();
            QCOMPARE(child<QPlainTextEdit>(e, "InfTestEkran")->toPlainText(), QStringLiteral("Vaučer 500 din."));
            child<QPlainTextEdit>(e, "InfTestEkran")->clear();
            child<gui::TEditNumber>(e, "InfBruto")->setData(Value(100.0));
            e->test();
            QCOMPARE(child<QPlainTextEdit>(e, "InfTestEkran")->toPlainText(), QString());
            child<QPushButton>(e, "BtnCancel")->click();
        });
        w->add();
    }

    // Deleting asks first; "Ne" keeps the rule.
    void deleteAsks()
    {
        TAkcije *w = open();
        const int rows = w->dsAkc()->rowCount();
        m_modal.answer(1); // "Ne"
        w->del();
        QCOMPARE(w->dsAkc()->rowCount(), rows);
        const int id = int(w->dsAkc()->get(Value(QStringLiteral("id"))).number());
        m_modal.answer(2); // "Da"
        w->del();
        QCOMPARE(w->dsAkc()->rowCount(), rows - 1);
        QCOMPARE(scalar(QStringLiteral("select count(*) from akcije where klijent='001' and objekat='002' and sifra=%1")
                            .arg(id)),
                 QStringLiteral("0"));
    }

    // A rule text that writes, makes a table or sleeps past the time-out is refused with the
    // server's message; rules, receipts and the catalogue stay as they were.
    void harmfulRulesAreRefused_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("text");
        QTest::newRow("query deletes") << "EdtUpit" << "select 1 as a) q; delete from root.akcije; select (1";
        QTest::newRow("query makes a table") << "EdtUpit" << "select 1 as a) q; create table root.x (a int); select (1";
        QTest::newRow("condition deletes")
            << "EdtUslov" << "exists (select 1 from (delete from kasa_stav returning 1) d)";
        QTest::newRow("query sleeps") << "EdtUpit" << "select pg_sleep(8) as x";
    }
    void harmfulRulesAreRefused()
    {
        QFETCH(QString, editor);
        QFETCH(QString, text);
        auto *rec = new BoxRecorder;
        setModalService(rec);
        TAkcije *w = open();
        const QString probe = QStringLiteral(
            "select md5(string_agg(t::text, ',' order by t::text)) from (select a::text as t from root.akcije a "
            "union all select k::text from posl2025.kasa_stav k union all select count(*)::text from pg_class "
            "where relname='x') z");
        QString before;
        QString shown;
        rec->act([&](ModalRequest &r) {
            auto *e = qobject_cast<TAkcijeEdit *>(r.dialog.data());
            before = value(probe);
            setText(e, editor.toLatin1().constData(), text);
            setText(e, "EdtIznos", QStringLiteral("10"));
            e->test();
            shown = rec->take().join(u'\n');
            child<QPushButton>(e, "BtnCancel")->click();
        }, 30000);
        w->add();
        QVERIFY2(!shown.isEmpty(), "no message");
        QVERIFY2(!shown.contains(QStringLiteral("nothing")), qPrintable(shown));
        QCOMPARE(value(probe), before);
        setModalService(&m_modal);
        delete rec;
    }

    // Another session's sample receipt: its lines survive this editor's opening and its test,
    // and go with the next opening once that session has ended.
    void twoSessionsApart()
    {
        auto other = m_db.connectAgain();
        QVERIFY(other);
        const QString otherId = value(QStringLiteral("select 'TST' || lpad(%1::text, 9, '0')")
                                          .arg(other->exec(QStringLiteral("select pg_backend_pid()")).result->rawText(0, 0)));
        QVERIFY(other->exec(QStringLiteral("insert into posl2025.kasa_stav (kid, dokid, dokstav, sifra, kol, cena, iznos) "
                                           "values ('001', '%1', 1, '000001', 1, 50, 50)")
                                .arg(otherId))
                    .ok);
        TAkcije *w = open();
        m_modal.act([&](ModalRequest &r) {
            auto *e = qobject_cast<TAkcijeEdit *>(r.dialog.data());
            QVERIFY(e->dokId() != otherId);
            setText(e, "EdtIznos", QStringLiteral("50"));
            e->test();
            child<QPushButton>(e, "BtnCancel")->click();
        });
        w->add();
        QCOMPARE(value(QStringLiteral("select cena || '/' || pop_uslov from posl2025.kasa_stav where dokid='%1'")
                           .arg(otherId)),
                 QStringLiteral("50.00/"));
        // Once that session has ended, the next opening takes its lines away.
        QVERIFY(m_db.terminate(*other));
        m_modal.act([](ModalRequest &r) {
            child<QPushButton>(qobject_cast<TAkcijeEdit *>(r.dialog.data()), "BtnCancel")->click();
        });
        w->add();
        QCOMPARE(value(QStringLiteral("select count(*) from posl2025.kasa_stav where dokid='%1'").arg(otherId)),
                 QStringLiteral("0"));
    }

private:
    TAkcije *open() { return openByName<TAkcije>(QStringLiteral("AKCIJE"), QStringLiteral("AKCIJE"), QStringLiteral("TAkcije")); }

    QString value(const QString &sql)
    {
        const ExecOutcome out = m_super->exec(sql, false);
        if (!out.ok)
            return QStringLiteral("ERROR ") + out.message;
        return out.result && out.result->rows() > 0 ? out.result->rawText(0, 0) : QString();
    }

    TestDatabase m_db;
    ScriptedModalService m_modal;
    std::shared_ptr<TPostGre> m_super;
};

QTEST_MAIN(tst_Akcije)
#include "tst_akcije.moc"
