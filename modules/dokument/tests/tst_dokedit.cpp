// Editing documents as a user does on the demo firm's goods receipts: a header entered and
// corrected through the kind's form, lines entered and corrected, a store that fails leaving
// nothing behind, deletion one by one and of the marked rows, and status steps, with a
// workstation that changed the status meanwhile.
#include "modules/dokument/dokdate.h"
#include "modules/dokument/tdokdokument.h"
#include "modules/dokument/testsupport/dokumenttest.h"

#include "db/pgquery.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpgtable.h"
#include "gui/arkon/ttype.h"
#include "gui2/tdialogedit.h"
#include "gui2/tselselect.h"
#include "gui/threepartfield.h"
#include "platform/globals.h"
#include "platform/gui/keys.h"
#include "platform/modalservice.h"
#include "platform/testsupport/modaltest.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

using namespace zpv;
using namespace zpv::test;
using zpv::dokument::TDokDokument;

namespace {

const QString kNewId = QStringLiteral("001100000004");

QString color(modina2::TDialogEdit *dlg)
{
    return dlg->palette().color(QPalette::Window).name();
}

// A value of the new document's header row.
QString stored(const QString &expression)
{
    return scalar(u"select "_qs + expression + u" from dokument where kid='001' and dokid='"_qs + kNewId + u'\'');
}

// The item field of a line form: its code and the name shown after it.
modina2::TSelSelect *itemField(modina2::TDialogEdit *dlg)
{
    return qobject_cast<modina2::TSelSelect *>(
        dlg->control(dlg->idByItem(Value(u"selArtikal"_qs))));
}

// Keys to the dialog's window, as a keyboard sends them to the field that has the focus.
void typeKeys(modina2::TDialogEdit *dlg, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(dlg->windowHandle(), c.toLatin1());
}

// A line form run by `method`, its item field (which has the focus) worked by `keys`, then "Ok";
// the boxes it said, one a line (each box also in `each`, when given).
QString onLineForm(TDokDokument *w, const char *method, ScriptedModalService &after,
                   const std::function<void(modina2::TDialogEdit *, modina2::TSelSelect *)> &keys,
                   QStringList *each = nullptr)
{
    BoxRecorder boxes;
    setModalService(&boxes);
    boxes.act([&](ModalRequest &r) {
        auto *dlg = editDialog(r);
        QVERIFY(dlg);
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        modina2::TSelSelect *item = itemField(dlg);
        QVERIFY(item && item->codeEdit()->hasFocus());
        keys(dlg, item);
        QTest::keyClick(dlg->okButton(), Qt::Key_Return);
    });
    call(w, method);
    setModalService(&after);
    if (each)
        *each = boxes.boxes;
    return boxes.boxes.join(u'\n');
}

} // namespace

class tst_DokEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void headerEntryAndCorrection();
    void documentDateStaysInTheYear();
    void proposedDate_data();
    void proposedDate();
    void everyProposedDateInTheYear();
    void invoiceHeaderCorrection();
    void amountTooLargeSaysSo();
    void lineEntryAndCorrection();
    void itemByTheCodeTheCatalogueShows_data();
    void itemByTheCodeTheCatalogueShows();
    void itemCodeTypedOverWithoutSearch();
    void invoiceLineTakesItsDiscountOnce();
    void failingScripts_data();
    void failingScripts();
    void faultyFieldScripts();
    void deletingLines();
    void failedDeleteLeavesEverything();
    void deletingDocuments();
    void statusSteps();
    void statusConflict();
    void invoiceLinesTakeTheItemsTariff();
    void postedDocumentsLinesRefused_data();
    void postedDocumentsLinesRefused();
    void postedDocumentDeleteSaysWhy();
    void typedBankStatement();
    void lineRateOfItsVatDate();
    void lineAccountOfTheChart();
    void emptyDateSaidInSerbian();

private:
    TDokDokument *openReceipts();
    // A window opened while `change` to the definitions holds; the change is then undone.
    TDokDokument *openChanged(const QString &change);
    void enterHeader(TDokDokument *w, const QString &note);
    void enterLine(TDokDokument *w, const QString &item, const QString &qty);

    TestDatabase m_db;
    ScriptedModalService m_modal;
};

void tst_DokEdit::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
}

void tst_DokEdit::init()
{
    startScript(m_modal);
}

void tst_DokEdit::cleanup()
{
    closeAllWindows();
    // The documents a test made go, whatever their status.
    QVERIFY(zpv::test::execAsOwner(u"delete from dokument where kid='001' and objekat='001' and ((vd='100' and broj>'000003') "
                 "or (vd='200' and broj>'000004'))"_qs));
    checkScriptDone(m_modal);
}

TDokDokument *tst_DokEdit::openReceipts()
{
    return openDocuments({u"M"_qs, u"001"_qs, u"100"_qs, u"2"_qs});
}

TDokDokument *tst_DokEdit::openChanged(const QString &change)
{
    if (!exec(u"begin"_qs) || !exec(change))
        return nullptr;
    TDokDokument *w = openReceipts();
    exec(u"rollback"_qs);
    return w;
}

void tst_DokEdit::enterHeader(TDokDokument *w, const QString &note)
{
    answerDialog(m_modal, {{u"strPartner"_qs, u"00002"_qs}, {u"strRacun"_qs, u"R-9/25"_qs},
                           {u"strNapomena"_qs, note}});
    call(w, "HdrUnos");
}

void tst_DokEdit::enterLine(TDokDokument *w, const QString &item, const QString &qty)
{
    answerDialog(m_modal, {{u"selArtikal"_qs, item},
                           {u"numKolicina"_qs, qty},
                           {u"numCena"_qs, u"100"_qs},
                           {u"numProdajna"_qs, u"240"_qs}});
    call(w, "BdyUnos");
}

// The business year is 2025: a new document proposes a day of it whatever the clock says, and
// neither entry nor correction stores a date outside it; the refusal names the date and the year
// and the dialog stays open with what was typed.
void tst_DokEdit::documentDateStaysInTheYear()
{
    const QString refused = u"Datum dokumenta 18.12.2026 nije u poslovnoj godini 2025 (01.01.2025 - 31.12.2025)."_qs;
    TDokDokument *w = openReceipts();
    QVERIFY(w);
    const QDate proposed = qBound(QDate(2025, 1, 1), QDate::currentDate(), QDate(2025, 12, 31));
    m_modal.act([&](ModalRequest &r) {
        auto *dlg = editDialog(r);
        QVERIFY(dlg);
        QCOMPARE(dlg->valueOf(dlg->idByItem(Value(u"datDatum"_qs))).date(), proposed);
        typeInto(dlg, {{u"strPartner"_qs, u"00002"_qs}, {u"strRacun"_qs, u"R-9/25"_qs}});
        dlg->setData(Value(u"datDatum"_qs), Value(QDate(2026, 12, 18)));
        const qsizetype shown = m_modal.seen().size(); // the dialog itself
        m_modal.answer(1);
        dlg->okButton()->click();
        QCOMPARE(m_modal.seen().size(), shown + 1);
        QCOMPARE(m_modal.seen().last().text, refused);
        QCOMPARE(fieldText(dlg, u"strRacun"_qs).trimmed(), u"R-9/25"_qs);
        // Enter on "Ok" is refused alike; an empty date is refused too.
        m_modal.answer(1);
        dlg->okButton()->setFocus();
        QTest::keyClick(dlg->okButton(), Qt::Key_Return);
        QCOMPARE(m_modal.seen().size(), shown + 2);
        dlg->setData(Value(u"datDatum"_qs), Value(QDate()));
        m_modal.answer(1);
        dlg->okButton()->click();
        QCOMPARE(m_modal.seen().last().text, u"Datum dokumenta nije zadat."_qs);
        dlg->setData(Value(u"datDatum"_qs), Value(QDate(2025, 6, 15)));
        dlg->okButton()->click();
    });
    call(w, "HdrUnos");
    QCOMPARE(stored(u"to_char(datum, 'YYYY-MM-DD')"_qs), u"2025-06-15"_qs);

    m_modal.act([&](ModalRequest &r) {
        auto *dlg = editDialog(r);
        QVERIFY(dlg);
        QCOMPARE(dlg->valueOf(dlg->idByItem(Value(u"datDatum"_qs))).date(), QDate(2025, 6, 15));
        dlg->setData(Value(u"datDatum"_qs), Value(QDate(2026, 12, 18)));
        m_modal.answer(1);
        dlg->okButton()->click();
        QCOMPARE(m_modal.seen().last().text, refused);
        dlg->cancelButton()->click();
    });
    call(w, "HdrIspr");
    QCOMPARE(stored(u"to_char(datum, 'YYYY-MM-DD')"_qs), u"2025-06-15"_qs);
}

void tst_DokEdit::proposedDate_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("proposed");
    QTest::newRow("inside the year") << QDate(2025, 7, 4) << QDate(2025, 7, 4);
    QTest::newRow("first day") << QDate(2025, 1, 1) << QDate(2025, 1, 1);
    QTest::newRow("after the year") << QDate(2026, 12, 18) << QDate(2025, 12, 31);
    QTest::newRow("before the year") << QDate(2024, 12, 31) << QDate(2025, 1, 1);
}

// A year that is not the calendar's: the days of godina decide, not the year's number.
void tst_DokEdit::proposedDate()
{
    QFETCH(QDate, today);
    QFETCH(QDate, proposed);
    const dokument::BusinessYear year{u"2025"_qs, QDate(2025, 1, 1), QDate(2025, 12, 31)};
    QCOMPARE(dokument::proposedDate(year, today), proposed);
    QVERIFY(dokument::dateRefusal(year, proposed).isEmpty());
    const dokument::BusinessYear shortYear{u"2025"_qs, QDate(2025, 4, 1), QDate(2025, 9, 30)};
    QCOMPARE(dokument::dateRefusal(shortYear, QDate(2025, 3, 31)),
             u"Datum dokumenta 31.03.2025 nije u poslovnoj godini 2025 (01.04.2025 - 30.09.2025)."_qs);
    QCOMPARE(dokument::proposedDate(shortYear, QDate(2025, 12, 1)), QDate(2025, 9, 30));
}

// A new document proposes its other dates from the clock too (an invoice's date of supply and
// due date, a receipt's supplier invoice date and due date): each lies in the business year 2025,
// its last day when the clock is past it.
void tst_DokEdit::everyProposedDateInTheYear()
{
    const auto inYear = [](const QDate &d) { return qBound(QDate(2025, 1, 1), d, QDate(2025, 12, 31)); };
    const QDate today = QDate::currentDate();
    const struct
    {
        QString vd;
        QList<std::pair<QString, QDate>> dates;
    } kinds[] = {
        {u"200"_qs, {{u"datDatum"_qs, inYear(today)}, {u"datPromet"_qs, inYear(today)}, {u"datValuta"_qs, inYear(today.addDays(15))}}},
        {u"100"_qs, {{u"datDatum"_qs, inYear(today)}, {u"datRacun"_qs, inYear(today)}, {u"datValuta"_qs, inYear(today.addDays(15))}}},
    };
    for (const auto &kind : kinds) {
        TDokDokument *w = openDocuments({u"M"_qs, u"001"_qs, kind.vd, u"2"_qs});
        QVERIFY(w);
        QList<std::pair<QString, QDate>> shown;
        m_modal.act([&](ModalRequest &r) {
            auto *dlg = editDialog(r);
            QVERIFY(dlg);
            for (const auto &[name, date] : kind.dates)
                shown.push_back({name, dlg->valueOf(dlg->idByItem(Value(name))).date()});
            dlg->cancelButton()->click();
        });
        call(w, "HdrUnos");
        QCOMPARE(shown, kind.dates);
        w->close();
    }
}

// An invoice's header corrected through the window: the correction is stored and the invoice
// keeps its number as the invoice's own number.
void tst_DokEdit::invoiceHeaderCorrection()
{
    const QString id = u"001200000003"_qs;
    const QString where = u" from dokument where kid='001' and dokid='"_qs + id + u'\'';
    const QString before = scalar(u"select concat_ws('|', info, to_char(otp_datum, 'YYYY-MM-DD'), rac_broj)"_qs + where);
    TDokDokument *w = openDocuments({u"M"_qs, u"001"_qs, u"200"_qs, u"2"_qs}, id);
    QVERIFY(w);
    QCOMPARE(w->dokId(), id);
    answerDialog(m_modal, {{u"strNapomena"_qs, u"Ispravljena faktura"_qs}}, true, [](modina2::TDialogEdit *dlg) {
        dlg->setData(Value(u"datPromet"_qs), Value(QDate(2025, 3, 14)));
    });
    call(w, "HdrIspr");
    QCOMPARE(scalar(u"select concat_ws('|', info, to_char(otp_datum, 'YYYY-MM-DD'), rac_broj)"_qs + where),
             u"Ispravljena faktura|2025-03-14|000003"_qs);
    QVERIFY(exec(u"update dokument set info=nullif('"_qs + before.section(u'|', 0, 0) + u"', ''), otp_datum='"_qs
                 + before.section(u'|', 1, 1) + u"' where kid='001' and dokid='"_qs + id + u'\''));
}

// A quantity the line's column cannot hold, typed through the window: nothing is stored and
// one box, the line form's, says why in the user's words (how many digits the column holds),
// without the server's English.
void tst_DokEdit::amountTooLargeSaysSo()
{
    const QString id = u"001200000003"_qs;
    const QString lines = u"select count(*) || '|' || sum(izlaz) from rpromet where kid='001' and dokid='"_qs + id + u'\'';
    const QString before = scalar(lines);
    TDokDokument *w = openDocuments({u"M"_qs, u"001"_qs, u"200"_qs, u"2"_qs}, id);
    QVERIFY(w);
    QStringList boxes;
    const QString said = onLineForm(
        w, "BdyUnos", m_modal,
        [](modina2::TDialogEdit *dlg, modina2::TSelSelect *) {
            typeKeys(dlg, u"000101"_qs);
            QTest::keyClick(dlg->windowHandle(), Qt::Key_Tab);
            for (const auto &[field, typed] : {std::pair{u"numKolicina"_qs, u"9999999999999"_qs},
                                               std::pair{u"numCena"_qs, u"100"_qs}}) {
                QWidget *edit = dlg->control(dlg->idByItem(Value(field)));
                QVERIFY2(edit, qPrintable(field));
                QTest::mouseClick(dlg->windowHandle(), Qt::LeftButton, {},
                                  edit->mapTo(dlg, edit->rect().center()));
                QTRY_VERIFY(edit->hasFocus());
                QTest::keyClick(dlg->windowHandle(), Qt::Key_A, Qt::ControlModifier);
                typeKeys(dlg, typed);
                QTest::keyClick(dlg->windowHandle(), Qt::Key_Tab);
            }
            QCOMPARE(dlg->valueOf(dlg->idByItem(Value(u"numKolicina"_qs))).number(),
                     9999999999999.0);
        },
        &boxes);
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(said.contains(u"Neuspešan unos stavke dokumenta."_qs), qPrintable(said));
    QVERIFY2(
        said.contains(u"Iznos je prevelik: polje prima najviše 12 cifara pre decimalne tačke."_qs),
        qPrintable(said));
    QVERIFY2(!said.contains(u"overflow"_qs) && !said.contains(u"precision"_qs), qPrintable(said));
    QCOMPARE(scalar(lines), before);
}

void tst_DokEdit::headerEntryAndCorrection()
{
    TDokDokument *w = openReceipts();
    QVERIFY(w);
    answerDialog(m_modal,
                 {{u"strPartner"_qs, u"00002"_qs}, {u"strRacun"_qs, u"R-9/25"_qs},
                  {u"strNapomena"_qs, u"Prijem iz testa"_qs}},
                 true, [](modina2::TDialogEdit *dlg) {
                     QCOMPARE(color(dlg), u"#beffbe"_qs);
                     QVERIFY(dlg->windowTitle().endsWith(u" - HDR_RU Kalkulacija - prijem robe"_qs));
                     // The number is proposed and cannot be typed over.
                     QCOMPARE(fieldText(dlg, u"strBroj"_qs).trimmed(), u"000004"_qs);
                     QVERIFY(!dlg->control(dlg->idByItem(Value(u"strBroj"_qs)))->isEnabled());
                 });
    call(w, "HdrUnos");
    QCOMPARE(stored(u"info || '|' || sifra || '|' || rac_broj || '|' || stt"_qs),
             u"Prijem iz testa|00002|R-9/25|U"_qs);
    // The window shows the new document alone.
    QCOMPARE(w->dokId(), kNewId);
    QCOMPARE(w->dsHdr()->rowCount(), 1);
    QVERIFY(w->findChild<QWidget *>(u"PanDok"_qs)->isVisible());
    QVERIFY(!w->changed());

    answerDialog(m_modal, {{u"strNapomena"_qs, u"Ispravljeno"_qs}}, true,
                 [](modina2::TDialogEdit *dlg) {
                     QCOMPARE(color(dlg), u"#bebeff"_qs);
                     QCOMPARE(fieldText(dlg, u"strNapomena"_qs).trimmed(), u"Prijem iz testa"_qs);
                     // The supplier's name stands after his code.
                     auto *name = dlg->findChild<QLabel *>(u"LblPartnerNaziv"_qs);
                     QVERIFY(name && name->isVisible());
                     QCOMPARE(name->text(),
                              scalar(u"select btrim(naziv) from partneri where sifra='00002'"_qs));
                     QVERIFY(!name->text().isEmpty());
                 });
    call(w, "HdrIspr");
    QCOMPARE(stored(u"info"_qs),
             u"Ispravljeno"_qs);
    QVERIFY(w->changed());
    QCOMPARE(w->dsHdr()->get(Value(u"DokId"_qs)).text(), kNewId);

    // Cancelled: nothing is written.
    m_modal.act([](ModalRequest &r) {
        auto *dlg = editDialog(r);
        QVERIFY(dlg);
        typeInto(dlg, {{u"strNapomena"_qs, u"Ne"_qs}});
        dlg->cancelButton()->click();
    });
    call(w, "HdrIspr");
    QCOMPARE(stored(u"info"_qs),
             u"Ispravljeno"_qs);
}

void tst_DokEdit::lineEntryAndCorrection()
{
    TDokDokument *w = openReceipts();
    QVERIFY(w);
    enterHeader(w, u"Stavke"_qs);
    QCOMPARE(w->dokId(), kNewId);
    QCOMPARE(w->dsBdy()->rowCount(), 0);
    enterLine(w, u"000101"_qs, u"10"_qs);
    answerDialog(
        m_modal,
        {{u"selArtikal"_qs, u"000201"_qs},
         {u"numKolicina"_qs, u"3"_qs},
         {u"numCena"_qs, u"100"_qs},
         {u"numProdajna"_qs, u"240"_qs}},
        true, [](modina2::TDialogEdit *dlg) { saveScreenshot(dlg, u"dokument_stavka_unos"_qs); });
    call(w, "BdyUnos");
    saveScreenshot(w, u"dokument_prijem_stavke"_qs);
    QVERIFY(w->changed());
    QCOMPARE(w->dsBdy()->rowCount(), 2);
    QCOMPARE(scalar(u"select string_agg(dokstav || ':' || trim(sifra) || ':' || ulaz::numeric(10,3), ',' "
                    "order by dokstav) from rpromet where kid='001' and dokid='%1'"_qs.arg(kNewId)),
             u"1:000101:10.000,2:000201:3.000"_qs);

    // Correction of the first line starts from its stored values.
    w->dsBdy()->goTo(1);
    answerDialog(m_modal, {{u"numKolicina"_qs, u"12"_qs}}, true, [](modina2::TDialogEdit *dlg) {
        QCOMPARE(color(dlg), u"#bebeff"_qs);
        // item 000101 is the 40th of group 11 (after the five first items and group 10's 56)
        QCOMPARE(fieldText(dlg, u"selArtikal"_qs).trimmed(), u"110040"_qs);
    });
    call(w, "BdyIspr");
    QCOMPARE(scalar(u"select ulaz::numeric(10,3) from rpromet where kid='001' and dokid='%1' and dokstav=1"_qs
                        .arg(kNewId)),
             u"12"_qs);

    // A corrected price gives the line the amounts that entering it with that price gives.
    w->dsBdy()->goTo(2);
    answerDialog(m_modal, {{u"numCena"_qs, u"120"_qs}, {u"numRabat"_qs, u"5"_qs}, {u"numProdajna"_qs, u"300"_qs}});
    call(w, "BdyIspr");
    answerDialog(m_modal, {{u"selArtikal"_qs, u"000201"_qs},
                           {u"numKolicina"_qs, u"3"_qs},
                           {u"numCena"_qs, u"120"_qs},
                           {u"numRabat"_qs, u"5"_qs},
                           {u"numProdajna"_qs, u"300"_qs}});
    call(w, "BdyUnos");
    const QString derived = u"select ncena || '|' || rabizn || '|' || osnovica || '|' || porez || '|' || marizn "
                            "|| '|' || marprc || '|' || dcena from rpromet where kid='001' and dokid='%1' and dokstav=%2"_qs;
    QCOMPARE(scalar(derived.arg(kNewId).arg(2)), scalar(derived.arg(kNewId).arg(3)));
    QCOMPARE(scalar(u"select osnovica::numeric(12,2) from rpromet where kid='001' and dokid='%1' and dokstav=2"_qs
                        .arg(kNewId)),
             u"250"_qs);
}

// A goods line takes its item by the code the catalogue shows (or its barcode, or a part of its
// name), shows the name after it, and stores the item's internal code; the internal code typed
// names no item. Catalogue 000001 of the demo: item 000006 is the first of group 10, "Jogurt
// 0,5 l", shown as 100001; its barcode is 860 + 100042 (6*7 + 100000) + 001 and the check digit
// 4 (8+18+0+3+0+0+0+12+2+0+0+3 = 46).
void tst_DokEdit::itemByTheCodeTheCatalogueShows_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("code");   // shown in the field after Enter; empty: nothing found
    QTest::addColumn<QString>("stored"); // the line's item; empty: no line
    QTest::newRow("code") << u"100001"_qs << u"100001"_qs << u"000006"_qs;
    QTest::newRow("barcode") << u"8601000420014"_qs << u"100001"_qs << u"000006"_qs;
    QTest::newRow("part of the name") << u"jogurt 0,5"_qs << u"100001"_qs << u"000006"_qs;
    QTest::newRow("internal code") << u"000006"_qs << QString() << QString();
}

void tst_DokEdit::itemByTheCodeTheCatalogueShows()
{
    QFETCH(QString, typed);
    QFETCH(QString, code);
    QFETCH(QString, stored);
    TDokDokument *w = openReceipts();
    QVERIFY(w);
    enterHeader(w, u"Kod artikla"_qs);
    QCOMPARE(w->dokId(), kNewId);

    const QString said = onLineForm(
        w, "BdyUnos", m_modal, [&](modina2::TDialogEdit *dlg, modina2::TSelSelect *item) {
            typeKeys(dlg, typed);
            QTest::keyClick(dlg->windowHandle(), Qt::Key_Return);
            QCOMPARE(item->codeEdit()->text().trimmed(), code);
            QCOMPARE(item->label()->text(), code.isEmpty() ? QString() : u"<Jogurt 0,5 l>"_qs);
            typeInto(dlg, {{u"numKolicina"_qs, u"2"_qs},
                           {u"numCena"_qs, u"80"_qs},
                           {u"numProdajna"_qs, u"120"_qs}});
        });
    const QString lines =
        u"select coalesce(string_agg(trim(sifra) || ':' || ulaz::numeric(10,3), ','), '') "
        "from rpromet where kid='001' and dokid='%1'"_qs.arg(kNewId);
    if (stored.isEmpty()) {
        QCOMPARE(scalar(lines), QString());
        QVERIFY2(said.contains(u"Neuspešan unos stavke dokumenta."_qs) &&
                     said.contains(u"Artikal nije zadat."_qs),
                 qPrintable(said));
        return;
    }
    QCOMPARE(scalar(lines), stored + u":2.000"_qs);
    QVERIFY2(said.isEmpty(), qPrintable(said));

    // Corrected, the line shows its item by the same code and name.
    w->dsBdy()->goTo(1);
    answerDialog(m_modal, {{u"numKolicina"_qs, u"3"_qs}}, true, [&](modina2::TDialogEdit *dlg) {
        QCOMPARE(itemField(dlg)->codeEdit()->text().trimmed(), code);
        QCOMPARE(itemField(dlg)->label()->text(), u"<Jogurt 0,5 l>"_qs);
    });
    call(w, "BdyIspr");
    QCOMPARE(scalar(lines), stored + u":3.000"_qs);
}

// A code typed over the found one and left with Tab, without a search, does not stand for the
// item found before: the line keeps its item and the refusal says why.
void tst_DokEdit::itemCodeTypedOverWithoutSearch()
{
    TDokDokument *w = openReceipts();
    QVERIFY(w);
    enterHeader(w, u"Prekucan kod"_qs);
    enterLine(w, u"000006"_qs, u"2"_qs);
    const QString lines = u"select string_agg(trim(sifra) || ':' || ulaz::numeric(10,3), ',') "
                          "from rpromet where kid='001' and dokid='%1'"_qs.arg(kNewId);
    QCOMPARE(scalar(lines), u"000006:2.000"_qs);

    w->dsBdy()->goTo(1);
    const QString said =
        onLineForm(w, "BdyIspr", m_modal, [](modina2::TDialogEdit *dlg, modina2::TSelSelect *item) {
            QCOMPARE(item->label()->text(), u"<Jogurt 0,5 l>"_qs);
            QTest::keyClick(dlg->windowHandle(), Qt::Key_End);
            QTest::keyClick(dlg->windowHandle(), Qt::Key_Backspace);
            typeKeys(dlg, u"2"_qs);
            QTest::keyClick(dlg->windowHandle(), Qt::Key_Tab);
            QCOMPARE(item->codeEdit()->text().trimmed(), u"100002"_qs);
            QCOMPARE(item->label()->text(), QString());
            typeInto(dlg, {{u"numKolicina"_qs, u"5"_qs}});
        });
    QCOMPARE(scalar(lines), u"000006:2.000"_qs);
    QVERIFY2(said.contains(u"Neuspešna ispravka stavke dokumenta."_qs) &&
                 said.contains(u"Artikal nije zadat."_qs),
             qPrintable(said));
}

void tst_DokEdit::invoiceLineTakesItsDiscountOnce()
{
    auto *w = new TDokDokument(nullptr);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->create({u"M"_qs, u"001"_qs, u"200"_qs, u"2"_qs});
    QVERIFY(!w->definitionError());
    w->initFilter();
    w->showFlt();
    w->trazi(u"001200000003"_qs);
    w->show();
    w->showDok();
    w->dsBdy()->goTo(1);
    const QString line = u"select osnovica::numeric(12,2) || '|' || rabprc::numeric(5,2) || '|' || pcena "
                         "from rpromet where kid='001' and dokid='001200000003' and dokstav=1"_qs;
    const QString before = scalar(line);
    const double net = before.section(u'|', 0, 0).toDouble();
    const double discount = before.section(u'|', 1, 1).toDouble();
    QVERIFY(discount > 0);
    // The form starts from the price before the discount: confirmed as it is, the line keeps its
    // base and discount (its gross price follows the item's tariff).
    answerDialog(m_modal, {});
    call(w, "BdyIspr");
    QCOMPARE(scalar(line).section(u'|', 0, 1), before.section(u'|', 0, 1));
    // Without the discount the base is that price.
    w->dsBdy()->goTo(1);
    answerDialog(m_modal, {{u"numRabat"_qs, u"0"_qs}});
    call(w, "BdyIspr");
    QCOMPARE(scalar(line).section(u'|', 0, 1),
             QString::number(net * 100 / (100 - discount), 'f', 2) + u"|0.00"_qs);
}

void tst_DokEdit::failingScripts_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QStringList>("messages");
    // a store that writes and then answers false leaves nothing behind
    QTest::newRow("line store answers false")
        << u"update qform set doinsert = doinsert || ' .AND. .F.' where sifra='STV_RU'"_qs
        << u"BdyUnos"_qs
        << QStringList{u"Neuspešan unos stavke dokumenta.\r\n\r\n"_qs};
    QTest::newRow("header correction answers false")
        << u"update qform set doupdate = '.F.' where sifra='HDR_RU'"_qs << u"HdrIspr"_qs
        << QStringList{u"Neuspesna ispravka dokumenta."_qs};
    QTest::newRow("store answers no logical")
        << u"update qform set doupdate = '1' where sifra='HDR_RU'"_qs << u"HdrIspr"_qs
        << QStringList{u"Greška pri izvršavanju skripta HDR_RU:DoUpdate\r\n1\r\n"
                       "Opis:Skript nije vratio logičku vrednost\r\nOperacija:"_qs};
}

void tst_DokEdit::failingScripts()
{
    QFETCH(QString, change);
    QFETCH(QString, method);
    QFETCH(QStringList, messages);
    // Forms are read when the window opens: one window makes the document, one with the
    // changed form edits it.
    TDokDokument *first = openReceipts();
    QVERIFY(first);
    enterHeader(first, u"Neizmenjeno"_qs);
    first->close();
    TDokDokument *w = openChanged(change);
    QVERIFY(w);
    w->initFilter();
    w->trazi(kNewId);
    w->showDok();
    const int seen = int(m_modal.seen().size());
    if (method == u"BdyUnos")
        answerDialog(m_modal, {{u"selArtikal"_qs, u"000101"_qs}, {u"numKolicina"_qs, u"1"_qs}});
    else
        answerDialog(m_modal, {{u"strNapomena"_qs, u"Promena"_qs}});
    for (int i = 0; i < messages.size(); ++i)
        m_modal.answer(1);
    call(w, qPrintable(method));
    QCOMPARE(m_modal.seen().size(), seen + 1 + messages.size());
    for (int i = 0; i < messages.size(); ++i)
        QCOMPARE(m_modal.seen().at(seen + 1 + i).text, messages.at(i));
    QVERIFY(!w->changed());
    QCOMPARE(scalar(u"select count(*) from rpromet where kid='001' and dokid='%1'"_qs.arg(kNewId)), u"0"_qs);
    QCOMPARE(stored(u"info"_qs),
             u"Neizmenjeno"_qs);
}

void tst_DokEdit::faultyFieldScripts()
{
    // A value script answering "NIL" and a before script that does not compile: two messages
    // for the field, one for the script, and the dialog opens without the field.
    TDokDokument *w = openChanged(
        u"update qklase set init='\"NIL\"' where class='str' and name='Racun';"
        "update qform set dobefore='Nema(' where sifra='HDR_RU'"_qs);
    QVERIFY(w);
    m_modal.answer(1);
    m_modal.answer(1);
    m_modal.answer(1);
    m_modal.act([](ModalRequest &r) {
        auto *dlg = editDialog(r);
        QVERIFY(dlg);
        QCOMPARE(dlg->idByItem(Value(u"strRacun"_qs)), 0);
        QVERIFY(dlg->idByItem(Value(u"strNapomena"_qs)) > 0);
        dlg->cancelButton()->click();
    });
    call(w, "HdrUnos");
    const QList<ModalRequest> &seen = m_modal.seen();
    QCOMPARE(seen.size(), 4);
    QCOMPARE(seen.at(0).text, u"Greška pri izvršavanju skripta forme HDR_RU\r\nstrRacun:Value=NIL"_qs);
    QCOMPARE(seen.at(1).text, u"Komponenta HDR_RU:strRacun nije prikazana na formi."_qs);
    QVERIFY2(seen.at(2).text.startsWith(u"Greška pri izvršavanju skripta HDR_RU:DoBefore\r\nNema(\r\nOpis:"_qs),
             qPrintable(seen.at(2).text));
    QCOMPARE(stored(u"count(*)"_qs), u"0"_qs);
}

void tst_DokEdit::deletingLines()
{
    TDokDokument *w = openReceipts();
    QVERIFY(w);
    enterHeader(w, u"Brisanje"_qs);
    for (const char *item : {"000101", "000201", "000101", "000201", "000101"})
        enterLine(w, QString::fromLatin1(item), u"1"_qs);
    QCOMPARE(w->dsBdy()->rowCount(), 5);
    w->setChanged(false);

    // One line: "Ne" keeps it, "Da" deletes it.
    w->dsBdy()->goTo(3);
    m_modal.answer(1);
    w->keyBrw(u"DB"_qs, gui::key::Delete);
    QCOMPARE(m_modal.seen().last().text, u"Obrisati stavku 3 ?"_qs);
    QCOMPARE(w->dsBdy()->rowCount(), 5);
    QVERIFY(!w->changed());
    m_modal.answer(2);
    call(w, "BdyBris");
    QCOMPARE(w->dsBdy()->rowCount(), 4);
    QVERIFY(w->changed());

    // Marked lines 1, 2 and 5 go in one statement.
    for (int r = 1; r <= w->dsBdy()->rowCount(); ++r) {
        w->dsBdy()->goTo(r);
        const int n = w->dsBdy()->get(Value(u"RBroj"_qs)).toInt();
        w->dsBdy()->set(u"sel"_qs, Value(n == 1 || n == 2 || n == 5));
    }
    m_modal.answer(2);
    call(w, "BdyBrisMass");
    QCOMPARE(m_modal.seen().last().text, u"Masovno brisanje odabranih stavki ?"_qs);
    QCOMPARE(scalar(u"select string_agg(dokstav::text, ',') from rpromet where kid='001' and dokid='%1'"_qs
                        .arg(kNewId)),
             u"4"_qs);
    QCOMPARE(w->dsBdy()->rowCount(), 1);

    // Nothing marked.
    m_modal.answer(1);
    call(w, "BdyBrisMass");
    QCOMPARE(m_modal.seen().last().text, u"Nema odabranih dokumenata."_qs);
}

void tst_DokEdit::failedDeleteLeavesEverything()
{
    // The delete script takes the lines and then fails: the lines are back.
    TDokDokument *first = openReceipts();
    QVERIFY(first);
    enterHeader(first, u"Ostaje"_qs);
    enterLine(first, u"000101"_qs, u"2"_qs);
    first->close();
    TDokDokument *w = openChanged(
        u"update qform set dodelete = 'PGEXEC(, \"delete from rpromet where kid=''001'' and dokid="
        "''001100000004'';\") .AND. PGEXEC(, \"select 1/0;\")' where sifra='HDR_RU'"_qs);
    QVERIFY(w);
    w->initFilter();
    w->trazi(kNewId);
    m_modal.answer(2); // "Da"
    m_modal.answer(1); // the server's error
    m_modal.answer(1); // "Neuspesno brisanje dokumenta."
    call(w, "HdrBris");
    QCOMPARE(m_modal.seen().last().text, u"Neuspesno brisanje dokumenta."_qs);
    QCOMPARE(stored(u"info"_qs), u"Ostaje"_qs);
    QCOMPARE(scalar(u"select count(*) from rpromet where kid='001' and dokid='%1'"_qs.arg(kNewId)), u"1"_qs);
}

void tst_DokEdit::deletingDocuments()
{
    TDokDokument *w = openReceipts();
    QVERIFY(w);
    enterHeader(w, u"Prvi"_qs);
    enterLine(w, u"000101"_qs, u"2"_qs);
    // The document goes with its lines, in one transaction.
    m_modal.answer(2);
    call(w, "HdrBris");
    QCOMPARE(m_modal.seen().last().text, u"Obrisati dokument 001-100-000004 ?"_qs);
    QCOMPARE(scalar(u"select count(*) from dokument where kid='001' and dokid='%1'"_qs.arg(kNewId)), u"0"_qs);
    QCOMPARE(scalar(u"select count(*) from rpromet where kid='001' and dokid='%1'"_qs.arg(kNewId)), u"0"_qs);

    // Mass deletion keeps the posted one among the marked.
    enterHeader(w, u"Drugi"_qs);
    enterHeader(w, u"Treci"_qs);
    QVERIFY(exec(u"update dokument set stt='K' where kid='001' and dokid='001100000005'"_qs));
    w->initFilter();
    w->trazi();
    TPgTable *ds = w->dsHdr();
    for (int r = 1; r <= ds->rowCount(); ++r) {
        ds->goTo(r);
        ds->set(u"sel"_qs, Value(ds->get(Value(u"Broj"_qs)).text() >= u"000004"_qs));
    }
    m_modal.answer(2);
    m_modal.answer(1);
    call(w, "HdrBrisMass");
    QCOMPARE(m_modal.seen().at(m_modal.seen().size() - 2).text, u"Masovno brisanje odabranih dokumenata ?"_qs);
    QCOMPARE(m_modal.seen().last().text, u"Proknjiženi dokumenti nisu obrisani: 1."_qs);
    QCOMPARE(scalar(u"select string_agg(broj, ',' order by broj) from dokument where kid='001' "
                    "and objekat='001' and vd='100'"_qs),
             u"000001,000002,000003,000005"_qs);
    QCOMPARE(ds->rowCount(), 4);
}

void tst_DokEdit::statusSteps()
{
    TDokDokument *w = openReceipts();
    QVERIFY(w);
    enterHeader(w, u"Status"_qs);
    // "Ne" writes nothing.
    m_modal.answer(2);
    call(w, "Stt");
    QCOMPARE(m_modal.seen().last().text, u"Promena statusa dokumenta\r\n\r\nIz statusa <U> u status <N> ?"_qs);
    QCOMPARE(stored(u"stt"_qs), u"U"_qs);
    for (const char *next : {"N", "K"}) {
        m_modal.answer(1);
        call(w, "Stt");
        QCOMPARE(stored(u"stt"_qs),
                 QString::fromLatin1(next));
        QCOMPARE(w->dsHdr()->rowCount(), 1);
        QCOMPARE(w->dsHdr()->get(Value(u"Stt"_qs)).text(), QString::fromLatin1(next));
    }
    m_modal.answer(1);
    call(w, "Stt");
    QCOMPARE(m_modal.seen().last().text, u"Dokument je u finalnom 'K' statusu."_qs);

    // The marked ones in "U": the others stay.
    enterHeader(w, u"Masovno"_qs);
    w->initFilter();
    w->trazi();
    TPgTable *ds = w->dsHdr();
    for (int r = 1; r <= ds->rowCount(); ++r) {
        ds->goTo(r);
        ds->set(u"sel"_qs, Value(ds->get(Value(u"Broj"_qs)).text() >= u"000003"_qs));
    }
    m_modal.answer(1);
    call(w, "SttMass");
    QCOMPARE(scalar(u"select string_agg(broj || stt, ',' order by broj) from dokument where kid='001' "
                    "and objekat='001' and vd='100'"_qs),
             u"000001K,000002N,000003N,000004K,000005N"_qs);
}

void tst_DokEdit::statusConflict()
{
    TDokDokument *w = openReceipts();
    QVERIFY(w);
    enterHeader(w, u"Sukob"_qs);
    // Another workstation moves the document on while this one shows it in "U".
    QVERIFY(exec(u"update dokument set stt='N' where kid='001' and dokid='%1'"_qs.arg(kNewId)));
    m_modal.answer(1);
    m_modal.answer(1);
    call(w, "Stt");
    QCOMPARE(m_modal.seen().last().text,
             u"Dokument je u međuvremenu promenjen na drugoj radnoj stanici: status je sada <N>."_qs);
    QCOMPARE(stored(u"stt"_qs), u"N"_qs);
    QCOMPARE(w->dsHdr()->get(Value(u"Stt"_qs)).text(), u"N"_qs);
}

void tst_DokEdit::invoiceLinesTakeTheItemsTariff()
{
    TDokDokument *w = openDocuments({u"M"_qs, u"001"_qs, u"200"_qs, u"2"_qs});
    QVERIFY(w);
    answerDialog(m_modal, {{u"strPartner"_qs, u"00012"_qs}, {u"strNapomena"_qs, u"Tarife"_qs}});
    call(w, "HdrUnos");
    const QString id = w->dokId();
    QCOMPARE(id, u"001200000005"_qs);
    // Yoghurt is in the reduced tariff, the juice in the general one; no tariff is typed.
    answerDialog(m_modal,
                 {{u"selArtikal"_qs, u"000006"_qs},
                  {u"numKolicina"_qs, u"5"_qs},
                  {u"numCena"_qs, u"180"_qs}},
                 true, [](modina2::TDialogEdit *dlg) {
                     QCOMPARE(fieldText(dlg, u"numTarifa"_qs), QString());
                 });
    call(w, "BdyUnos");
    answerDialog(m_modal, {{u"selArtikal"_qs, u"000101"_qs},
                           {u"numKolicina"_qs, u"1"_qs},
                           {u"numCena"_qs, u"100"_qs}});
    call(w, "BdyUnos");
    const QString vatOfLines = u"select string_agg(dokstav || ':' || tarifa || ':' || trim_scale(stopa) || ':' || "
                               "round(izlaz*porez, 2), ',' order by dokstav) from rpromet where kid='001' and dokid='%1'"_qs
                                   .arg(id);
    QCOMPARE(scalar(vatOfLines), u"1:2:10:90.00,2:1:20:20.00"_qs);
    QCOMPARE(w->dsSum()->get(Value(u"pdv_10"_qs)).number(), 90.0);
    // A corrected line keeps its item's tariff.
    w->dsBdy()->goTo(1);
    answerDialog(m_modal, {{u"numKolicina"_qs, u"6"_qs}});
    call(w, "BdyIspr");
    QCOMPARE(scalar(vatOfLines), u"1:2:10:108.00,2:1:20:20.00"_qs);

    // An item the catalogue does not hold: the field finds none, and the line is refused with
    // the server's words.
    BoxRecorder boxes;
    setModalService(&boxes);
    answerDialog(boxes, {{u"selArtikal"_qs, u"999999"_qs},
                         {u"numKolicina"_qs, u"1"_qs},
                         {u"numCena"_qs, u"10"_qs}});
    call(w, "BdyUnos");
    setModalService(&m_modal);
    QVERIFY(!boxes.boxes.isEmpty());
    QVERIFY2(boxes.boxes.last().contains(u"Neuspešan unos stavke dokumenta."_qs) &&
                 boxes.boxes.last().contains(u"Artikal nije zadat."_qs),
             qPrintable(boxes.boxes.join(u'\n')));
    QCOMPARE(scalar(u"select count(*) from rpromet where kid='001' and dokid='%1'"_qs.arg(id)), u"2"_qs);

    // Posted, the VAT records carry each tariff at its rate.
    m_modal.answer(1);
    call(w, "Stt");
    m_modal.answer(1);
    m_modal.answer(1);
    call(w, "ReKont");
    QCOMPARE(scalar(u"select string_agg(tip || ':' || tarifa || ':' || osnovica || ':' || porez, ',' order by tarifa) "
                    "from pdvnalog where kid='001' and dokid='%1'"_qs.arg(id)),
             u"I:1:100.00:20.00,I:2:1080.00:108.00"_qs);
}

void tst_DokEdit::postedDocumentsLinesRefused_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("failure"); // the box that says it, before the server's words
    QTest::newRow("entry") << u"BdyUnos"_qs << u"Neuspešan unos stavke dokumenta."_qs;
    QTest::newRow("correction") << u"BdyIspr"_qs << u"Neuspešna ispravka stavke dokumenta."_qs;
    QTest::newRow("deletion") << u"BdyBris"_qs << u"Neuspešno brisanje stavke dokumenta."_qs;
    QTest::newRow("mass deletion") << u"BdyBrisMass"_qs << QString();
}

void tst_DokEdit::postedDocumentsLinesRefused()
{
    QFETCH(QString, method);
    QFETCH(QString, failure);
    // Invoice 000001 of the demo is posted ("K"): it changes only through its reversal.
    const QString id = u"001200000001"_qs;
    TDokDokument *w = openDocuments({u"M"_qs, u"001"_qs, u"200"_qs, u"2"_qs}, id);
    QVERIFY(w);
    QCOMPARE(w->dsHdr()->get(Value(u"Stt"_qs)).text(), u"K"_qs);
    const QString linesNow = u"select string_agg(concat_ws('|', dokstav, sifra, izlaz, osnovica, porez, rabprc), ',' "
                             "order by dokstav) from rpromet where kid='001' and dokid='%1'"_qs.arg(id);
    const QString before = scalar(linesNow);
    w->dsBdy()->goTo(1);
    w->dsBdy()->set(u"sel"_qs, Value(true));

    BoxRecorder boxes;
    setModalService(&boxes);
    if (method == u"BdyUnos")
        answerDialog(boxes, {{u"selArtikal"_qs, u"000006"_qs},
                             {u"numKolicina"_qs, u"1"_qs},
                             {u"numCena"_qs, u"10"_qs}});
    else if (method == u"BdyIspr")
        answerDialog(boxes, {{u"numKolicina"_qs, u"1"_qs}});
    else
        boxes.answer(2); // "Da"
    call(w, method.toLatin1().constData());
    setModalService(&m_modal);

    QCOMPARE(scalar(linesNow), before);
    const QString said = boxes.boxes.join(u'\n');
    QVERIFY2(said.contains(u"Dokument 001-200-000001 je proknjižen (status \"K\"): njegove stavke se ne menjaju, "
                           "dokument se ispravlja stornom."_qs),
             qPrintable(said));
    if (!failure.isEmpty())
        QVERIFY2(boxes.boxes.last().contains(failure), qPrintable(said));
    QVERIFY(!w->changed());
}

void tst_DokEdit::postedDocumentDeleteSaysWhy()
{
    const QString id = u"001200000001"_qs;
    TDokDokument *w = openDocuments({u"M"_qs, u"001"_qs, u"200"_qs, u"2"_qs}, id);
    QVERIFY(w);
    m_modal.answer(2);
    m_modal.answer(1);
    call(w, "HdrBris");
    QCOMPARE(m_modal.seen().at(m_modal.seen().size() - 2).text, u"Obrisati dokument 001-200-000001 ?"_qs);
    QCOMPARE(m_modal.seen().last().text,
             u"Dokument 001-200-000001 je proknjižen (status \"K\") i nije obrisan: proknjižen dokument se "
             "ispravlja stornom."_qs);
    QCOMPARE(scalar(u"select count(*) from dokument where kid='001' and dokid='%1'"_qs.arg(id)), u"1"_qs);
    QCOMPARE(w->dsHdr()->get(Value(u"DokId"_qs)).text(), id);
}

// A line takes the VAT rate in force on its document's VAT date, the supplier's invoice date the
// VAT book files it under: with the reduced rate rising from 10 % to 12 % on 1 July, a receipt of
// 01.07.2025 for an invoice of 29.06.2025 takes 10 % (10 yoghurts at 100.00 are VAT 100.00), one
// for an invoice of 01.07.2025 takes 12 % (120.00); a correction and a re-post keep them.
void tst_DokEdit::lineRateOfItsVatDate()
{
    QVERIFY(execAsOwner(
        u"insert into tarife_stope (tarifa, datum, stopa) values (2, '2025-07-01', 12)"_qs));
    TDokDokument *w = openReceipts();
    QVERIFY(w);
    QStringList ids;
    for (const QDate invoiced : {QDate(2025, 6, 29), QDate(2025, 7, 1)}) {
        answerDialog(m_modal, {{u"strPartner"_qs, u"00002"_qs}, {u"strRacun"_qs, u"R-71/25"_qs}},
                     true, [invoiced](modina2::TDialogEdit *dlg) {
                         dlg->setData(Value(u"datDatum"_qs), Value(QDate(2025, 7, 1)));
                         dlg->setData(Value(u"datRacun"_qs), Value(invoiced));
                     });
        call(w, "HdrUnos");
        ids << w->dokId();
        answerDialog(m_modal, {{u"selArtikal"_qs, u"000006"_qs},
                               {u"numKolicina"_qs, u"10"_qs},
                               {u"numCena"_qs, u"100"_qs},
                               {u"numProdajna"_qs, u"150"_qs}});
        call(w, "BdyUnos");
    }
    const QString rate =
        u"select string_agg(trim_scale(stopa)::text, ',') from rpromet where kid='001' and dokid='%1'"_qs;
    QCOMPARE(scalar(rate.arg(ids[0])), u"10"_qs);
    QCOMPARE(scalar(rate.arg(ids[1])), u"12"_qs);
    // corrected, the line takes the rate of the same VAT date again
    w->dsBdy()->goTo(1);
    answerDialog(m_modal, {{u"numKolicina"_qs, u"10"_qs}});
    call(w, "BdyIspr");
    QCOMPARE(scalar(rate.arg(ids[1])), u"12"_qs);
    const QString vat = u"select string_agg(concat_ws('|', to_char(rac_datum, 'DD.MM.YYYY'), "
                        u"tarifa, trim_scale(stopa), "
                        "osnovica, porez), ',') from pdvnalog where kid='001' and dokid='%1'"_qs;
    for (const QString &id : ids)
        QCOMPARE(scalar(u"select promenjen::text from dokument_stt('001', '%1', 'U')"_qs.arg(id)),
                 u"true"_qs);
    QCOMPARE(scalar(vat.arg(ids[0])), u"29.06.2025|2|10|1000.00|100.00"_qs);
    QCOMPARE(scalar(vat.arg(ids[1])), u"01.07.2025|2|12|1000.00|120.00"_qs);
    QVERIFY(exec(u"select kontiranje('001', '%1')"_qs.arg(ids[0])));
    QCOMPARE(scalar(vat.arg(ids[0])), u"29.06.2025|2|10|1000.00|100.00"_qs);
    QVERIFY(execAsOwner(u"delete from tarife_stope where tarifa=2 and datum='2025-07-01'"_qs));
}

// A line's account is an account of the chart: the incoming invoice's line form looks it up
// there and stores none it lacks, and posting refuses a line whose account has left the chart,
// naming it; the document stays in entry.
void tst_DokEdit::lineAccountOfTheChart()
{
    TDokDokument *w = openDocuments({u"F"_qs, u"000"_qs, u"120"_qs, u"0"_qs});
    QVERIFY(w);
    answerDialog(m_modal, {{u"strPartner"_qs, u"00016"_qs}, {u"strRacun"_qs, u"R-5/25"_qs}});
    call(w, "HdrUnos");
    const QString id = w->dokId();
    QCOMPARE(id.left(6), u"000120"_qs);
    const QString lines =
        u"select coalesce(string_agg(konto || ':' || dug, ',' order by dokstav), '') from fpromet "
        "where kid='001' and dokid='%1'"_qs.arg(id);
    // 51200 is no account of the chart: the field finds none and the line is refused
    BoxRecorder boxes;
    setModalService(&boxes);
    answerDialog(
        boxes,
        {{u"selKonto"_qs, u"51200"_qs}, {u"numTarifa"_qs, u"1"_qs}, {u"numIznos"_qs, u"1200"_qs}},
        true, [](modina2::TDialogEdit *dlg) {
            auto *konto = qobject_cast<modina2::TSelSelect *>(
                dlg->control(dlg->idByItem(Value(u"selKonto"_qs))));
            QVERIFY(konto);
        });
    call(w, "BdyUnos");
    setModalService(&m_modal);
    QVERIFY2(!boxes.boxes.isEmpty() &&
                 boxes.boxes.last().contains(u"Neuspešan unos stavke dokumenta."_qs) &&
                 boxes.boxes.last().contains(u"Konto nije zadat."_qs),
             qPrintable(boxes.boxes.join(u'\n')));
    QCOMPARE(scalar(lines), QString());
    // an account of the chart is taken and shown with its name
    answerDialog(
        m_modal,
        {{u"selKonto"_qs, u"53900"_qs}, {u"numTarifa"_qs, u"1"_qs}, {u"numIznos"_qs, u"1200"_qs}},
        true, [](modina2::TDialogEdit *dlg) {
            auto *konto = qobject_cast<modina2::TSelSelect *>(
                dlg->control(dlg->idByItem(Value(u"selKonto"_qs))));
            QVERIFY(konto);
            QVERIFY(konto->isVisible());
            dlg->setData(Value(u"selKonto"_qs), Value(u"53900"_qs));
            saveScreenshot(dlg, u"stavka_ulaznog_racuna"_qs);
        });
    call(w, "BdyUnos");
    QCOMPARE(scalar(lines), u"53900:1200.00"_qs);
    QVERIFY(execAsOwner(u"delete from dokument where kid='001' and dokid='%1'"_qs.arg(id)));

    // a bank statement's line still takes the account as typed: posting refuses it by name and
    // the statement stays in entry
    TDokDokument *izvod = openDocuments({u"T"_qs, u"001"_qs, u"300"_qs, u"0"_qs});
    QVERIFY(izvod);
    answerDialog(m_modal, {{u"strNapomena"_qs, u"Izvod 2"_qs}});
    call(izvod, "HdrUnos");
    const QString statement = izvod->dokId();
    QCOMPARE(statement.mid(3, 3), u"300"_qs);
    answerDialog(m_modal, {{u"strKonto"_qs, u"51200"_qs},
                           {u"strNapomena"_qs, u"Kamata"_qs},
                           {u"numIznos"_qs, u"1000"_qs}});
    call(izvod, "BdyUnos");
    m_modal.answer(1);
    m_modal.answer(1);
    call(izvod, "Stt");
    const QString said = boxTexts(m_modal).join(u'\n');
    QVERIFY2(said.contains(u"Dokument %1, stavka 1: konto 51200 ne postoji u kontnom planu."_qs.arg(
                 statement)),
             qPrintable(said));
    QCOMPARE(scalar(u"select stt from dokument where kid='001' and dokid='%1'"_qs.arg(statement)),
             u"U"_qs);
    QVERIFY(execAsOwner(u"delete from dokument where kid='001' and dokid='%1'"_qs.arg(statement)));
}

// A header whose date is emptied by keys in its field is refused in the user's words, naming the
// field; no box says the server's English.
void tst_DokEdit::emptyDateSaidInSerbian()
{
    TDokDokument *w = openReceipts();
    QVERIFY(w);
    m_modal.act([&](ModalRequest &r) {
        auto *dlg = editDialog(r);
        QVERIFY(dlg);
        typeInto(dlg, {{u"strPartner"_qs, u"00002"_qs}, {u"strRacun"_qs, u"R-9/25"_qs}});
        auto *date =
            qobject_cast<gui::ThreePartField *>(dlg->control(dlg->idByItem(Value(u"datDatum"_qs))));
        QVERIFY(date);
        date->part(0)->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        for (const QChar c : u"00.00.0000"_qs)
            QTest::keyClick(dlg->windowHandle(), c.toLatin1());
        m_modal.answer(1);
        QPushButton *ok = dlg->okButton();
        QTest::mouseClick(dlg->windowHandle(), Qt::LeftButton, {},
                          ok->mapTo(dlg, ok->rect().center()));
        QCOMPARE(dlg->valueOf(dlg->idByItem(Value(u"datDatum"_qs))).date(), QDate());
        dlg->cancelButton()->click();
    });
    call(w, "HdrUnos");
    const QString said = boxTexts(m_modal).join(u'\n');
    QVERIFY2(said.contains(u"Datum dokumenta nije zadat."_qs), qPrintable(said));
    for (const char *english : {"null value", "violates", "constraint"})
        QVERIFY2(!said.contains(QLatin1StringView(english)), qPrintable(said));
    QCOMPARE(
        scalar(
            u"select count(*) from dokument where kid='001' and objekat='001' and vd='100' and broj>'000003'"_qs),
        u"0"_qs);
}

// A bank statement typed in the document window: a line on an account kept by partners asks for
// the partner by the look-up, a fee names nobody. Posted, the customer's 10,000.00 in, the
// supplier's 5,000.00 out and the 150.00 fee leave the bank 4,850.00 up. Statement 1 is posted
// and statement 2 imported, not yet posted: the typed one is 3.
void tst_DokEdit::typedBankStatement()
{
    TDokDokument *w = openDocuments({u"T"_qs, u"001"_qs, u"300"_qs, u"0"_qs});
    QVERIFY(w);
    const auto saldo = [](const char *konto, const char *sifra) {
        const QString sql = u"select coalesce(sum(dug - pot), 0) from gknjiga where kid='001' "
                            "and konto='%1' and coalesce(sifra, '')='%2'"_qs;
        return scalar(sql.arg(QString::fromLatin1(konto), QString::fromLatin1(sifra))).toDouble();
    };
    const double kupac = saldo("20400", "00012"), dobavljac = saldo("43500", "00001"),
                 banka = saldo("24100", "");
    answerDialog(m_modal, {{u"strNapomena"_qs, u"Izvod otkucan"_qs}}, true,
                 [](modina2::TDialogEdit *dlg) {
                     QCOMPARE(fieldText(dlg, u"strBroj"_qs).trimmed(), u"000003"_qs);
                 });
    call(w, "HdrUnos");
    const QString dokid = u"001300000003"_qs;
    QCOMPARE(w->dokId(), dokid);
    const FieldValues lines[] = {
        {{u"strKonto"_qs, u"20400"_qs},
         {u"selPartner"_qs, u"00012"_qs},
         {u"strNapomena"_qs, u"Uplata kupca"_qs},
         {u"numIznos"_qs, u"-10000"_qs}},
        {{u"strKonto"_qs, u"43500"_qs},
         {u"selPartner"_qs, u"00001"_qs},
         {u"strNapomena"_qs, u"Plaćanje dobavljaču"_qs},
         {u"numIznos"_qs, u"5000"_qs}},
        {{u"strKonto"_qs, u"55300"_qs},
         {u"strNapomena"_qs, u"Provizija"_qs},
         {u"numIznos"_qs, u"150"_qs}},
    };
    // The customer's line as it is typed: the partner's name shown after the code.
    m_modal.act([&lines](ModalRequest &r) {
        auto *dlg = editDialog(r);
        typeInto(dlg, lines[0]);
        saveScreenshot(dlg, u"dokument_izvod_stavka"_qs);
        fillAndConfirm(dlg, {}, true);
    });
    call(w, "BdyUnos");
    for (const FieldValues &line : {lines[1], lines[2]}) {
        answerDialog(m_modal, line);
        call(w, "BdyUnos");
    }
    QCOMPARE(scalar(u"select string_agg(concat_ws(':', dokstav, konto, entitet, sifra, dug), ' ' "
                    u"order by dokstav) "
                    "from fpromet where kid='001' and dokid='%1'"_qs.arg(dokid)),
             u"1:20400:P:00012:-10000.00 2:43500:P:00001:5000.00 3:55300:N::150.00"_qs);
    for (int i = 0; i < 2; ++i) {
        m_modal.answer(1);
        call(w, "Stt");
    }
    QCOMPARE(scalar(u"select stt from dokument where kid='001' and dokid='%1'"_qs.arg(dokid)),
             u"K"_qs);
    QCOMPARE(
        scalar(u"select string_agg(concat_ws(':', konto, coalesce(btrim(sifra), '-'), dug, pot), ' "
               u"' order by dokstav) "
               "from gknjiga where kid='001' and dokid='%1'"_qs.arg(dokid)),
        u"20400:00012:0.00:10000.00 43500:00001:5000.00:0.00 55300:-:150.00:0.00 24100:-:4850.00:0.00"_qs);
    QCOMPARE(saldo("20400", "00012"), kupac - 10000);
    QCOMPARE(saldo("43500", "00001"), dobavljac + 5000);
    QCOMPARE(saldo("24100", ""), banka + 4850);
    QVERIFY(zpv::test::execAsOwner(
        u"delete from dokument where kid='001' and dokid='%1'"_qs.arg(dokid)));
}

QTEST_MAIN(tst_DokEdit)
#include "tst_dokedit.moc"
