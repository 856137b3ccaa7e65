// The locations window: the home state chosen on opening, a place confirmed, local
// communities and streets added with the next code of their place, renamed and deleted.
#include "modules/sifarnik/testsupport/codebooktest.h"

#include "db/testsupport/testdatabase.h"
#include "gui/tdslistbox.h"
#include "gui/tdialog.h"
#include "gui/ticon.h"

#include <QLabel>

using namespace zpv;
using namespace zpv::test;
using gui::TDialog;

namespace {

// The window is reached as scripts reach it: its methods by name, its controls as widgets.
enum class Kind { Mz, Ulice };

void run(TDialog *w, const QString &method)
{
    Value ignored;
    QVERIFY(w->callMethod(method, {}, ignored));
}

TDsListBox *list(TDialog *w, int n)
{
    return w->findChildren<TDsListBox *>().value(n);
}

TDsBrowse *grid(TDialog *w, Kind k)
{
    return w->findChildren<TDsBrowse *>().value(int(k));
}

TPgTable &rows(TDialog *w, Kind k)
{
    return *dynamic_cast<TPgTable *>(grid(w, k)->dataSet.object().get());
}

QString header(TDialog *w, Kind k)
{
    for (QLabel *l : w->findChildren<QLabel *>()) {
        if (l->text().endsWith(k == Kind::Mz ? u"M.Z."_qs : u"Ulice"_qs))
            return l->text();
    }
    return {};
}

} // namespace

class tst_Lokacije : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void everyCallOpensAWindow();
    void addTakesTheNextCode_data();
    void addTakesTheNextCode();
    void addNeedsAConfirmedPlace();
    void renameAndDelete();

private:
    TDialog *openAt(const QString &place);

    TestDatabase m_db;
    ScriptedModalService m_modal;
};

void tst_Lokacije::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
}

void tst_Lokacije::init()
{
    startScript(m_modal);
}

void tst_Lokacije::cleanup()
{
    finishCase(m_modal);
}

// Opens the window, confirms the home state, picks the place and confirms it.
TDialog *tst_Lokacije::openAt(const QString &place)
{
    auto *w = openByName<TDialog>(u"LOKACIJE"_qs, u"LOKACIJE"_qs, u"TLokacije"_qs);
    if (!w)
        return nullptr;
    run(w, u"SelDrzave"_qs);
    list(w, 1)->setData(Value(place), false);
    run(w, u"SelMesta"_qs);
    return w;
}

void tst_Lokacije::everyCallOpensAWindow()
{
    auto *first = openByName<TDialog>(u"LOKACIJE"_qs, u"LOKACIJE"_qs, u"TLokacije"_qs);
    auto *second = openByName<TDialog>(u"LOKACIJE"_qs, u"LOKACIJE"_qs, u"TLokacije"_qs);
    QVERIFY(first && second && first != second);
    QCOMPARE(second->windowTitle(), u"Sifarnik lokacija"_qs);
    QCOMPARE(list(second, 0)->getData().text(), u"688"_qs);
    QCOMPARE(list(second, 1)->count(), 0);
    QCOMPARE(rows(second, Kind::Mz).rowCount(), 0);
    run(second, u"SelDrzave"_qs);
    QCOMPARE(list(second, 1)->currentText(), u"Beograd - 11000 <Stari grad>"_qs);
}

void tst_Lokacije::addTakesTheNextCode_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("code");
    QTest::newRow("community after 001, 002, 007") << int(Kind::Mz) << "32000"
                                                   << "008";
    QTest::newRow("first community of a place") << int(Kind::Mz) << "21000"
                                                << "001";
    QTest::newRow("street") << int(Kind::Ulice) << "32000"
                            << "00004";
    QTest::newRow("first street of a place") << int(Kind::Ulice) << "21000"
                                             << "00001";
}

void tst_Lokacije::addTakesTheNextCode()
{
    QFETCH(int, kind);
    QFETCH(QString, place);
    QFETCH(QString, code);
    TDialog *w = openAt(place);
    QVERIFY(w);
    const Kind k = Kind(kind);
    QVERIFY(header(w, k).startsWith(place + u' '));
    const int before = rows(w, k).rowCount();
    const QString title = k == Kind::Mz ? u"M.Z. - Unos"_qs : u"Ulice - Unos"_qs;
    answerDialog(m_modal, {{u"strNaziv"_qs, u"Nova"_qs}}, true,
                 [title](modina2::TDialogEdit *d) { QCOMPARE(d->windowTitle(), title); });
    const int icon = k == Kind::Mz ? 0 : 1;
    QList<gui::TIcon *> adds;
    for (gui::TIcon *i : w->findChildren<gui::TIcon *>())
        if (i->caption() == 701)
            adds << i;
    QCOMPARE(adds.size(), 2);
    QTest::mouseClick(adds.at(icon), Qt::LeftButton);
    QCOMPARE(rows(w, k).rowCount(), before + 1);
    QCOMPARE(rows(w, k).get(Value(u"sifra"_qs)).text(), code);
}

void tst_Lokacije::addNeedsAConfirmedPlace()
{
    auto *w = openByName<TDialog>(u"LOKACIJE"_qs, u"LOKACIJE"_qs, u"TLokacije"_qs);
    QVERIFY(w);
    m_modal.answer(1);
    run(w, u"UliAdd"_qs);
    QCOMPARE(m_modal.seen().last().title, u"Paznja"_qs);
    m_modal.answer(1); // nothing to correct or delete: no question, no dialog
    run(w, u"MzUpd"_qs);
    run(w, u"MzDel"_qs);
    QCOMPARE(m_modal.pending(), 1);
    m_modal = ScriptedModalService();
}

void tst_Lokacije::renameAndDelete()
{
    TDialog *w = openAt(u"11000"_qs);
    QVERIFY(w);
    QCOMPARE(rows(w, Kind::Ulice).rowCount(), 2);
    answerDialog(m_modal, {{u"strNaziv"_qs, u"Knez Mihailova ulica"_qs}}, true,
                 [](modina2::TDialogEdit *d) {
                     QCOMPARE(d->windowTitle(), u"Ulice - Ispravka"_qs);
                     QCOMPARE(fieldText(d, u"strNaziv"_qs).trimmed(), u"Knez Mihailova"_qs);
                 });
    run(w, u"UliUpd"_qs);
    QCOMPARE(scalar(u"select naziv from adr_ulice where mesto='11000' and sifra='00001'"_qs),
             u"Knez Mihailova ulica"_qs);
    m_modal.answer(1); // "Ne"
    run(w, u"UliDel"_qs);
    QCOMPARE(m_modal.seen().last().text, u"Obrisati Ulicu [00001] Knez Mihailova ulica ?"_qs);
    m_modal.answer(2); // "Da"
    run(w, u"UliDel"_qs);
    QCOMPARE(scalar(u"select count(*) from adr_ulice where mesto='11000'"_qs), u"1"_qs);
    QCOMPARE(rows(w, Kind::Ulice).rowCount(), 1);
    saveScreenshot(w, u"lokacije"_qs);
}

QTEST_MAIN(tst_Lokacije)
#include "tst_lokacije.moc"
