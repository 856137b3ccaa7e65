// The partner actions on the demo database: sales conditions, mass services, price lists and
// the producer data, each opened from the register's action menu and driven as a user does;
// mail through MAIL by name.
#include "modules/partneri/tpartneri.h"
#include "modules/sifarnik/testsupport/dialogdriver.h"
#include "modules/partneri/tpartnerice.h"
#include "modules/partneri/tpartneripos.h"
#include "modules/partneri/tpartneriusl.h"

#include "db/pgquery.h"
#include "db/pgwrite.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpgtable.h"
#include "db/tresult.h"
#include "gui/arkon/clipboard.h"
#include "gui/arkon/ttype.h"
#include "gui/gridmodel.h"
#include "gui/gridview.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "gui/teditstring.h"
#include "gui2/tdialogedit.h"
#include "platform/globals.h"
#include "platform/gui/keys.h"
#include "platform/modalservice.h"
#include "platform/settingsstore.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace zpv;
using namespace zpv::partneri;
using modina2::TDialogEdit;
using namespace zpv::test::recorddialog;

namespace {

QWidget *field(TDialogEdit *dlg, const char *name)
{
    QWidget *w = dlg->control(dlg->idByItem(Value(name)));
    if (!w)
        qFatal("no field %s", name);
    return w;
}

QStringList entries(TDialogEdit *dlg, const char *name)
{
    auto *c = qobject_cast<QComboBox *>(field(dlg, name));
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

QStringList column(TPgTable *t, const QString &name)
{
    QStringList out;
    for (int row = 1; row <= t->rowCount(); ++row) {
        const Value v = t->cell(row, t->colPos(name));
        out << (v.isNumber()    ? formatNumber(v.number())
                : v.isLogical() ? QString(v.logical() ? "true" : "false")
                                : v.toDisplayString().trimmed());
    }
    return out;
}

template<typename T>
T *openedBy(TPartneri *w, const QString &action)
{
    const QList<T *> before = w->findChildren<T *>();
    w->parAkcija(action);
    for (T *t : w->findChildren<T *>())
        if (!before.contains(t))
            return t;
    return nullptr;
}

} // namespace

class tst_PartneriActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void salesConditionsRoundTrip();
    void massServicesRoundTrip();
    void priceListShowsCopiesAndPrints();
    void producerDataOnlyForFarmProducers();
    void mailThroughMailByName();

private:
    void openAt(const QString &code);

    test::TestDatabase m_db;
    ScriptedModalService m_modal;
    std::unique_ptr<SettingsStore> m_store;
    TPartneri *m_w = nullptr;
};

void tst_PartneriActions::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QCOMPARE(test::TestSession::as(QStringLiteral("ADMIN")), QString());
}

void tst_PartneriActions::init()
{
    test::startScript(m_modal);
    m_store = makeMemorySettingsStore();
    setSettingsStore(m_store.get());
    m_w = new TPartneri;
    m_w->create();
    m_w->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_w));
}

void tst_PartneriActions::cleanup()
{
    delete m_w;
    m_w = nullptr;
    test::finishCase(m_modal);
    setSettingsStore(nullptr);
}

void tst_PartneriActions::openAt(const QString &code)
{
    m_w->searchField()->setText(code);
    m_w->parTrazi();
    QCOMPARE(m_w->partners()->rowCount(), 1);
}

void tst_PartneriActions::salesConditionsRoundTrip()
{
    openAt("00101");
    TPartneriPos *pos = openedBy<TPartneriPos>(m_w, "POS");
    QVERIFY(pos);
    QCOMPARE(pos->windowTitle(),
             QString("00101 Šumadija promet - Uslovi prodaje (POS-Fiskalna prodaja)"));
    QCOMPARE(column(pos->conditions(), "sifra"), QStringList{"002"});
    // Each call opens a window of its own; the other kind shows only its own row.
    TPartneriPos *other = openedBy<TPartneriPos>(m_w, "USL");
    QVERIFY(other && other != pos);
    QCOMPARE(column(other->conditions(), "sifra"), QStringList{"001"});

    // A new condition offers every object of the firm, of any kind, save the one with a
    // condition of this kind ("002"); "001" has only one of the other kind.
    const QStringList offered =
        test::scalar("select string_agg(sifra||' '||rtrim(naziv), '|' order by sifra) "
                     "from magacini where klijent='001' and sifra<>'002';")
            .split('|');
    QVERIFY(offered.contains("001 Centralni magacin"));
    QVERIFY(offered.contains("010 Usluge održavanja"));
    m_modal.act([offered](ModalRequest &r) {
        TDialogEdit *dlg = dialogOf(r);
        QCOMPARE(dlg->windowTitle(), QString("POS Uslov prodaje - Unos"));
        QCOMPARE(entries(dlg, "qryObj"), offered);
        choose(dlg, "qryObj", "001");
        choose(dlg, "qryPla", "2");
        type(dlg, "numUkupni", "250000");
        type(dlg, "numDana", "30");
        dlg->okButton()->click();
    });
    pos->add();
    QCOMPARE(column(pos->conditions(), "sifra"), (QStringList{"002", "001"}));
    QCOMPARE(test::scalar("select lmt_ukupni::text||'/'||lmt_dana||'/'||lmt_placanje||'/'||status "
                          "from partneri_uslovi where klijent='001' and partner='00101' "
                          "and tip='F' and objekat='001';"),
             QString("250000.00/30/2/true"));

    // A correction records who made it.
    QVERIFY(pos->conditions()->rowCount() == 2);
    pos->grid()->view()->setFocus();
    pos->grid()->view()->setCurrentIndex(pos->grid()->model()->index(1, 0));
    QCOMPARE(pos->conditions()->recNo(), 2);
    m_modal.act([](ModalRequest &r) {
        TDialogEdit *dlg = dialogOf(r);
        QCOMPARE(entries(dlg, "qryObj"), QStringList{"001 Centralni magacin"});
        type(dlg, "numRabat", "7,5");
        dlg->okButton()->click();
    });
    pos->upd();
    QCOMPARE(column(pos->conditions(), "rabat").value(1), QString("7.5"));
    QCOMPARE(column(pos->conditions(), "kreator").value(1), QString("(01) Administrator Sistema"));

    // Delete asks with the object's name.
    m_modal.answer(2);
    pos->del();
    QCOMPARE(m_modal.seen().last().text,
             QString("Obrisati 'Uslov prodaje' za [001] Centralni magacin ?"));
    QCOMPARE(column(pos->conditions(), "sifra"), QStringList{"002"});
    QCOMPARE(test::scalar("select count(*) from partneri_uslovi where partner='00101';").toInt(), 2);
}

void tst_PartneriActions::massServicesRoundTrip()
{
    openAt("00101");
    TPartneriUsl *usl = openedBy<TPartneriUsl>(m_w, "US");
    QVERIFY(usl);
    QCOMPARE(usl->windowTitle(), QString("00101 Šumadija promet - Masovne usluge"));
    QCOMPARE(usl->objects()->currentText(), QString("010 Usluge održavanja"));
    QCOMPARE(column(usl->services(), "broj"), (QStringList{"1", "2"}));
    QCOMPARE(column(usl->services(), "sifra"), (QStringList{"900001", "900002"}));

    m_modal.act([](ModalRequest &r) {
        TDialogEdit *dlg = dialogOf(r);
        QCOMPARE(dlg->windowTitle(), QString("Usluge - Unos"));
        QCOMPARE(qobject_cast<QLineEdit *>(field(dlg, "numKol"))->text().trimmed(), QString("1.000"));
        choose(dlg, "qryArt", "Održavanje");
        dlg->okButton()->click();
    });
    usl->add();
    QCOMPARE(column(usl->services(), "broj"), (QStringList{"1", "2", "3"}));
    QCOMPARE(column(usl->services(), "sifra").value(2), QString("900001"));

    m_modal.act([](ModalRequest &r) {
        TDialogEdit *dlg = dialogOf(r);
        QCOMPARE(dlg->windowTitle(), QString("Usluge - Ispravka"));
        type(dlg, "numKol", "4");
        dlg->okButton()->click();
    });
    usl->upd();
    QCOMPARE(column(usl->services(), "kol").value(2), QString("4"));

    m_modal.answer(2);
    usl->del();
    QCOMPARE(m_modal.seen().last().text,
             QString("Obrisati uslugu [900001] Održavanje opreme (mesečno) ?"));
    QCOMPARE(column(usl->services(), "broj"), (QStringList{"1", "2"}));
}

void tst_PartneriActions::priceListShowsCopiesAndPrints()
{
    openAt("00101");
    TPartneriCe *ce = openedBy<TPartneriCe>(m_w, "CP");
    QVERIFY(ce);
    QCOMPARE(ce->windowTitle(), QString("00101 Šumadija promet - Cenovnici Prodaje"));
    QCOMPARE(ce->objects()->currentText(), QString("Prodavnica Centar 002"));
    QCOMPARE(ce->prices()->rowCount(), 0);
    ce->odabir();
    QCOMPARE(column(ce->prices(), "sifra"), (QStringList{"010001", "010002", "010003"}));
    // Price 120, discount 10, rate 10: base 108, VAT 10.8, price with VAT 118.8; a partner
    // price of 0 falls back to the stock price.
    QCOMPARE(column(ce->prices(), "cena"), (QStringList{"120", "110", "650"}));
    QCOMPARE(column(ce->prices(), "osnovica").value(0), QString("108"));
    QCOMPARE(column(ce->prices(), "pdv").value(0), QString("10.8"));
    QCOMPARE(column(ce->prices(), "pcena").value(0), QString("118.8"));
    QCOMPARE(column(ce->prices(), "osnovica").value(1), QString("104.5"));

    // Marking from the keyboard leaves the cursor where it was; Ctrl+C copies the marked rows.
    ce->prices()->goTo(3);
    ce->keyBrw(gui::key::Space);
    ce->keyBrw(9); // invert all: rows 1 and 2 marked, 3 not
    QCOMPARE(ce->prices()->recNo(), 3);
    QCOMPARE(column(ce->prices(), "stt"), (QStringList{"true", "true", "false"}));
    m_modal.answer(1);
    ce->keyBrw(3);
    QCOMPARE(m_modal.seen().last().text, QString("Kopirano 2 stavki."));
    const QStringList lines = clipboardGet().split("\r\n", Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.at(0), QString("DATA\t001\t002\t000001\t262\t1\t000000"));
    QCOMPARE(lines.at(1), QString("rbroj\tid\tsifra\tnaziv\tjm\tpar_cena\trabat\tvaluta"));
    QVERIFY2(lines.at(3).startsWith("2\t000002\t010002\tMleko 2,8% 1 l"), qPrintable(lines.at(3)));

    // The purchase list of another partner shows its own object.
    openAt("00103");
    TPartneriCe *buy = openedBy<TPartneriCe>(m_w, "CN");
    QVERIFY(buy);
    QCOMPARE(buy->objects()->currentText(), QString("Centralni magacin 001"));
    buy->odabir();
    QCOMPARE(column(buy->prices(), "par_cena"), QStringList{"85"});

    // The print opens the price list's report with the list's partner, object and catalogue.
    const qsizetype boxes = m_modal.seen().size();
    QWidget *report = openedReport([buy] { buy->report(); });
    QVERIFY(report);
    QCOMPARE(m_modal.seen().size(), boxes);
    QCOMPARE(report->windowTitle(), QString("PARTNERI_CEN_PRO/0"));
    QCOMPARE(reportCodes(report), QStringList{"PARTNERI_CENOVNIK"});
    const Value inp = reportMember(report, u"InpType");
    QStringList handed;
    for (const char16_t *name : {u"Tip", u"Sifra", u"Magacin", u"Maska"})
        handed << member(inp, name).text().trimmed();
    QCOMPARE(handed, (QStringList{"U", "00103", "001", "000001"}));
    report->close();
}

void tst_PartneriActions::producerDataOnlyForFarmProducers()
{
    openAt("00101");
    m_w->parAkcija("PROMP"); // not a farm producer: nothing opens
    m_w->parAkcija("AR");
    m_w->parAkcija("OTKLP");
    QCOMPARE(m_modal.seen().size(), 0);

    openAt("00107");
    m_modal.act([](ModalRequest &r) {
        TDialogEdit *dlg = dialogOf(r);
        QCOMPARE(dlg->windowTitle(), QString("Proizvodjac - Ispravka"));
        QCOMPARE(qobject_cast<QComboBox *>(field(dlg, "qryOtkupljivac"))->currentText(),
                 QString("Otkup Morava"));
        QCOMPARE(entries(dlg, "qryOtkupljivac"),
                 (QStringList{"Bez otkupnog mesta", "Otkup Morava"}));
        type(dlg, "numBrojKrava", "15");
        choose(dlg, "qryOtkupljivac", "Bez");
        dlg->okButton()->click();
    });
    m_w->parAkcija("PROMP");
    QCOMPARE(test::scalar("select coalesce(pp_otkupljivac, 'nema')||'/'||pp_brkrava||'/'||"
                          "pp_gazdinstvo from partneri where sifra='00107';"),
             QString("nema/15/704562013"));
}

void tst_PartneriActions::mailThroughMailByName()
{
    openAt("00103");
    QString recipient;
    m_modal.act([&](ModalRequest &r) {
        auto *mail = qobject_cast<QWidget *>(r.dialog.data());
        QVERIFY(mail);
        for (QLineEdit *e : mail->findChildren<QLineEdit *>())
            if (e->text().contains('@'))
                recipient = e->text();
        mail->close();
    });
    m_w->parAkcija("EML");
    QCOMPARE(recipient, QString("info@mlekara-cacak.rs"));
}

QTEST_MAIN(tst_PartneriActions)
#include "tst_partneriactions.moc"
