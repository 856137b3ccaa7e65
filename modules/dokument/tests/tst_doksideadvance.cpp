// Advances and dependent costs as a user applies them on the demo firm: advances applied to an
// invoice and changed again, costs distributed over a goods receipt and taken out, a step the
// server refuses in the middle of either, and a cost document another workstation attached
// meanwhile. The rows are checked on the server.
#include "modules/dokument/tdokavans.h"
#include "modules/dokument/tdokdokument.h"
#include "modules/dokument/testsupport/dokumenttest.h"
#include "modules/dokument/tdoktroskovi.h"
#include "modules/sifarnik/testsupport/codebooktest.h"

#include "db/pgquery.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "gui/arkon/ttype.h"
#include "gui/teditnumber.h"
#include "platform/functionregistry.h"
#include "platform/globals.h"
#include "platform/modalservice.h"

using namespace zpv;
using namespace zpv::test;
using zpv::dokument::TDokAvans;
using zpv::dokument::TDokDokument;
using zpv::dokument::TDokTroskovi;

namespace {

const QString kInvoice = QStringLiteral("001200000004");
const QString kReceipt = QStringLiteral("001100000002");

// Everything advance application may touch for the demo invoice.
QString advanceState()
{
    return rows(u"select a.* from avans a where lnk_dokid='001200000004' order by dokid, tarifa"_qs)
           + u'#'
           + rows(u"select d.dokid, f.tarifa, f.dug from dokument d left join fpromet f"
                  u" on f.kid=d.kid and f.dokid=d.dokid where d.lnk_dokid='001200000004'"
                  u" order by 1, 2"_qs);
}

// Everything cost distribution may touch for the demo receipt.
QString costState()
{
    return rows(u"select dokstav, pcena, osnovica, porez, marizn, marprc, zt from rpromet"
                u" where kid='001' and dokid='001100000002' order by dokstav"_qs)
           + u'#'
           + rows(u"select dokid, lnk_dokid from dokument where vd between '130' and '134'"
                  u" order by dokid"_qs);
}

TPgTable *cursorOf(TDsBrowse *grid)
{
    return dynamic_cast<TPgTable *>(grid->dataSet.object().get());
}

// Moves the grid to the row whose column has the (trimmed) text.
bool goToRow(TDsBrowse *grid, const QString &column, const QString &text)
{
    TPgTable *ds = cursorOf(grid);
    const int col = ds->colPos(column);
    for (int r = 1; r <= ds->rowCount(); ++r) {
        if (ds->cell(r, col).text().trimmed() == text) {
            const QModelIndex index = grid->model()->index(r - 1, 0);
            grid->view()->setFocus();
            grid->view()->setCurrentIndex(index);
            QCoreApplication::processEvents();
            return ds->recNo() == r;
        }
    }
    return false;
}

double cellOf(TDsBrowse *grid, const QString &keyColumn, const QString &key, const QString &column)
{
    TPgTable *ds = cursorOf(grid);
    for (int r = 1; r <= ds->rowCount(); ++r) {
        if (ds->cell(r, ds->colPos(keyColumn)).text().trimmed() == key)
            return ds->cell(r, ds->colPos(column)).number();
    }
    return -1;
}

} // namespace

class tst_DokSideAdvance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void classesByName();
    void refusedWithoutConfiguration_data();
    void refusedWithoutConfiguration();
    void advanceAppliedAndChanged();
    void advanceOfANonPayerTakenOut();
    void advanceFailureLeavesEverything();
    void advancesOfTwoYearsWithOneId();
    void postedAdvanceTakenUp();
    void advancePairStaysWhole();
    void costsDistributedAndRemoved();
    void costsFailureLeavesEverything();
    void costAttachedMeanwhile();
    void distributionOnTheServer_data();
    void distributionOnTheServer();

private:
    TDokDokument *openDocument(const QString &vd, const QString &vid, const QString &place,
                               const QString &dokid);
    // Answers the advance window: `act` works in it, then "Primeni na račun" is pressed and
    // the one box that follows (success or failure) is answered.
    void answerAdvances(std::function<void(TDokAvans *)> act);
    // The same for the costs window, where a box follows only a failure.
    void answerCosts(std::function<void(TDokTroskovi *)> act, bool apply = true, bool box = false);
    // Types an amount for the advance invoice `dokid` through Enter and the amount dialog.
    // A refused amount is answered with the warning's OK.
    void typeAmount(TDokAvans *dlg, const QString &dokid, const QString &amount, bool refused = false);

    TestDatabase m_db;
    ScriptedModalService m_modal;
};

void tst_DokSideAdvance::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QVERIFY2(m_db.allowScratchTables(), qPrintable(m_db.error())); // injected faults
    QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
    TType::from(globalVariable(u"SysKli"))->set(u"Pdv_Obv", u"D"_qs);
}

void tst_DokSideAdvance::init()
{
    startScript(m_modal);
}

void tst_DokSideAdvance::cleanup()
{
    finishCase(m_modal);
}

TDokDokument *tst_DokSideAdvance::openDocument(const QString &vd, const QString &vid,
                                               const QString &place, const QString &dokid)
{
    auto *w = new TDokDokument(nullptr);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->create({u"M"_qs, place, vd, vid});
    w->initFilter();
    w->filterOneDocument(dokid);
    w->trazi();
    w->showDok();
    w->show();
    return w;
}

void tst_DokSideAdvance::answerAdvances(std::function<void(TDokAvans *)> act)
{
    m_modal.act([this, act = std::move(act)](ModalRequest &r) {
        auto *dlg = qobject_cast<TDokAvans *>(r.dialog.data());
        QVERIFY(dlg);
        act(dlg);
        m_modal.answer(1);
        QTest::mouseClick(dlg->btnOk(), Qt::LeftButton);
        if (dlg->isVisible())
            dlg->close();
    });
}

void tst_DokSideAdvance::answerCosts(std::function<void(TDokTroskovi *)> act, bool apply, bool box)
{
    m_modal.act([this, act = std::move(act), apply, box](ModalRequest &r) {
        auto *dlg = qobject_cast<TDokTroskovi *>(r.dialog.data());
        QVERIFY(dlg);
        act(dlg);
        if (box)
            m_modal.answer(1);
        if (apply)
            QTest::mouseClick(dlg->btnPrimeni(), Qt::LeftButton);
        if (dlg->isVisible())
            dlg->close();
    });
}

void tst_DokSideAdvance::typeAmount(TDokAvans *dlg, const QString &dokid, const QString &amount,
                                    bool refused)
{
    QVERIFY(goToRow(dlg->brw(), u"dokid"_qs, dokid));
    const int pending = m_modal.pending();
    answerDialog(m_modal, {{u"numIznos"_qs, amount}});
    if (refused)
        m_modal.answer(1);
    QTest::keyClick(dlg->brw()->view(), Qt::Key_Return);
    // The grid may hand Enter on after the key: the amount is in when its dialog was answered.
    QTRY_COMPARE(m_modal.pending(), pending);
}

void tst_DokSideAdvance::classesByName()
{
    // A stored script makes the windows as the document window does: New, InpParam, Create.
    for (const auto &[function, title] : {std::pair{u"TDOKAVANS"_qs, u"Avansno iskorišćenje"_qs},
                                          std::pair{u"TDOKTROSKOVI"_qs, u"Zavisni troškovi nabavke"_qs}}) {
        const Value none[] = {Value()};
        const Result<Value> cls = callByName(u"DOKUMENT"_qs, function, none);
        QVERIFY2(cls.ok(), qPrintable(function));
        const Value window = callMethod(cls.value(), u"New", std::span<const Value>());
        QVERIFY(window.isObject());
        QCOMPARE(member(window, u"Title").text(), title);
        const Value inp = member(window, u"InpParam");
        QVERIFY(inp.isObject());
        TType::from(inp)->set(u"DokId", kReceipt);
        TType::from(inp)->set(u"Partner", u"00012"_qs);
        TType::from(inp)->set(u"Tip", u"I"_qs);
        callMethod(window, u"Create", std::span<const Value>());
        auto *ds = dynamic_cast<TPgTable *>(member(window, u"Ds").object().get());
        QVERIFY(ds && ds->rowCount() >= 2);
        callMethod(window, u"Destroy", std::span<const Value>());
    }
}

void tst_DokSideAdvance::refusedWithoutConfiguration_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("message");
    QTest::newRow("advances") << "Avansi" << "Dokument ne podržava avanse.\r\n\r\nNapomena:\r\n"
                                            "Config polje u Vid-u dokumenta mora sadržati 'AV'";
    QTest::newRow("costs") << "Troskovi" << "Dokument ne podržava zavisne troškove.\r\n\r\n"
                                            "Napomena:\r\nConfig polje u Vid-u dokumenta mora sadržati 'ZT'";
}

void tst_DokSideAdvance::refusedWithoutConfiguration()
{
    QFETCH(QString, method);
    QFETCH(QString, message);
    // A shop day report has lines but its sub-kind admits neither advances nor costs.
    TDokDokument *w = openDocument(u"252"_qs, u"1"_qs, u"002"_qs, u"002252000001"_qs);
    m_modal.answer(1);
    call(w, method.toLatin1().constData());
    QVERIFY(!m_modal.seen().isEmpty());
    QCOMPARE(m_modal.seen().last().text, message);
}

void tst_DokSideAdvance::advanceAppliedAndChanged()
{
    TDokDokument *w = openDocument(u"200"_qs, u"2"_qs, u"001"_qs, kInvoice);
    QCOMPARE(w->dokId(), kInvoice);

    // First application: 10,000 of the advance split 24,000 / 6,000 between the two rates.
    answerAdvances([this](TDokAvans *dlg) {
        QCOMPARE(dlg->windowTitle(), u"Avansno iskorišćenje"_qs);
        QCOMPARE(cellOf(dlg->brw(), u"dokid"_qs, u"000226000002"_qs, u"av_izn"_qs), 30000.0);
        QCOMPARE(cellOf(dlg->brw(), u"dokid"_qs, u"000226000002"_qs, u"av_isk"_qs), 15000.0);
        QCOMPARE(cellOf(dlg->brw(), u"dokid"_qs, u"000226000002"_qs, u"av_ost"_qs), 15000.0);
        QCOMPARE(cellOf(dlg->brw(), u"dokid"_qs, u"000226000003"_qs, u"av_ost"_qs), 12000.0);
        QCOMPARE(dlg->infRacun()->getData().number(), 28800.0);
        // One cent over what is left of the advance is refused with the warning.
        typeAmount(dlg, u"000226000002"_qs, u"15000.01"_qs, true);
        QCOMPARE(m_modal.seen().last().title, u"Upozorenje"_qs);
        QVERIFY(m_modal.seen().last().text.startsWith(u"Iznos uključenih avansa mora biti:"_qs));
        typeAmount(dlg, u"000226000002"_qs, u"10000"_qs);
        QCOMPARE(dlg->infAvans()->getData().number(), 10000.0);
        QCOMPARE(dlg->infOstatak()->getData().number(), 18800.0);
        saveScreenshot(dlg, u"tdokavans"_qs);
    });
    call(w, "Avansi");
    QCOMPARE(m_modal.seen().last().text, u"Izmena avansa uspešno izvedena."_qs);
    const QString avans = scalar(u"select dokid from dokument where vd='226' and lnk_dokid='001200000004'"_qs);
    QCOMPARE(avans.mid(3, 3), u"226"_qs);
    QCOMPARE(rows(u"select dokid, tarifa, izn_ko, lnk_godina, lnk_avans=dokid from avans"
                  u" where lnk_dokid='001200000004' order by tarifa"_qs),
             u"000226000002|1|8000.00|2025|f;000226000002|2|2000.00|2025|f"_qs);
    QCOMPARE(scalar(u"select count(*) from avans where lnk_dokid='001200000004' and lnk_avans="_qs
                    + sql::literal(Value(avans))),
             u"2"_qs);
    // One line per tariff, the VAT taken out of the gross amount at the tariff's rate.
    QCOMPARE(rows(u"select tarifa, stopa, round(osnovica, 2), round(pdv, 2), round(priznat, 2), dug"
                  u" from fpromet where dokid="_qs +
                  sql::literal(Value(avans)) + u" order by tarifa"_qs),
             u"1|20|-6666.67|-1333.33|-1333.33|-8000.00;2|10|-1818.18|-181.82|-181.82|-2000.00"_qs);

    // Changed again: the first advance out, 12,000 of the second in; everything is rebuilt.
    answerAdvances([this](TDokAvans *dlg) {
        QCOMPARE(cellOf(dlg->brw(), u"dokid"_qs, u"000226000002"_qs, u"iznos"_qs), 10000.0);
        QCOMPARE(cellOf(dlg->brw(), u"dokid"_qs, u"000226000002"_qs, u"av_isk"_qs), 15000.0);
        typeAmount(dlg, u"000226000002"_qs, u"0"_qs);
        typeAmount(dlg, u"000226000003"_qs, u"12000"_qs);
    });
    call(w, "Avansi");
    // The old document with its lines went; the new one may take its number again.
    QCOMPARE(scalar(u"select count(*) from dokument where vd='226' and lnk_dokid='001200000004'"_qs), u"1"_qs);
    const QString second = scalar(u"select string_agg(dokid, ',') from dokument where vd='226' and lnk_dokid='001200000004'"_qs);
    QCOMPARE(rows(u"select dokid, tarifa, izn_ko from avans where lnk_dokid='001200000004'"_qs),
             u"000226000003|1|12000.00"_qs);
    QCOMPARE(
        rows(u"select tarifa, round(osnovica, 2), round(pdv, 2), dug from fpromet where dokid="_qs +
             sql::literal(Value(second))),
        u"1|-10000.00|-2000.00|-12000.00"_qs);

    // Leaving the changed invoice posts it again: its ledger rows are there and balance.
    closeAllWindows();
    QCOMPARE(scalar(u"select (count(*) > 0 and sum(dug) = sum(pot))::text from gknjiga where dokid='001200000004'"_qs),
             u"true"_qs);
}

void tst_DokSideAdvance::advanceOfANonPayerTakenOut()
{
    TType::from(globalVariable(u"SysKli"))->set(u"Pdv_Obv", u"N"_qs);
    TDokDokument *w = openDocument(u"200"_qs, u"2"_qs, u"001"_qs, kInvoice);
    // A firm outside VAT: one use row of tariff 4 with the whole amount, a line without VAT.
    answerAdvances([this](TDokAvans *dlg) { typeAmount(dlg, u"000226000003"_qs, u"1000"_qs); });
    call(w, "Avansi");
    QCOMPARE(rows(u"select dokid, tarifa, izn_ko from avans where lnk_dokid='001200000004'"_qs),
             u"000226000003|4|1000.00"_qs);
    QCOMPARE(
        rows(
            u"select f.tarifa, f.stopa, round(f.osnovica, 2), round(f.pdv, 2), f.dug from fpromet f"
            u" join dokument d on d.kid=f.kid and d.dokid=f.dokid where d.lnk_dokid='001200000004'"_qs),
        u"4|0|-1000.00|0.00|-1000.00"_qs);
    // Every amount back to 0: the advance document and the use rows go, nothing is made.
    answerAdvances([this](TDokAvans *dlg) { typeAmount(dlg, u"000226000003"_qs, u"0"_qs); });
    call(w, "Avansi");
    TType::from(globalVariable(u"SysKli"))->set(u"Pdv_Obv", u"D"_qs);
    QCOMPARE(advanceState(), u"#"_qs);
}

void tst_DokSideAdvance::advanceFailureLeavesEverything()
{
    const QString before = advanceState();
    // The lines of the new advance document are refused by the server.
    QVERIFY(exec(u"create function posl2025.test_odbij() returns trigger language plpgsql as"
                 u" $$begin raise exception 'Test: stavka odbijena'; end$$;"
                 u"create trigger test_odbij before insert on posl2025.fpromet"
                 u" for each row execute function posl2025.test_odbij();"_qs));
    TDokDokument *w = openDocument(u"200"_qs, u"2"_qs, u"001"_qs, kInvoice);
    answerAdvances([this](TDokAvans *dlg) {
        typeAmount(dlg, u"000226000002"_qs, u"5000"_qs);
    });
    call(w, "Avansi");
    QVERIFY(exec(u"select zpv_test_ddl('drop trigger test_odbij on posl2025.fpromet'); drop function posl2025.test_odbij();"_qs));
    QVERIFY(m_modal.seen().last().text.contains(u"Test: stavka odbijena"_qs));
    for (const ModalRequest &r : m_modal.seen())
        QVERIFY(!r.text.contains(u"uspešno"_qs));
    QCOMPARE(advanceState(), before);
}

void tst_DokSideAdvance::advancesOfTwoYearsWithOneId()
{
    // Last year's advance with this year's id, 200 of it used by the invoice already (its
    // posting's row, the owner's).
    QVERIFY(zpv::test::execAsOwner(
        u"insert into avans (klijent, partner, tip, vrsta, godina, dokid, tarifa, izn_av, izn_ko,"
        u" lnk_godina, lnk_dokid, lnk_avans) values"
        u" ('001', '00012', 'I', 'R', '2024', '000226000002', 1, 500, 0, '', '', ''),"
        u" ('001', '00012', 'I', 'I', '2024', '000226000002', 1, 0, 200, '2025', '001200000004', '')"_qs));
    const QString before = advanceState();
    TDokDokument *w = openDocument(u"200"_qs, u"2"_qs, u"001"_qs, kInvoice);
    answerAdvances([](TDokAvans *dlg) {
        TPgTable *ds = dlg->ds();
        QStringList seen;
        for (int r = 1; r <= ds->rowCount(); ++r)
            seen << ds->cell(r, ds->colPos(u"godina"_qs)).text().trimmed() + u'/'
                        + ds->cell(r, ds->colPos(u"dokid"_qs)).text().trimmed() + u'='
                        + QString::number(ds->cell(r, ds->colPos(u"iznos"_qs)).number());
        // Each use counts for its own year's advance only.
        QVERIFY2(seen.contains(u"2024/000226000002=200"_qs), qPrintable(seen.join(u' ')));
        QVERIFY2(!seen.contains(u"2025/000226000002=200"_qs), qPrintable(seen.join(u' ')));
    });
    call(w, "Avansi");
    // Nothing was changed, so nothing was written.
    QCOMPARE(advanceState(), before);
    QVERIFY(zpv::test::execAsOwner(u"delete from avans where godina='2024'"_qs));
}

// An advance a user posts is in the book at once and can be taken up: 120.00 received at 20 %
// is 100.00 + VAT 20.00; 60.00 of it taken up gives the deduction's VAT back, round(60 x 20 /
// 120, 2) = 10.00, and 60.00 is left.
void tst_DokSideAdvance::postedAdvanceTakenUp()
{
    const QString a = scalar(u"insert into dokument (kid, objekat, vd, vid, broj, dokid, entitet, "
                             u"sifra, datum, rac_broj, "
                             "rac_datum, oj) values ('001', '000', '226', '0', '', '', 'P', "
                             "'00012', '2025-03-01', 'AV-30/25', "
                             "'2025-03-01', '000') returning dokid"_qs);
    QVERIFY(!a.isEmpty());
    QVERIFY(exec(u"insert into fpromet (kid, dokid, dokstav, konto, tarifa, stopa, osnovica, pdv, "
                 u"priznat, dug) values "
                 "('001', '%1', 1, '43000', 1, 20, 100, 20, 20, 120); "
                 "update dokument set stt = 'N' where kid = '001' and dokid = '%1'"_qs.arg(a)));
    QCOMPARE(
        rows(
            u"select tarifa, izn_av, osn_av, pdv_av, rac_broj from avans where vrsta='R' and dokid='%1'"_qs
                .arg(a)),
        u"1|120.00|100.00|20.00|AV-30/25"_qs);

    TDokDokument *w = openDocument(u"200"_qs, u"2"_qs, u"001"_qs, kInvoice);
    answerAdvances([this, a](TDokAvans *dlg) {
        QCOMPARE(cellOf(dlg->brw(), u"dokid"_qs, a, u"av_izn"_qs), 120.0);
        QCOMPARE(cellOf(dlg->brw(), u"dokid"_qs, a, u"av_ost"_qs), 120.0);
        typeAmount(dlg, a, u"60"_qs);
    });
    call(w, "Avansi");
    QCOMPARE(m_modal.seen().last().text, u"Izmena avansa uspešno izvedena."_qs);
    QCOMPARE(rows(u"select tarifa, izn_ko from avans where vrsta='I' and dokid='%1'"_qs.arg(a)),
             u"1|60.00"_qs);
    const QString odbitak =
        scalar(u"select dokid from dokument where vd='226' and lnk_dokid='001200000004'"_qs);
    QVERIFY(
        exec(u"update dokument set stt = 'N' where kid = '001' and dokid = '%1'"_qs.arg(odbitak)));
    QCOMPARE(rows(u"select tarifa, osnovica, porez from pdvnalog where dokid='%1'"_qs.arg(odbitak)),
             u"1|-50.00|-10.00"_qs);
    // the deduction is not an advance of its own: the book holds the advance and its use
    QCOMPARE(scalar(u"select count(*) from avans where vrsta='R' and dokid='%1'"_qs.arg(odbitak)),
             u"0"_qs);
    QCOMPARE(
        scalar(u"select (sum(izn_av) - sum(izn_ko))::text from avans where dokid='%1'"_qs.arg(a)),
        u"60.00"_qs);

    // taken back, the advance deleted: nothing of it is left in the book
    answerAdvances([this, a](TDokAvans *dlg) { typeAmount(dlg, a, u"0"_qs); });
    call(w, "Avansi");
    QVERIFY(exec(u"delete from dokument where kid = '001' and dokid = '%1'"_qs.arg(a)));
    QCOMPARE(scalar(u"select count(*) from avans where dokid='%1'"_qs.arg(a)), u"0"_qs);
    QCOMPARE(advanceState(), u"#"_qs);
}

// An advance and the invoice that takes it up are one pair while the take-up stands: what would
// part them is refused with a message naming the other document, and leaves the pair as it
// was; an invoice deleted while its deduction is still in entry takes the deduction and the
// take-up rows with it.
void tst_DokSideAdvance::advancePairStaysWhole()
{
    const auto stepTo = [](const QString &dokid, const QString &from) {
        return scalar(
            u"select promenjen::text from dokument_stt('001', '%1', '%2')"_qs.arg(dokid, from));
    };
    // the server's words for a refused statement, "" when it went through
    const auto refusedText = [](const QString &sql) {
        const ExecOutcome out = defaultConnection()->exec(sql, false);
        if (out.result)
            out.result->destroy();
        return out.ok ? QString() : out.detail;
    };
    // a copy of the demo invoice (two lines), posted in "N"; an advance of 600.00 received from
    // its customer, posted in "N"
    const QString invoice = scalar(u"select dokument_klon('001', '001200000004', NULL)"_qs);
    QVERIFY(!invoice.isEmpty());
    QCOMPARE(stepTo(invoice, u"U"_qs), u"true"_qs);
    const QString a = scalar(u"insert into dokument (kid, objekat, vd, vid, broj, dokid, entitet, "
                             u"sifra, datum, rac_broj, "
                             "rac_datum, oj) values ('001', '000', '226', '0', '', '', 'P', "
                             "'00012', '2025-03-05', 'AV-31/25', "
                             "'2025-03-05', '000') returning dokid"_qs);
    QVERIFY(exec(u"insert into fpromet (kid, dokid, dokstav, konto, tarifa, stopa, osnovica, pdv, "
                 u"priznat, dug) values "
                 "('001', '%1', 1, '43000', 1, 20, 500, 100, 100, 600)"_qs.arg(a)));
    QCOMPARE(stepTo(a, u"U"_qs), u"true"_qs);

    TDokDokument *w = openDocument(u"200"_qs, u"2"_qs, u"001"_qs, invoice);
    answerAdvances([this, a](TDokAvans *dlg) { typeAmount(dlg, a, u"600"_qs); });
    call(w, "Avansi");
    QCOMPARE(m_modal.seen().last().text, u"Izmena avansa uspešno izvedena."_qs);
    closeAllWindows();
    const QString odbitak =
        scalar(u"select dokid from dokument where vd='226' and lnk_dokid='%1'"_qs.arg(invoice));
    QVERIFY(!odbitak.isEmpty());
    const auto shown = [](const QString &id) -> QString {
        return id.left(3) + u'-' + id.mid(3, 3) + u'-' + id.mid(6);
    };
    const QString advanceUsed =
        u"Avansni račun %1 je iskorišćen u dokumentu 2025/%2: prvo uklonite avans iz tog dokumenta."_qs
            .arg(shown(a), shown(invoice));
    const QString invoiceTakes =
        u"Dokument %1 ima uključen avans 2025/%2: prvo isključite avans iz dokumenta."_qs.arg(
            shown(invoice), shown(a));
    const QString pair =
        u"select md5(concat((select string_agg(x::text, ';' order by x.dokid, x.vrsta, x.tarifa) "
        u"from avans x "
        "where x.dokid = '%1' or x.lnk_dokid = '%2'), '#', (select string_agg(concat_ws('|', "
        "d.dokid, d.stt, "
        "d.lnk_dokid), ';' order by d.dokid) from dokument d where d.dokid in ('%1', '%2', '%3')), "
        "'#', "
        "(select string_agg(f::text, ';' order by f.dokid, f.dokstav) from fpromet f where f.dokid "
        "in ('%1', '%3')), "
        "'#', (select string_agg(r::text, ';' order by r.dokstav) from rpromet r where r.dokid = '%2')))"_qs
            .arg(a, invoice, odbitak);
    const QString before = scalar(pair);
    const struct
    {
        const char *what, *sql;
        bool advanceSide;
    } whileInEntry[] = {
        {"advance deleted", "delete from dokument where kid='001' and dokid='%1'", true},
        {"advance stepped back", "update dokument set stt='U' where kid='001' and dokid='%1'",
         true},
        {"advance's line changed",
         "update fpromet set dug=500 where kid='001' and dokid='%1' and dokstav=1", true},
        {"advance's line deleted", "delete from fpromet where kid='001' and dokid='%1'", true},
        {"advance's line added",
         "insert into fpromet (kid, dokid, dokstav, konto, tarifa, stopa, osnovica, pdv, priznat, "
         "dug) values ('001', '%1', 2, '43000', 1, 20, 50, 10, 10, 60)",
         true},
        {"invoice's line changed",
         "update rpromet set izlaz=izlaz+1 where kid='001' and dokid='%2' and dokstav=1", false},
        {"invoice's line deleted",
         "delete from rpromet where kid='001' and dokid='%2' and dokstav=1", false},
    };
    for (const auto &c : whileInEntry) {
        const QString sql =
            QString::fromLatin1(c.sql).replace(u"%1"_qs, a).replace(u"%2"_qs, invoice);
        QCOMPARE(refusedText(sql), c.advanceSide ? advanceUsed : invoiceTakes);
        QVERIFY2(scalar(pair) == before, c.what);
    }
    // the deduction posted: the invoice is held as well, the deduction named with its status
    QCOMPARE(stepTo(odbitak, u"U"_qs), u"true"_qs);
    const QString held = scalar(pair);
    const QString invoicePosted =
        u"Dokument %1 ima uključen avans 2025/%2, umanjen dokumentom %3 (status \"N\"): prvo isključite avans iz dokumenta."_qs
            .arg(shown(invoice), shown(a), shown(odbitak));
    QCOMPARE(refusedText(u"delete from dokument where kid='001' and dokid='%1'"_qs.arg(invoice)),
             invoicePosted);
    QCOMPARE(
        refusedText(u"update dokument set stt='U' where kid='001' and dokid='%1'"_qs.arg(invoice)),
        invoicePosted);
    QCOMPARE(refusedText(u"delete from dokument where kid='001' and dokid='%1'"_qs.arg(a)),
             advanceUsed);
    QCOMPARE(scalar(pair), held);

    // the deduction back in entry, the invoice deleted: the deduction and its take-up go with it,
    // the advance is whole again and may go too
    QVERIFY(exec(u"update dokument set stt='U' where kid='001' and dokid='%1'"_qs.arg(odbitak)));
    QVERIFY(exec(u"delete from dokument where kid='001' and dokid='%1'"_qs.arg(invoice)));
    QCOMPARE(scalar(u"select count(*) from dokument where dokid='%1'"_qs.arg(odbitak)), u"0"_qs);
    QCOMPARE(
        scalar(
            u"select count(*) from avans where vrsta='I' and (dokid='%1' or lnk_dokid='%2')"_qs.arg(
                a, invoice)),
        u"0"_qs);
    QCOMPARE(
        scalar(u"select (sum(izn_av) - sum(izn_ko))::text from avans where dokid='%1'"_qs.arg(a)),
        u"600.00"_qs);
    QVERIFY(exec(u"delete from dokument where kid='001' and dokid='%1'"_qs.arg(a)));
}

void tst_DokSideAdvance::costsDistributedAndRemoved()
{
    const QString before = costState();
    const QString prices = rows(u"select dokstav, pcena, osnovica, marizn from rpromet"
                                u" where dokid='001100000002' order by dokstav"_qs);
    TDokDokument *w = openDocument(u"100"_qs, u"2"_qs, u"001"_qs, kReceipt);

    // Both free cost documents ticked with Space; the selling prices go up.
    answerCosts([](TDokTroskovi *dlg) {
        QCOMPARE(dlg->windowTitle(), u"Zavisni troškovi nabavke"_qs);
        QVERIFY(!dlg->btnIsti()->isEnabled());
        QCOMPARE(dlg->findChild<QWidget *>(u"InfBruto"_qs)->focusPolicy(), Qt::TabFocus);
        for (const char *broj : {"000.130.000002", "000.131.000002"}) {
            QVERIFY(goToRow(dlg->brw(), u"broj"_qs, QString::fromLatin1(broj)));
            QTest::keyClick(dlg->brw()->view(), Qt::Key_Space);
        }
        QCOMPARE(cellOf(dlg->brw(), u"broj"_qs, u"000.131.000002"_qs, u"iznos"_qs), 3150.5);
        saveScreenshot(dlg, u"tdoktroskovi"_qs);
    });
    call(w, "Troskovi");
    QCOMPARE(
        rows(u"select dokid, lnk_dokid from dokument where dokid in ('000130000002','000131000002')"
             u" order by 1"_qs),
        u"000130000002|001100000002;000131000002|001100000002"_qs);
    // Shared by net purchase value (188,160 : 31,200), exact to the cent: the costs' bases
    // (4,000 transport, whose VAT is input VAT, and 3,150.50 customs).
    QCOMPARE(
        rows(u"select dokstav, zt from rpromet where dokid='001100000002' order by dokstav"_qs),
        u"1|1:6133.47;2|1:1017.03"_qs);
    QCOMPARE(
        rows(
            u"select dokstav, pcena, round(marizn, 2) from rpromet where dokid='001100000002' order by dokstav"_qs),
        u"1|4612.67|605.67;2|1120.51|128.33"_qs);
    QCOMPARE(w->dsSum()->get(Value(u"zad_ztr"_qs)).number(), 7150.5);

    // Everything unticked: the costs go out and the prices are back to the cent.
    answerCosts([](TDokTroskovi *dlg) {
        QCOMPARE(cellOf(dlg->brw(), u"broj"_qs, u"000.130.000002"_qs, u"sel"_qs), 0.0);
        QTest::keyClick(dlg->brw()->view(), Qt::Key_D, Qt::ControlModifier);
    });
    call(w, "Troskovi");
    QCOMPARE(costState(), before);

    // Kept selling price: the margin carries the costs.
    answerCosts([](TDokTroskovi *dlg) {
        QTest::keyClick(dlg->brw()->view(), Qt::Key_A, Qt::ControlModifier);
        QTest::mouseClick(dlg->btnUmanji(), Qt::LeftButton);
        QVERIFY(dlg->btnIsti()->isEnabled());
        QCOMPARE(dlg->tip(), 2);
    });
    call(w, "Troskovi");
    QCOMPARE(
        rows(
            u"select dokstav, pcena, osnovica, marizn from rpromet where dokid='001100000002' order by dokstav"_qs)
            .section(u';', 0, 0)
            .section(u'|', 1, 2),
        prices.section(u';', 0, 0).section(u'|', 1, 2));
    QCOMPARE(scalar(u"select sum(funkcije.zt_iznos(zt)) from rpromet where dokid='001100000002'"_qs),
             scalar(u"select sum(dug) from gknjiga where konto='13090' and dokid in"
                    u" (select dokid from dokument where lnk_dokid='001100000002')"_qs));

    // Leaving the changed receipt posts it again.
    closeAllWindows();
    QCOMPARE(scalar(u"select (count(*) > 0 and sum(dug) = sum(pot))::text from gknjiga where dokid='001100000002'"_qs),
             u"true"_qs);

    // The demo receipt as it was, for the tests that follow.
    QVERIFY(exec(u"select troskovi('001', '001100000002', 0, 0);"
                 u"update dokument set lnk_dokid='' where lnk_dokid='001100000002'"_qs));
    QCOMPARE(costState(), before);
}

void tst_DokSideAdvance::costsFailureLeavesEverything()
{
    const QString before = costState();
    // The prices of the second line are refused by the server after the links were written.
    QVERIFY(exec(u"create function posl2025.test_odbij() returns trigger language plpgsql as"
                 u" $$begin if new.dokstav = 2 then raise exception 'Test: cena odbijena'; end if;"
                 u" return new; end$$;"
                 u"create trigger test_odbij before update on posl2025.rpromet"
                 u" for each row execute function posl2025.test_odbij();"_qs));
    TDokDokument *w = openDocument(u"100"_qs, u"2"_qs, u"001"_qs, kReceipt);
    answerCosts(
        [](TDokTroskovi *dlg) {
            QTest::keyClick(dlg->brw()->view(), Qt::Key_A, Qt::ControlModifier);
        },
        true, true); // the server's refusal
    call(w, "Troskovi");
    QVERIFY(exec(u"select zpv_test_ddl('drop trigger test_odbij on posl2025.rpromet'); drop function posl2025.test_odbij();"_qs));
    QVERIFY(m_modal.seen().last().text.contains(u"Test: cena odbijena"_qs));
    QCOMPARE(costState(), before);
}

void tst_DokSideAdvance::costAttachedMeanwhile()
{
    const QString before = costState();
    const auto other = m_db.connectAgain();
    QVERIFY(other);
    TDokDokument *w = openDocument(u"100"_qs, u"2"_qs, u"001"_qs, kReceipt);
    answerCosts([this, &other](TDokTroskovi *dlg) {
        // Another workstation attaches the transport costs to another receipt meanwhile.
        QVERIFY(other->query(u"set search_path to public, root, funkcije, posl2025;"
                             u"update dokument set lnk_dokid='001100000003' where dokid='000130000002'"_qs)
                    .ok());
        QTest::keyClick(dlg->brw()->view(), Qt::Key_A, Qt::ControlModifier);
        m_modal.answer(1); // the conflict
        QTest::mouseClick(dlg->btnPrimeni(), Qt::LeftButton);
        QVERIFY(m_modal.seen().last().text.contains(u"000.130.000002"_qs));
        QVERIFY(m_modal.seen().last().text.contains(u"u međuvremenu"_qs));
        // The list is read again: the taken one is gone, nothing is ticked.
        QCOMPARE(cellOf(dlg->brw(), u"broj"_qs, u"000.130.000002"_qs, u"iznos"_qs), -1.0);
        QCOMPARE(cellOf(dlg->brw(), u"broj"_qs, u"000.131.000002"_qs, u"sel"_qs), 0.0);
    }, false);
    call(w, "Troskovi");
    QCOMPARE(scalar(u"select lnk_dokid from dokument where dokid='000131000002'"_qs), QString());
    QCOMPARE(scalar(u"select count(*) from rpromet where dokid='001100000002' and zt<>''"_qs), u"0"_qs);
    QVERIFY(exec(u"update dokument set lnk_dokid='' where dokid='000130000002'"_qs));
    QCOMPARE(costState(), before);
}

void tst_DokSideAdvance::distributionOnTheServer_data()
{
    QTest::addColumn<QString>("dokid");
    QTest::addColumn<int>("tip");
    QTest::addColumn<QString>("iznos");
    QTest::addColumn<QString>("refusal"); // empty: the shares add up to the amount
    const QString bread = u"001100000003"_qs;
    QTest::newRow("one cent on the largest line") << bread << 1 << u"0.01"_qs << QString();
    QTest::newRow("thirds rounded") << bread << 2 << u"100"_qs << QString();
    QTest::newRow("raised prices") << bread << 1 << u"7950.50"_qs << QString();
    QTest::newRow("costs out") << bread << 0 << u"0"_qs << QString();
    QTest::newRow("way 0 with an amount") << bread << 0 << u"10"_qs << u"Neispravan način"_qs;
    QTest::newRow("way 1 without an amount") << bread << 1 << u"0"_qs << u"Neispravan način"_qs;
    QTest::newRow("negative amount") << bread << 2 << u"-5"_qs << u"Neispravan način"_qs;
    QTest::newRow("unknown way") << bread << 3 << u"10"_qs << u"Neispravan način"_qs;
    QTest::newRow("kind without costs") << kInvoice << 1 << u"10"_qs << u"ne podržava zavisne troškove"_qs;
    QTest::newRow("no such document") << u"001100000999"_qs << 1 << u"10"_qs << u"ne postoji"_qs;
}

void tst_DokSideAdvance::distributionOnTheServer()
{
    QFETCH(QString, dokid);
    QFETCH(int, tip);
    QFETCH(QString, iznos);
    QFETCH(QString, refusal);
    TPostGre &db = *m_db.connection();
    const QString prices = rows(u"select dokstav, pcena from rpromet where dokid='001100000003' order by 1"_qs);
    QVERIFY(db.query(u"begin"_qs).ok());
    const QString call = u"select troskovi('001', '%1', %2, %3)"_qs.arg(dokid).arg(tip).arg(iznos);
    const auto r = db.query(call);
    if (!refusal.isEmpty()) {
        QVERIFY(!r.ok());
        QVERIFY2(r.error().detail.contains(refusal), qPrintable(r.error().detail));
        QVERIFY(db.query(u"rollback"_qs).ok());
        return;
    }
    QVERIFY2(r.ok(), qPrintable(r.ok() ? QString() : r.error().detail));
    QCOMPARE(scalar(u"select round(coalesce(sum(zt_iznos(zt)), 0), 2)::text from rpromet where dokid='001100000003'"_qs),
             scalar(u"select round("_qs + iznos + u", 2)::text"_qs));
    // Way 2 keeps the prices, and a second run gives what the first gave.
    const QString after = rows(u"select dokstav, pcena, zt from rpromet where dokid='001100000003' order by 1"_qs);
    if (tip != 1)
        QCOMPARE(rows(u"select dokstav, pcena from rpromet where dokid='001100000003' order by 1"_qs), prices);
    QVERIFY(db.query(call).ok());
    QCOMPARE(rows(u"select dokstav, pcena, zt from rpromet where dokid='001100000003' order by 1"_qs), after);
    QVERIFY(db.query(u"rollback"_qs).ok());
}

QTEST_MAIN(tst_DokSideAdvance)
#include "tst_doksideadvance.moc"
