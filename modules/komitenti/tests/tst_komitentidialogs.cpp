// The record dialogs of service customers on the demo database, called by name as the register
// and the document window call them, driven with keys as a user drives them; each record that
// comes back is written as its caller writes it and read back from the server.
#include "modules/sifarnik/testsupport/dialogdriver.h"

#include "db/pgquery.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpgtable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui2/tdialogedit.h"
#include "platform/functionregistry.h"
#include "platform/globals.h"
#include "platform/modalservice.h"
#include "platform/sqltext.h"

#include "gui/testsupport/windowtest.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zpv;
using modina2::TDialogEdit;
using namespace zpv::test::recorddialog;
using zpv::test::exec;
using zpv::test::scalar;

namespace {

Value callEdit(const char *function, ValueList args)
{
    const Result<Value> r = callByName(QStringLiteral("KOMITENTI"), QString::fromLatin1(function), args);
    if (!r.ok())
        qWarning("%s", qPrintable(r.error().message));
    return r.ok() ? *r : Value();
}

QString text(const Value &record, QStringView name)
{
    return member(record, name).text();
}

// The caller's write: the record with its keys, appended to (or, with `where`, updated in) the
// table through a cursor, as the register window writes it.
bool write(const QString &table, const Value &record, std::initializer_list<std::pair<const char *, QString>> keys,
           const QString &where = {})
{
    for (const auto &[name, value] : keys)
        TType::from(record)->set(QString::fromLatin1(name), Value(value));
    const QString sql = u"select * from "_qs + table + u" where "_qs + (where.isEmpty() ? u"false"_qs : where)
                        + u";"_qs;
    const auto ds = TPgTable::create(nullptr, Value(sql), table);
    ds->load();
    return where.isEmpty() ? ds->append(record) : ds->rowCount() == 1 && ds->update(record);
}

bool isDisabled(TDialogEdit *dlg, const char *name)
{
    return !dlg->control(dlg->idByItem(Value(name)))->isEnabled();
}

QColor background(TDialogEdit *dlg)
{
    return dlg->palette().color(QPalette::Window);
}

QStringList listTexts(TDialogEdit *dlg, const char *name)
{
    QStringList out;
    QComboBox *c = combo(dlg, name);
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i).trimmed();
    return out;
}

QString shown(TDialogEdit *dlg, const char *name)
{
    return combo(dlg, name)->currentText().trimmed();
}

// Passes through a field with the keyboard, changing nothing.
void passThrough(TDialogEdit *dlg, const char *name)
{
    QWidget *w = dlg->control(dlg->idByItem(Value(name)));
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Tab);
}

} // namespace

class tst_KomitentiDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void refusedCalls_data();
    void refusedCalls();
    void customerEnteredThenCorrected();
    void missingRowOpensEmpty_data();
    void missingRowOpensEmpty();
    void accountCheckDigits_data();
    void accountCheckDigits();
    void accountCorrected();
    void deliveryPlaceEnteredThenCorrected();
    void locationMovedToAnotherDeliveryPlace();
    void locationEnteredThenCorrected();
    void serviceOfTheCustomersType();
    void screenshots();

private:
    test::TestDatabase m_db;
    ScriptedModalService m_modal;
};

void tst_KomitentiDialogs::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QCOMPARE(test::TestSession::as(QStringLiteral("ADMIN")), QString());
}

void tst_KomitentiDialogs::init()
{
    test::startScript(m_modal);
}

void tst_KomitentiDialogs::cleanup()
{
    test::finishCase(m_modal);
}

// A mode other than "I"/"U", or a correction without its key: no dialog, NIL.
void tst_KomitentiDialogs::refusedCalls_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QStringList>("args"); // after parent and owner; "~" is NIL
    QTest::newRow("customer, no mode") << "KOMITENTIEDIT" << QStringList{"~", "1"};
    QTest::newRow("customer, correction without a code") << "KOMITENTIEDIT" << QStringList{"U"};
    QTest::newRow("customer, lower-case mode") << "KOMITENTIEDIT" << QStringList{"u", "1"};
    QTest::newRow("account, correction without a code") << "KOMITENTIEDITTR" << QStringList{"U", "1", ""};
    QTest::newRow("delivery place, another mode") << "KOMITENTIEDITFK" << QStringList{"X", "1", "001"};
    QTest::newRow("assignment, correction without a place") << "KOMITENTIEDITMS" << QStringList{"U", "3"};
    QTest::newRow("location, correction without a code") << "KOMITENTIEDITOB" << QStringList{"U", "3", "~"};
    QTest::newRow("service, correction without a line")
        << "KOMITENTIEDITUS" << QStringList{"U", "3", "001", "000004", "~"};
}

void tst_KomitentiDialogs::refusedCalls()
{
    QFETCH(QString, function);
    QFETCH(QStringList, args);
    ValueList values{Value(), Value()};
    for (const QString &a : args)
        values.push_back(a == u"~" ? Value() : Value(a));
    QVERIFY(callEdit(qPrintable(function), values).isNil());
    QVERIFY(m_modal.seen().isEmpty());
}

void tst_KomitentiDialogs::customerEnteredThenCorrected()
{
    m_modal.act([this](ModalRequest &r) {
        TDialogEdit *dlg = dialogOf(r);
        QCOMPARE(dlg->windowTitle(), u"Komitenti:[UNOS]"_qs);
        QVERIFY(!isDisabled(dlg, "qryTip"));
        QVERIFY(qobject_cast<QCheckBox *>(dlg->control(dlg->idByItem(Value("logStatus"))))->isChecked());
        QCOMPARE(edit(dlg, "strNaziv")->maxLength(), 60);
        // The street list is empty until a place is chosen.
        QVERIFY(listTexts(dlg, "qryUlica").isEmpty());
        // No customer without his type, nor without a name.
        dlg->okButton()->click();
        QCOMPARE(m_modal.seen().last().text, u"Izaberite: Tip."_qs);
        QVERIFY(dlg->isVisible());
        choose(dlg, "qryTip", "F ");
        dlg->okButton()->click();
        QCOMPARE(m_modal.seen().last().text, u"Unesite naziv komitenta."_qs);
        type(dlg, "strNaziv", u"  Đurić Žarko"_qs);
        type(dlg, "strPib", "12ab34");
        QCOMPARE(edit(dlg, "strPib")->text().trimmed(), u"1234"_qs);
        choose(dlg, "qryMesto", u"Čačak"_qs);
        QCOMPARE(listTexts(dlg, "qryUlica"),
                 (QStringList{u"Cara Dušana 00003"_qs, u"Gradsko šetalište 00001"_qs, u"Kralja Petra I 00002"_qs}));
        QCOMPARE(shown(dlg, "qryPttBroj"), u"Čačak - 32000"_qs);
        choose(dlg, "qryUlica", u"Cara"_qs);
        type(dlg, "strBroj", "17a");
        type(dlg, "strPttReon", "9x9");
        type(dlg, "strStari", "STARI-1");
        dlg->okButton()->click();
    });
    m_modal.answer(1);
    m_modal.answer(1);
    const Value rec = callEdit("KOMITENTIEDIT", {Value(), Value(), Value("I"), Value()});
    QVERIFY(!rec.isNil());
    QCOMPARE(text(rec, u"Tip"), u"F"_qs);
    QCOMPARE(text(rec, u"Naziv"), u"Đurić Žarko"_qs.leftJustified(60));
    QCOMPARE(text(rec, u"Pib"), u"1234"_qs.leftJustified(13));
    QCOMPARE(text(rec, u"Drzava"), u"688"_qs);
    QCOMPARE(text(rec, u"Opstina"), u"70149"_qs);
    QCOMPARE(text(rec, u"Mesto"), u"32000"_qs);
    QCOMPARE(text(rec, u"Ulica"), u"00003"_qs);
    QCOMPARE(text(rec, u"Ptt_Broj"), u"32000"_qs);
    QCOMPARE(text(rec, u"Ptt_Reon"), u"99 "_qs);
    QVERIFY(member(rec, u"Status").logical());
    // The old code is shown, never returned; the record has no keys.
    QVERIFY(member(rec, u"Stari").isNil() && member(rec, u"StariKod").isNil() && member(rec, u"Sifra").isNil());
    QVERIFY(write(u"komitenti"_qs, rec, {{"Klijent", u"001"_qs}}));
    const QString code = scalar(u"select sifra from komitenti where klijent='001' and naziv like 'Đurić%'"_qs);
    QCOMPARE(code, u"4"_qs);
    QCOMPARE(scalar(u"select mesto||'/'||ulica||'/'||ptt_broj||'/'||tip||'/'||coalesce(starikod,'-') from komitenti"
                    " where klijent='001' and sifra='4'"_qs),
             u"32000/00003/32000/F/-"_qs);

    // The correction: the type is fixed; passing through the place keeps a postal number the
    // user chose; another place empties the street, the stored place brings it back.
    m_modal.act([](ModalRequest &r) {
        TDialogEdit *dlg = dialogOf(r);
        QCOMPARE(dlg->windowTitle(), u"Komitenti:[ISPRAVKA]"_qs);
        QVERIFY(isDisabled(dlg, "qryTip"));
        QCOMPARE(shown(dlg, "qryTip"), u"F Fizička lica"_qs);
        QCOMPARE(shown(dlg, "qryUlica"), u"Cara Dušana 00003"_qs);
        choose(dlg, "qryPttBroj", u"Čačak 2"_qs);
        passThrough(dlg, "qryMesto");
        QCOMPARE(shown(dlg, "qryUlica"), u"Cara Dušana 00003"_qs);
        QCOMPARE(shown(dlg, "qryPttBroj"), u"Čačak 2 - 32102"_qs);
        choose(dlg, "qryMesto", u"Beograd"_qs);
        QCOMPARE(combo(dlg, "qryUlica")->currentIndex(), -1);
        QCOMPARE(listTexts(dlg, "qryUlica").size(), 2);
        QCOMPARE(shown(dlg, "qryPttBroj"), u"Beograd - 11000"_qs);
        choose(dlg, "qryMesto", u"Čačak"_qs);
        QCOMPARE(shown(dlg, "qryUlica"), u"Cara Dušana 00003"_qs);
        QCOMPARE(shown(dlg, "qryPttBroj"), u"Čačak - 32000"_qs);
        choose(dlg, "qryMesto", u"Beograd"_qs);
        choose(dlg, "qryUlica", u"Terazije"_qs);
        type(dlg, "strStari", "NOVI");
        dlg->okButton()->click();
    });
    const Value upd = callEdit("KOMITENTIEDIT", {Value(), Value(), Value("U"), Value(code)});
    QVERIFY(!upd.isNil());
    QVERIFY(write(u"komitenti"_qs, upd, {}, u"klijent='001' and sifra='4'"_qs));
    QCOMPARE(scalar(u"select opstina||'/'||mesto||'/'||ulica||'/'||ptt_broj||'/'||btrim(naziv)||'/'||coalesce(starikod,'-')"
                    " from komitenti where klijent='001' and sifra='4'"_qs),
             u"70106/11000/00002/11000/Đurić Žarko/-"_qs);
}

// A correction whose row is not there (another workstation deleted it) opens with nothing
// stored: blank texts, no choice, "Status" off.
void tst_KomitentiDialogs::missingRowOpensEmpty_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("customer") << "KOMITENTIEDIT" << QStringList{"999"};
    QTest::newRow("delivery place") << "KOMITENTIEDITFK" << QStringList{"1", "999"};
    QTest::newRow("location") << "KOMITENTIEDITOB" << QStringList{"1", "999"};
}

void tst_KomitentiDialogs::missingRowOpensEmpty()
{
    QFETCH(QString, function);
    QFETCH(QStringList, keys);
    m_modal.act([](ModalRequest &r) {
        TDialogEdit *dlg = dialogOf(r);
        QVERIFY(dlg->windowTitle().contains(u"ISPRAVKA"_qs, Qt::CaseInsensitive));
        QVERIFY(!qobject_cast<QCheckBox *>(dlg->control(dlg->idByItem(Value("logStatus"))))->isChecked());
        QCOMPARE(edit(dlg, "strInfo")->text().trimmed(), QString());
        QVERIFY(member(dlg->valueOf(dlg->idByItem(Value("qryMesto"))), u"sifra").isNil());
        QVERIFY(listTexts(dlg, "qryUlica").isEmpty());
        QTest::keyClick(dlg, Qt::Key_Escape);
    });
    ValueList args{Value(), Value(), Value("U")};
    for (const QString &k : keys)
        args.push_back(Value(k));
    QVERIFY(callEdit(qPrintable(function), args).isNil());
}

// The control digits of an account number, proposed on leaving the account part and checked
// on "Ok"; each accepted record is written as the register writes it and read back.
void tst_KomitentiDialogs::accountCheckDigits_data()
{
    QTest::addColumn<QString>("bank");    // chosen in the bank list
    QTest::addColumn<QString>("account"); // typed into the account part
    QTest::addColumn<QString>("kb");      // typed over the proposed digits; "" keeps them
    QTest::addColumn<QString>("laterBank"); // chosen after the digits were proposed
    QTest::addColumn<QString>("refusal");   // "" when accepted
    QTest::newRow("proposed digits") << "160" << "5500123456" << "" << "" << "";
    QTest::newRow("short account") << "205" << "7" << "" << "" << "";
    QTest::newRow("right digits typed") << "265" << "123" << "@" << "" << "";
    QTest::newRow("wrong digits typed") << "160" << "5500123456" << "00" << ""
                                        << "Neispravan kontrolni broj računa 160-5500123456-00 (treba @).";
    QTest::newRow("bank changed after the digits") << "160" << "5500123456" << "" << "205"
                                                   << "Neispravan kontrolni broj računa 205-5500123456-@ (treba #).";
    QTest::newRow("no account number") << "160" << "" << "" << "" << "Unesite broj računa.";
}

void tst_KomitentiDialogs::accountCheckDigits()
{
    QFETCH(QString, bank);
    QFETCH(QString, account);
    QFETCH(QString, kb);
    QFETCH(QString, laterBank);
    QFETCH(QString, refusal);
    const auto digits = [](const QString &b, const QString &a) {
        return scalar(u"select modul97("_qs + sql::literal(Value(b + a.rightJustified(13, u'0'))) + u")"_qs);
    };
    const QString proposed = digits(bank, account);
    kb.replace(u'@', proposed);
    refusal.replace(u'@', proposed).replace(u'#', laterBank.isEmpty() ? QString() : digits(laterBank, account));
    m_modal.act([&](ModalRequest &r) {
        TDialogEdit *dlg = dialogOf(r);
        QCOMPARE(dlg->windowTitle(), u"Tekuci racun - Unos"_qs);
        QCOMPARE(background(dlg), QColor(190, 255, 190));
        QCOMPARE(shown(dlg, "qryCsd").left(3), u"RSD"_qs);
        // The receivable account of the customer's type.
        QCOMPARE(edit(dlg, "strPKonto")->text().trimmed(), u"20400"_qs);
        type(dlg, "strRnBanka", "999");
        choose(dlg, "qryBan", bank);
        QCOMPARE(edit(dlg, "strRnBanka")->text().trimmed(), bank);
        type(dlg, "strRnRacun", account);
        if (!account.isEmpty())
            QCOMPARE(edit(dlg, "strRnKb")->text(), proposed);
        if (!kb.isEmpty())
            type(dlg, "strRnKb", kb);
        if (!laterBank.isEmpty())
            choose(dlg, "qryBan", laterBank);
        const qsizetype boxes = m_modal.seen().size();
        dlg->okButton()->click();
        if (!refusal.isEmpty()) {
            QCOMPARE(m_modal.seen().size(), boxes + 1);
            QCOMPARE(m_modal.seen().last().text, refusal);
            QTest::keyClick(dlg, Qt::Key_Escape);
        }
    });
    if (!refusal.isEmpty())
        m_modal.answer(1);
    const Value rec = callEdit("KOMITENTIEDITTR", {Value(), Value(), Value("I"), Value("2")});
    if (!refusal.isEmpty()) {
        QVERIFY(rec.isNil());
        return;
    }
    QVERIFY(!rec.isNil());
    QCOMPARE(text(rec, u"Rn_Racun"), account.leftJustified(13));
    QCOMPARE(text(rec, u"Csd"), u"RSD"_qs);
    QVERIFY(write(u"tekuci"_qs, rec, {{"Entitet", u"K"_qs}, {"Id", u"001:2"_qs}, {"Tip", u"0"_qs}}));
    QCOMPARE(scalar(u"select rn_banka||'-'||btrim(rn_racun)||'-'||rn_kb||'/'||pkonto from tekuci"
                    " where entitet='K' and id='001:2' and oid=(select max(oid) from tekuci)"_qs),
             bank + u'-' + account + u'-' + proposed + u"/20400"_qs);
}

// A stored account of a customer opens blue with its number; the same customer code of the
// other firm has an account the dialog never reads.
void tst_KomitentiDialogs::accountCorrected()
{
    m_modal.act([](ModalRequest &r) {
        TDialogEdit *dlg = dialogOf(r);
        QCOMPARE(dlg->windowTitle(), u"Tekuci racun - Ispravka"_qs);
        QCOMPARE(background(dlg), QColor(190, 190, 255));
        QCOMPARE(edit(dlg, "strRnRacun")->text(), u"0005500123456"_qs);
        QCOMPARE(shown(dlg, "qryBan").left(3), u"160"_qs);
        type(dlg, "strDKonto", "24100");
        dlg->okButton()->click();
    });
    const Value rec = callEdit("KOMITENTIEDITTR", {Value(), Value(), Value("U"), Value("1"), Value("001")});
    QVERIFY(!rec.isNil());
    QCOMPARE(text(rec, u"Rn_Kb"), u"75"_qs);
    QVERIFY(write(u"tekuci"_qs, rec, {}, u"entitet='K' and id='001:1' and sifra='001'"_qs));
    QCOMPARE(scalar(u"select dkonto from tekuci where entitet='K' and id='001:1'"_qs), u"24100"_qs);
    QCOMPARE(scalar(u"select coalesce(dkonto, '') from tekuci where entitet='K' and id='002:1'"_qs), QString());
}

void tst_KomitentiDialogs::deliveryPlaceEnteredThenCorrected()
{
    m_modal.act([this](ModalRequest &r) {
        TDialogEdit *dlg = dialogOf(r);
        QCOMPARE(dlg->windowTitle(), u"Dostava racuna - Unos"_qs);
        QCOMPARE(background(dlg), QColor(190, 255, 190));
        QCOMPARE(shown(dlg, "arrDostava"), u"P-Papirni oblik"_qs);
        // Only the firm's mass-services objects bill.
        QCOMPARE(listTexts(dlg, "qryMbr"), (QStringList{u"080 Vodovod i kanalizacija"_qs, u"081 Čistoća"_qs}));
        dlg->okButton()->click();
        QCOMPARE(m_modal.seen().last().text, u"Izaberite: Mesto brojanja."_qs);
        choose(dlg, "qryMbr", "081");
        choose(dlg, "qryMesto", u"Beograd"_qs);
        QCOMPARE(shown(dlg, "qryPttBroj"), u"Beograd - 11000"_qs);
        choose(dlg, "qryUlica", u"Terazije"_qs);
        type(dlg, "strPttPak", "21a0001");
        choose(dlg, "arrDostava", "E-");
        type(dlg, "strEMail", "ana@example.rs");
        dlg->okButton()->click();
    });
    m_modal.answer(1);
    const Value rec = callEdit("KOMITENTIEDITFK", {Value(), Value(), Value("I"), Value("2")});
    QVERIFY(!rec.isNil());
    QCOMPARE(text(rec, u"Dostava"), u"E"_qs);
    QCOMPARE(text(rec, u"mBroj"), u"081"_qs);
    QCOMPARE(text(rec, u"Ptt_Pak"), u"210001"_qs);
    QVERIFY(write(u"komitenti_fakture"_qs, rec, {{"Klijent", u"001"_qs}, {"Komitent", u"2"_qs}}));
    QCOMPARE(scalar(u"select sifra||'/'||mbroj||'/'||mesto||'/'||ulica||'/'||dostava from komitenti_fakture"
                    " where klijent='001' and komitent='2' and mbroj='081'"_qs),
             u"002/081/11000/00002/E"_qs);

    m_modal.act([](ModalRequest &r) {
        TDialogEdit *dlg = dialogOf(r);
        QCOMPARE(dlg->windowTitle(), u"Dostava racuna - Ispravka"_qs);
        QVERIFY(isDisabled(dlg, "qryMbr"));
        QCOMPARE(shown(dlg, "qryMbr"), u"081 Čistoća"_qs);
        QCOMPARE(shown(dlg, "arrDostava"), u"E-eMail"_qs);
        choose(dlg, "arrDostava", "P-");
        dlg->okButton()->click();
    });
    const Value upd = callEdit("KOMITENTIEDITFK", {Value(), Value(), Value("U"), Value("2"), Value("002")});
    QVERIFY(write(u"komitenti_fakture"_qs, upd, {}, u"klijent='001' and komitent='2' and sifra='002'"_qs));
    QCOMPARE(scalar(u"select dostava||'/'||mbroj from komitenti_fakture where klijent='001' and komitent='2'"
                    " and sifra='002'"_qs),
             u"P/081"_qs);
}

// The location of the register's list moves to another delivery place of its customer and is
// billed by that place's object; a customer without delivery places has nothing to choose.
void tst_KomitentiDialogs::locationMovedToAnotherDeliveryPlace()
{
    m_modal.act([](ModalRequest &r) {
        TDialogEdit *dlg = dialogOf(r);
        QCOMPARE(dlg->windowTitle(), u"Usluge - Ispravka"_qs);
        QCOMPARE(shown(dlg, "qryFkt"), u"080 Vodovod i kanalizacija 32000 Čačak, Cara Dušana 5/"_qs);
        QCOMPARE(listTexts(dlg, "qryFkt").size(), 2);
        choose(dlg, "qryFkt", "081");
        dlg->okButton()->click();
    });
    const Value rec = callEdit("KOMITENTIEDITMS", {Value(), Value(), Value("U"), Value("3"), Value("001")});
    QCOMPARE(text(rec, u"mFakt"), u"002"_qs);
    QCOMPARE(text(rec, u"mBroj"), u"081"_qs);
    QVERIFY(write(u"komitenti_objekti"_qs, rec, {}, u"klijent='001' and komitent='3' and sifra='001'"_qs));
    QCOMPARE(scalar(u"select mfakt||'/'||mbroj||'/'||btrim(naziv) from komitenti_objekti"
                    " where klijent='001' and komitent='3' and sifra='001'"_qs),
             u"002/081/Pekara centar"_qs);

    QVERIFY(exec("insert into komitenti (klijent, sifra, tip, naziv) values ('001', '50', 'F', "
                 "'Bez mesta');"));
    m_modal.act([this](ModalRequest &r) {
        TDialogEdit *dlg = dialogOf(r);
        QCOMPARE(background(dlg), QColor(190, 255, 190));
        QVERIFY(listTexts(dlg, "qryFkt").isEmpty());
        dlg->okButton()->click();
        QCOMPARE(m_modal.seen().last().text, u"Izaberite: Dostava racuna."_qs);
        QTest::keyClick(dlg, Qt::Key_Escape);
    });
    m_modal.answer(1);
    QVERIFY(callEdit("KOMITENTIEDITMS", {Value(), Value(), Value("I"), Value("50")}).isNil());
}

void tst_KomitentiDialogs::locationEnteredThenCorrected()
{
    m_modal.act([this](ModalRequest &r) {
        TDialogEdit *dlg = dialogOf(r);
        QCOMPARE(dlg->windowTitle(), u"Mesta vrsenja usluga - Unos"_qs);
        QCOMPARE(background(dlg), QColor(190, 255, 190));
        QVERIFY(qobject_cast<QCheckBox *>(dlg->control(dlg->idByItem(Value("logStatus"))))->isChecked());
        dlg->okButton()->click();
        QCOMPARE(m_modal.seen().last().text, u"Izaberite: Mesto dostave racuna."_qs);
        choose(dlg, "qryFkt", "081");
        type(dlg, "strNaziv", u"Magacin brašna"_qs);
        choose(dlg, "qryObelezje", "Lokal");
        choose(dlg, "qryMesto", u"Čačak"_qs);
        choose(dlg, "qryUlica", u"Kralja"_qs);
        type(dlg, "numGeoLati", "43.8914");
        type(dlg, "numGeoLong", "20.3497");
        type(dlg, "strMobilni", "064/999-000");
        type(dlg, "strStariKod", "X-9");
        dlg->okButton()->click();
    });
    m_modal.answer(1);
    const Value rec = callEdit("KOMITENTIEDITOB", {Value(), Value(), Value("I"), Value("3")});
    QVERIFY(!rec.isNil());
    QCOMPARE(text(rec, u"mFakt"), u"002"_qs);
    QCOMPARE(text(rec, u"mBroj"), u"081"_qs);
    QCOMPARE(text(rec, u"Obelezje"), u"L"_qs);
    QCOMPARE(member(rec, u"Geo_Lati").number(), 43.8914);
    QVERIFY(member(rec, u"StariKod").isNil());
    QVERIFY(write(u"komitenti_objekti"_qs, rec, {{"Klijent", u"001"_qs}, {"Komitent", u"3"_qs}}));
    QCOMPARE(scalar(u"select sifra||'/'||mfakt||'/'||mbroj||'/'||ulica||'/'||ptt_broj||'/'||geo_lati||'/'"
                    u"||coalesce(starikod,'-') from komitenti_objekti where klijent='001' and komitent='3'"
                    u" and naziv like 'Magacin%'"_qs),
             u"003/002/081/00002/32000/43.891400/-"_qs);

    m_modal.act([](ModalRequest &r) {
        TDialogEdit *dlg = dialogOf(r);
        QCOMPARE(dlg->windowTitle(), u"Mesta vrsenja usluga - Ispravka"_qs);
        QCOMPARE(background(dlg), QColor(190, 190, 255));
        QVERIFY(isDisabled(dlg, "qryFkt"));
        QCOMPARE(edit(dlg, "strStariKod")->text().trimmed(), u"O-1"_qs);
        // Passing through the place leaves the stored street alone.
        passThrough(dlg, "qryMesto");
        QCOMPARE(shown(dlg, "qryUlica"), u"Knez Mihailova 00001"_qs);
        type(dlg, "strTelefon", "011/000-111");
        dlg->okButton()->click();
    });
    const Value upd = callEdit("KOMITENTIEDITOB", {Value(), Value(), Value("U"), Value("1"), Value("001")});
    QCOMPARE(text(upd, u"mFakt"), u"001"_qs);
    QVERIFY(write(u"komitenti_objekti"_qs, upd, {}, u"klijent='001' and komitent='1' and sifra='001'"_qs));
    QCOMPARE(scalar(u"select btrim(telefon)||'/'||ulica||'/'||starikod from komitenti_objekti"
                    " where klijent='001' and komitent='1' and sifra='001'"_qs),
             u"011/000-111/00001/O-1"_qs);
}

// The items offered are those of the location's catalogue whose type is the customer's.
void tst_KomitentiDialogs::serviceOfTheCustomersType()
{
    m_modal.act([this](ModalRequest &r) {
        TDialogEdit *dlg = dialogOf(r);
        QCOMPARE(dlg->windowTitle(), u"Usluge - Unos"_qs);
        QCOMPARE(listTexts(dlg, "qryArt"),
                 (QStringList{u"Voda privreda 400011"_qs, u"Odvoz smeća privreda 400012"_qs,
                              u"Grejanje poslovni prostor 400022"_qs}));
        QCOMPARE(edit(dlg, "numKol")->text().trimmed(), u"1"_qs);
        dlg->okButton()->click();
        QCOMPARE(m_modal.seen().last().text, u"Izaberite: Artikal."_qs);
        choose(dlg, "qryArt", "Odvoz");
        type(dlg, "numKol", "250");
        type(dlg, "strInfo", u"Dvorište"_qs);
        dlg->okButton()->click();
    });
    m_modal.answer(1);
    const Value rec = callEdit("KOMITENTIEDITUS", {Value(), Value(), Value("I"), Value("3"), Value("002"),
                                                   Value("000004")});
    QVERIFY(!rec.isNil());
    QCOMPARE(member(rec, u"Kol").number(), 250.0);
    QCOMPARE(member(rec, u"Period_Od").date(), QDate::currentDate());
    QVERIFY(member(rec, u"Period_Do").date().isNull());
    QVERIFY(write(u"komitenti_usluge"_qs, rec,
                  {{"Klijent", u"001"_qs}, {"Komitent", u"3"_qs}, {"Objekat", u"002"_qs}}));
    QCOMPARE(scalar(u"select broj||'/'||kol||'/'||btrim(info)||'/'||coalesce(period_do::text,'-') from komitenti_usluge"
                    " where klijent='001' and komitent='3' and objekat='002' and broj=2"_qs),
             u"2/250/Dvorište/-"_qs);

    // A household gets the household items; its stored line opens with its values.
    m_modal.act([](ModalRequest &r) {
        TDialogEdit *dlg = dialogOf(r);
        QCOMPARE(dlg->windowTitle(), u"Usluge - Ispravka"_qs);
        QCOMPARE(listTexts(dlg, "qryArt").size(), 4);
        QCOMPARE(shown(dlg, "qryArt"), u"Odvoz smeća domaćinstva 400003"_qs);
        QCOMPARE(edit(dlg, "numKol")->text().trimmed(), u"54"_qs);
        QTest::keyClick(dlg, Qt::Key_Escape);
    });
    QVERIFY(callEdit("KOMITENTIEDITUS", {Value(), Value(), Value("U"), Value("1"), Value("001"),
                                         Value("000004"), Value(2)})
                .isNil());
}

// With ZPV_SCREENSHOT_DIR set: the customer record dialog and the service location dialog of
// demo rows, as the register opens them for a correction.
void tst_KomitentiDialogs::screenshots()
{
    const QString dir = qEnvironmentVariable("ZPV_SCREENSHOT_DIR");
    if (dir.isEmpty() || !QDir(dir).exists())
        QSKIP("ZPV_SCREENSHOT_DIR names no folder");
    const auto shoot = [&](const char *file) {
        m_modal.act([file](ModalRequest &r) {
            TDialogEdit *dlg = dialogOf(r);
            QVERIFY(QTest::qWaitForWindowExposed(dlg));
            test::saveScreenshot(dlg, QString::fromLatin1(file).remove(QStringLiteral(".png")));
            QTest::keyClick(dlg, Qt::Key_Escape);
        });
    };
    shoot("komitentiedit.png");
    callEdit("KOMITENTIEDIT", {Value(), Value(), Value("U"), Value("3")});
    shoot("komitentieditob.png");
    callEdit("KOMITENTIEDITOB", {Value(), Value(), Value("U"), Value("3"), Value("001")});
}

QTEST_MAIN(tst_KomitentiDialogs)
#include "tst_komitentidialogs.moc"
